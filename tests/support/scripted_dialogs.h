/*
 * Test double for the standard dialogs. While it lives it is installed as the dialog seam. Each
 * call records what the dialog was shown in a public field and returns the answer the test set
 * beforehand, where an empty optional means the user cancelled. Copying is deleted because the
 * destructor uninstalls the seam unconditionally.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "qt/dialog_seam.h"

namespace tavrel::testing {

// Stands in for the standard dialogs while it lives: each dialog answers with what the test put
// in its field (nothing: the user cancelled) and remembers what it was shown.
class ScriptedDialogs final : public DialogSeam {
  public:
    ScriptedDialogs() { InstallDialogSeam(this); }
    // This passes nullptr whatever is installed, so destroying any instance leaves no dialog seam
    // in place.
    ~ScriptedDialogs() override { InstallDialogSeam(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    std::optional<FileChoice> OpenFile(QWidget*, const QStringList& filters) override {
        // OpenFile and SaveFile share shownFilters, so after both have run it holds only the later
        // call's filters.
        shownFilters = filters;
        return openChoice;
    }
    std::optional<FileChoice> SaveFile(QWidget*, const QString& title,
                                       const QStringList& filters) override {
        shownSaveTitle = title;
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
        // With no setUpPrinter function set, the print dialog counts as cancelled, although
        // printDialogs still goes up.
        return setUpPrinter ? setUpPrinter(printer) : false;
    }
    std::optional<QString> ChooseFolder(QWidget*, const QString& title) override {
        shownFolderTitles.push_back(title);
        return folder;
    }
    // Answers from `texts`, in order; then from `answerInput`; else cancelled.
    std::optional<QString> InputText(QWidget*, const QString& title, const QString& prompt,
                                     const QString& initial) override {
        shownInputs.push_back({title, prompt, initial});
        // Once texts is used up, answerInput is handed the Input just recorded; without it every
        // further prompt is cancelled.
        if (texts.empty()) return answerInput ? answerInput(shownInputs.back()) : std::nullopt;
        // A nullopt entry scripts one cancel and is consumed like a text. For example, texts
        // {nullopt, "a"} cancels the first prompt and answers "a" to the second.
        if (!texts.front()) {
            texts.pop_front();
            return std::nullopt;
        }
        const QString text = *texts.front();
        texts.pop_front();
        return text;
    }

    // Answers with `chosenItem` (nothing: cancelled).
    std::optional<int> ChooseItem(QWidget*, const QString& title, const QString&,
                                  const QStringList& items) override {
        // The prompt argument is not kept; only the title and the items are recorded.
        shownChoices.push_back({title, items});
        return chosenItem;
    }

    std::optional<FileChoice> openChoice;
    std::optional<FileChoice> saveChoice;
    std::optional<QFont> font;
    std::optional<QColor> colour;
    std::function<bool(QPrinter&)> setUpPrinter;
    std::optional<QString> folder;
    std::deque<std::optional<QString>> texts;

    struct Input {
        QString title;
        QString prompt;
        QString initial;
    };
    // Consulted only after texts has run out.
    std::function<std::optional<QString>(const Input&)> answerInput;
    std::optional<int> chosenItem;
    struct Choice {
        QString title;
        QStringList items;
    };
    std::vector<Choice> shownChoices;

    QStringList shownFilters;
    QString shownSaveTitle;
    QFont shownFont;
    QColor shownColour;
    int printDialogs = 0;
    QStringList shownFolderTitles;
    std::vector<Input> shownInputs;
};

}  // namespace tavrel::testing
