#pragma once

#include <QString>

#include "platform/shown_text.h"

class QWidget;

namespace tavrel {

enum class MessageIcon { kInformation, kWarning, kError, kQuestion };

// The one door through which windows show message boxes and ask Yes/No questions, so that tests
// can replace it and read each box's title, text and icon instead of clicking through them.
class MessageSeam {
  public:
    virtual ~MessageSeam() = default;
    virtual void Show(QWidget* parent, const QString& title, const QString& text,
                      MessageIcon icon) = 0;
    // True for Yes.
    virtual bool Ask(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The seam in use: the real message boxes unless a test installed its own.
MessageSeam& Messages();
// Installs a seam (not owned); nullptr brings back the real boxes.
void InstallMessageSeam(MessageSeam* seam);

// The program's usual boxes: a notice titled "提示", an error titled "错误", a question. Their
// texts are shown in the interface's script, what the user typed inside them as typed.
void ShowNotice(QWidget* parent, const ShownText& text);
void ShowError(QWidget* parent, const ShownText& text);
void ShowMessage(QWidget* parent, const ShownText& title, const ShownText& text, MessageIcon icon);
bool AskYesNo(QWidget* parent, const ShownText& title, const ShownText& text);

}  // namespace tavrel
