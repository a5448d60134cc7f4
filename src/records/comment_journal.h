#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/journal_file.h"

namespace tavrel {

// Comment files of cases not yet committed. A batch that stores many cases writes each new case's
// comment file under a pending name ("<base>.rtf.pending") while its rows wait in one
// transaction, and gives the files their names only once the rows are committed: nobody (a
// backup, another process) ever sees a comment file of a case that is not in the store, and a
// pending file keeps its name from being taken meanwhile. The journal, a small file beside the
// database, names every pending file before it is written; should the run end before it is done
// (a failure, a kill, a full disk), the next Open of the same database finishes the files of the
// cases that were committed and removes the others. A running journal holds its lock (see
// JournalFile), so an Open elsewhere leaves it alone.
class CommentJournal {
  public:
    CommentJournal() = default;
    ~CommentJournal();
    CommentJournal(const CommentJournal&) = delete;
    CommentJournal& operator=(const CommentJournal&) = delete;

    // Starts a journal for the database and its comment folder; false when it cannot be made.
    bool Start(const std::string& databasePath, const std::string& commentFolder);
    // Records the base name and writes its file under the pending name; false when either
    // fails (or the pending file exists).
    bool Write(std::string_view baseName, std::string_view bytes);
    // The cases are committed: the files take their names, the journal goes.
    void Finish();
    // The cases are not committed: the pending files and the journal go.
    void Abandon();

  private:
    JournalFile file_;
    std::string folder_;
    std::vector<std::string> written_;  // base names
};

// Finishes or removes the pending comment files that journals of interrupted runs on this
// database name: a file whose case is stored (`named` tells by base name) takes its name, the
// others go; then those journals.
void ReclaimInterruptedComments(const std::string& databasePath, const std::string& commentFolder,
                                const std::function<bool(std::string_view baseName)>& named);

}  // namespace tavrel
