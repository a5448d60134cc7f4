/*
 * Puts the program's standard dialogs behind the DialogSeam interface. Dialogs() returns the seam
 * given to InstallDialogSeam or, while none is set, a static StandardDialogs that runs the Qt
 * dialogs. Each StandardDialogs method returns an empty optional or false when the user cancels.
 */
#include "qt/dialog_seam.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include "qt/interface_script.h"

namespace tavrel {
namespace {

std::optional<FileChoice> RunFileDialog(QWidget* parent, const QString& title,
                                        const QStringList& filters, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(mode);
    // The dialog asks nothing before overwriting. Save mode accepts any name; open mode accepts
    // only an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The filters' names are the program's words; their patterns are the same in either script.
    QStringList shown;
    for (const QString& filter : filters) shown << Ui(filter);
    dialog.setNameFilters(shown);
    // The first filter is chosen at the start.
    if (!shown.isEmpty()) dialog.selectNameFilter(shown.front());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // The index is the chosen filter's position in the translated list, which keeps the order of
    // `filters`. It is -1 when none matches, for example with no filters.
    return FileChoice{dialog.selectedFiles().front(),
                      static_cast<int>(shown.indexOf(dialog.selectedNameFilter()))};
}

class StandardDialogs final : public DialogSeam {
  public:
    std::optional<FileChoice> OpenFile(QWidget* parent, const QStringList& filters) override {
        return RunFileDialog(parent, QString(), filters, QFileDialog::AcceptOpen);
    }
    std::optional<FileChoice> SaveFile(QWidget* parent, const QString& title,
                                       const QStringList& filters) override {
        return RunFileDialog(parent, title, filters, QFileDialog::AcceptSave);
    }
    std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent);
        if (!ok) return {};
        return font;
    }
    std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override {
        const QColor colour = QColorDialog::getColor(initial, parent);
        // getColor gives an invalid colour on cancel.
        if (!colour.isValid()) return {};
        return colour;
    }
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& title) override {
        const QString folder = QFileDialog::getExistingDirectory(parent, title);
        // An empty path means the user cancelled.
        if (folder.isEmpty()) return {};
        return folder;
    }
    std::optional<QString> InputText(QWidget* parent, const QString& title, const QString& prompt,
                                     const QString& initial) override {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
        if (!ok) return {};
        return text;
    }
    std::optional<int> ChooseItem(QWidget* parent, const QString& title, const QString& prompt,
                                  const QStringList& items) override {
        bool ok = false;
        // The list is not editable and starts at item 0. The index is found by text, so among
        // duplicate items the first is returned.
        const QString item = QInputDialog::getItem(parent, title, prompt, items, 0, false, &ok);
        if (!ok) return {};
        return static_cast<int>(items.indexOf(item));
    }
};

// Null until InstallDialogSeam is called; installing null restores the standard dialogs. The
// pointer is only stored and never deleted here.
DialogSeam* installedDialogs = nullptr;

}  // namespace

DialogSeam& Dialogs() {
    // Constructed on the first call and used whenever no seam is installed.
    static StandardDialogs dialogs;
    return installedDialogs != nullptr ? *installedDialogs : dialogs;
}

void InstallDialogSeam(DialogSeam* seam) { installedDialogs = seam; }

}  // namespace tavrel
