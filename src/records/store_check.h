#pragma once

#include <string>

namespace tavrel {

// What a store file from outside is taken in for; the refusals name it.
enum class StoreIntake { kRestore, kImport };

// Copies a database file, and the write-ahead log beside it when there is one, to `to` (a scratch
// file of this run) so that it can be checked there without touching the user's file.
bool StageStoreFile(const std::string& from, const std::string& to);

// Whether the database file at `path` (a staged copy: a file in write-ahead-log mode is
// checkpointed and turned into a plain one) is a store this program may take in: whole, of a
// version it knows, with exactly the tables of that version and nothing else, one row of the
// right type in case_extra, an id counter that covers every id and leaves room for one more, and
// rows whose every cell this program could have written (see FindRowProblem). "" when it may;
// else why not, in the user's words, naming the table, row, column and value refused.
std::string StoreRefusal(const std::string& path, StoreIntake intake);

}  // namespace tavrel
