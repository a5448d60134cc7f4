#pragma once

#include <string>

#include "records/sqlite_connection.h"

namespace tavrel {

// The version of a store's layout, kept in the database's user_version. 0 is the original
// layout, which the first program reads and writes too; each later version is reached from the
// one before it by one step of statements.
inline constexpr int kStoreVersion = 4;

inline constexpr const char* kCreateCaseData =
    "create table case_data(id integer primary key,name char(20),sex integer,className "
    "char(20),dateY integer,dateNum char(30),dateStyle char(5),addrInd char(30),addrName "
    "varchar(150),addrNum char(40),remarkFile char(50),tag1 varchar(100),tag2 "
    "varchar(100),remarkText text);";
inline constexpr const char* kCreateCaseExtra =
    "create table case_extra(PlatformId,verCode,primaryId,className,baseType);";

// The version a store says it has; -1 when it cannot be read.
int StoreVersionOf(SqliteConnection& connection);

// True when the steps from `from` up to kStoreVersion change the layout (and not only the
// version number): a store is then copied aside before it is changed.
bool StepsChangeLayout(int from);

// Runs the steps from the store's version `from` up to kStoreVersion and stamps the new version,
// inside the caller's write transaction; false when a statement fails.
bool RunMigrationSteps(SqliteConnection& connection, int from);

// Empty temporary tables, seen by this connection only, in place of those that the steps after
// `from` add and the file lacks: a store of an older layout reads as one of this layout without a
// byte of the file changed.
bool CreateStandIns(SqliteConnection& connection, int from);
// Drops them again, before the steps make the real ones.
bool DropStandIns(SqliteConnection& connection);

// Creates the tables of the original layout and runs the steps up to `version` in an empty
// database: the exact layout every store of that version has, to compare a file with.
bool CreateLayoutOfVersion(SqliteConnection& connection, int version);

// The refusal for a store made by a newer program.
std::string NewerStoreMessage(int version);

}  // namespace tavrel
