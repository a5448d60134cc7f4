#pragma once

#include <cstdint>

namespace tavrel {

// A file step that fails for want of space (ENOSPC, EDQUOT) is counted for the thread that took
// it, so that an operation that failed can tell the user the disk is full instead of only naming
// the step. The steps of platform/file_util.h and the case store's SQLite file layer count theirs.
void NoteFailedStep(int error);

// Sees the steps counted on its thread from its construction or its last Restart on.
class FullDiskWatch {
  public:
    FullDiskWatch() { Restart(); }
    void Restart();
    bool Seen() const;

  private:
    std::uint64_t start_ = 0;
};

}  // namespace tavrel
