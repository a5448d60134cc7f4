#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// File steps for data the user keeps: each step asks FileStepFails first (platform/file_faults.h),
// so a test can fail any of them; each returns false (or nothing) when it failed and says nothing
// else, leaving the message to the caller.

// The folder a file path names the file in ("." for a bare file name).
std::string FolderOfFile(const std::string& path);

// The path made absolute, the links among its existing folders resolved: one spelling per file,
// whatever the working folder, for journals and locks that other processes read.
std::string AbsolutePath(const std::string& path);

// Whether anything (a file, a folder, a link) has that name; a link is not followed.
bool PathTaken(const std::string& path);

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// The content of a file another program may be rewriting in place (an editor saving over it): it
// is read again until it has stood still for a moment, so the bytes are one version, whole.
// Nothing when it cannot be read.
std::optional<std::string> ReadSettledFileBytes(const std::string& path);

// Replaces the file with `bytes` so that a reader sees either the old or the new content, never
// a half-written one: a temporary file in the same folder is written, flushed and renamed over
// the target. Missing folders on the way are created. Returns false when any step fails (the old
// file is then untouched).
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same through a temporary file the caller names (one a journal lists, so that a run killed
// halfway leaves nothing unnamed), in the folder of `path`.
bool WriteFileVia(const std::string& temp, const std::string& path, std::string_view bytes);

// Creates a file that does not exist yet (false when it does, or on any failure, which leaves no
// file behind). Not flushed to the disk: for files whose content can be made again, written by
// the thousand.
bool WriteNewFile(const std::string& path, std::string_view bytes);

// Writes all of `bytes` to an open file descriptor, one write step at a time.
bool WriteAll(int fd, std::string_view bytes);

// Copies a file over `to` (created or replaced) and flushes the copy to the disk.
bool CopyFileReplacing(const std::string& from, const std::string& to);

// rename(2): replaces `to` when it exists (an empty folder for a folder).
bool RenamePath(const std::string& from, const std::string& to);

// Moves `from` to `to` only when `to` does not exist; false when it does.
bool RenameNoReplace(const std::string& from, const std::string& to);

// Removes a file or an empty folder; true when it is gone (also when it was never there).
bool RemovePath(const std::string& path);

// Removes a folder with everything in it; true when it is gone.
bool RemoveTree(const std::string& path);

// Creates the folder and the missing ones above it; true when it exists afterwards.
bool MakeFolders(const std::string& path);

// The length of the suffix that makes a scratch name unique.
inline constexpr std::size_t kScratchSuffixLength = 6;
// A random suffix of that length, letters and digits: a name that no other run picks.
std::string UniqueSuffix();

// Creates a folder that does not exist yet; false when it does (errno EEXIST) or cannot be made.
bool MakeNewFolder(const std::string& path);

// Gives `path` the permission bits of `model` (a replacement keeps the mode of the file it
// replaces).
void CopyFileMode(const std::string& model, const std::string& path);

// True when the file exists, this process may write it and its owner has not made it read-only.
bool IsWritableFile(const std::string& path);

// Flushes a folder's entries (a rename in it) to the disk.
void SyncFolder(const std::string& folder);

// The regular files in `folder` whose names end with `extension` (".rtf"), full paths, sorted.
std::vector<std::string> FilesWithExtension(const std::string& folder, std::string_view extension);

}  // namespace tavrel
