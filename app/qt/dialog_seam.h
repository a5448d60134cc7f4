#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace tavrel {

// A file chosen in an open or save dialog and the index of the filter that was chosen with it.
struct FileChoice {
    QString path;
    int filterIndex = 0;
};

// The one door to the platform's standard dialogs (file, folder, font, colour, print, input box),
// so that tests can answer them from a script instead of blocking on a modal window. Each returns
// nothing (false) when the user cancelled.
class DialogSeam {
  public:
    virtual ~DialogSeam() = default;
    // `filters` are Qt name filters ("Rtf格式 (*.rtf)"); the first is chosen at the start.
    virtual std::optional<FileChoice> OpenFile(QWidget* parent, const QStringList& filters) = 0;
    // Under the title `title`. The callers append the chosen filter's extension afterwards and
    // ask about replacing the file they really write, so the dialog does not ask.
    virtual std::optional<FileChoice> SaveFile(QWidget* parent, const QString& title,
                                               const QStringList& filters) = 0;
    virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
    virtual std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) = 0;
    // The print dialog over `printer`; true when the user chose to print.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
    // An existing folder, chosen under the title `title`.
    virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title) = 0;
    // A line of text typed into an input box.
    virtual std::optional<QString> InputText(QWidget* parent, const QString& title,
                                             const QString& prompt, const QString& initial) = 0;
    // The row of one of `items` chosen from a list, the first offered.
    virtual std::optional<int> ChooseItem(QWidget* parent, const QString& title,
                                          const QString& prompt, const QStringList& items) = 0;
};

// The seam in use: the real dialogs unless a test installed its own.
DialogSeam& Dialogs();
// Installs a seam (not owned); nullptr brings back the real dialogs.
void InstallDialogSeam(DialogSeam* seam);

}  // namespace tavrel
