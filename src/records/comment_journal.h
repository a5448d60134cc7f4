#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Comment files of cases not yet committed. An import writes each new case's comment file while
// its rows wait in one transaction; should the run end before the commit (a failure, a kill, a
// full disk) the rows vanish with the rollback and the files must go too. The journal, a small
// file beside the database, names every such file before it is written; the run removes it after
// the commit, and the next Open of the same database removes the listed files that no case names.
// A running journal holds a lock, so an Open elsewhere leaves it alone.
class CommentJournal {
  public:
    CommentJournal() = default;
    ~CommentJournal();
    CommentJournal(const CommentJournal&) = delete;
    CommentJournal& operator=(const CommentJournal&) = delete;

    // Starts a journal for the database and its comment folder; false when it cannot be made.
    bool Start(const std::string& databasePath, const std::string& commentFolder);
    // Records the comment file (base name) about to be written; false when it cannot be recorded
    // (then the file must not be written).
    bool Add(std::string_view baseName);
    // Counts a recorded file as written, so Abandon removes it.
    void Written(std::string commentPath) { written_.push_back(std::move(commentPath)); }
    // The cases are committed: the files stay, the journal goes.
    void Finish();
    // The cases are not committed: the files written and the journal go.
    void Abandon();

  private:
    void Close();

    int fd_ = -1;
    std::string path_;
    std::vector<std::string> written_;
};

// Removes the comment files that journals of interrupted runs on this database name and that no
// case names (`named` tells by base name), then those journals.
void ReclaimInterruptedComments(const std::string& databasePath, const std::string& commentFolder,
                                const std::function<bool(std::string_view baseName)>& named);

}  // namespace tavrel
