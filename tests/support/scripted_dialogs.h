#pragma once

#include <functional>
#include <optional>

#include "dialog_seam.h"

namespace tavrel::testing {

// Stands in for the standard dialogs while it lives: each dialog answers with what the test put
// in its field (nothing: the user cancelled) and remembers what it was shown.
class ScriptedDialogs final : public DialogSeam {
  public:
    ScriptedDialogs() { InstallDialogSeam(this); }
    ~ScriptedDialogs() override { InstallDialogSeam(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    std::optional<FileChoice> OpenFile(QWidget*, const QStringList& filters) override {
        shownFilters = filters;
        return openChoice;
    }
    std::optional<FileChoice> SaveFile(QWidget*, const QStringList& filters) override {
        shownFilters = filters;
        return saveChoice;
    }
    std::optional<QFont> ChooseFont(QWidget*, const QFont& initial) override {
        shownFont = initial;
        return font;
    }
    std::optional<QColor> ChooseColour(QWidget*, const QColor& initial) override {
        shownColour = initial;
        return colour;
    }
    bool SetUpPrinter(QWidget*, QPrinter& printer) override {
        ++printDialogs;
        return setUpPrinter ? setUpPrinter(printer) : false;
    }

    std::optional<FileChoice> openChoice;
    std::optional<FileChoice> saveChoice;
    std::optional<QFont> font;
    std::optional<QColor> colour;
    std::function<bool(QPrinter&)> setUpPrinter;

    QStringList shownFilters;
    QFont shownFont;
    QColor shownColour;
    int printDialogs = 0;
};

}  // namespace tavrel::testing
