#pragma once

#include <QDialog>

namespace tavrel {

class MUiFont;

// "关于Tavrel": the program's name and version, its licence (GPL-3.0-or-later) with what it
// allows, and the published data it is computed from with their own terms.
class AboutDialog final : public QDialog {
    Q_OBJECT

  public:
    AboutDialog(MUiFont& fonts, QWidget* parent);
};

}  // namespace tavrel
