#pragma once

#include <QString>
#include <string_view>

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

// The program's usual boxes: a notice titled "提示", an error titled "错误", a question.
void ShowNotice(QWidget* parent, std::string_view text);
void ShowError(QWidget* parent, std::string_view text);
void ShowMessage(QWidget* parent, std::string_view title, std::string_view text, MessageIcon icon);
bool AskYesNo(QWidget* parent, std::string_view title, std::string_view text);

}  // namespace tavrel
