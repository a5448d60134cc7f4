#pragma once

#include <deque>
#include <string>
#include <vector>

#include "qt/message_seam.h"

namespace tavrel::testing {

// Stands in for the message boxes while it lives: keeps every box shown and answers questions
// from a script (Yes when the script is empty).
class RecordedMessages final : public MessageSeam {
  public:
    struct Box {
        std::string title;
        std::string text;
        MessageIcon icon;
        bool question;
    };

    RecordedMessages() { InstallMessageSeam(this); }
    ~RecordedMessages() override { InstallMessageSeam(nullptr); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    void Show(QWidget*, const QString& title, const QString& text, MessageIcon icon) override {
        boxes_.push_back({title.toStdString(), text.toStdString(), icon, false});
    }
    bool Ask(QWidget*, const QString& title, const QString& text) override {
        boxes_.push_back({title.toStdString(), text.toStdString(), MessageIcon::kQuestion, true});
        if (answers_.empty()) return true;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    // The answers to the next questions, in order.
    void Answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
    const std::vector<Box>& Boxes() const { return boxes_; }
    // The text of the last box, or an empty text.
    std::string LastText() const { return boxes_.empty() ? std::string() : boxes_.back().text; }
    void Clear() { boxes_.clear(); }

  private:
    std::vector<Box> boxes_;
    std::deque<bool> answers_;
};

}  // namespace tavrel::testing
