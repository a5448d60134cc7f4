#pragma once

#include <QWidget>

class QToolButton;

namespace tavrel {

// A pair of arrow buttons with a position of its own, apart from the field beside it: a click
// moves the position one step within its range (no wrap) and reports it.
class UpDown : public QWidget {
    Q_OBJECT

  public:
    UpDown(int minimum, int maximum, QWidget* parent = nullptr);

    int Position() const { return position_; }
    void SetPosition(int position);
    // The arrows as assistive technology reads them: "<field>加一" and "<field>减一".
    void NameButtons(const QString& field);

  signals:
    // A click moved the position (or tried to, at the end of the range).
    void Clicked(int position);

  private:
    void Step(int delta);

    int minimum_;
    int maximum_;
    int position_;
};

}  // namespace tavrel
