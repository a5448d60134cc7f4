/*
 * Counts out-of-space failures in a per-thread tally; a watch remembers the tally at Restart and
 * reports any later change.
 */
#include "platform/full_disk.h"

#include <cerrno>

namespace tavrel {

namespace {

thread_local std::uint64_t fullDiskSteps = 0;

}  // namespace

void NoteFailedStep(int error) {
    if (error == ENOSPC || error == EDQUOT) ++fullDiskSteps;
}

void FullDiskWatch::Restart() { start_ = fullDiskSteps; }

bool FullDiskWatch::Seen() const { return fullDiskSteps != start_; }

}  // namespace tavrel
