/*
 * Keeps one process-wide fault plan in atomics and decides, step by step, whether a file step
 * should fail. FaultPlan's static methods set the plan and read its results. FileStepFails, asked
 * before each file step, counts the step, records its kind while the plan only counts, and fails
 * or kills as the plan says. Arm resets every counter and flag to zero. Disarm only stops further
 * failures, so Steps, Kinds and Fired stay readable afterwards.
 */
#include "platform/file_faults.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <mutex>

#include "platform/full_disk.h"

namespace tavrel {

namespace {

std::atomic<bool> armed{false};
std::atomic<std::int64_t> steps{0};
std::atomic<std::int64_t> failAt{0};
std::atomic<FaultMode> mode{FaultMode::kOnce};
std::atomic<bool> fired{false};
std::atomic<bool> oneKind{false};
std::atomic<FileStep> kindCounted{FileStep::kOpen};
std::atomic<bool> diskFilled{false};
std::mutex kindsMutex;
std::vector<FileStep> kinds;

bool Writes(FileStep step) {
    return step == FileStep::kWrite || step == FileStep::kSync || step == FileStep::kCopy ||
           step == FileStep::kMakeFolder;
}

}  // namespace

bool FileStepFails(FileStep step) {
    if (!armed.load(std::memory_order_relaxed)) return false;
    // After FillDisk, steps that do not write pass, and no step is numbered or recorded.
    if (diskFilled.load()) {
        if (!Writes(step)) return false;
        fired.store(true);
        errno = ENOSPC;
        NoteFailedStep(errno);
        return true;
    }
    // Under ArmKind, steps of other kinds are neither failed nor counted, so n numbers only steps
    // of the chosen kind.
    if (oneKind.load() && step != kindCounted.load()) return false;
    const std::int64_t n = steps.fetch_add(1) + 1;
    const std::int64_t chosen = failAt.load();
    if (chosen == 0) {
        const std::lock_guard<std::mutex> guard(kindsMutex);
        kinds.push_back(step);
    }
    const FaultMode how = mode.load();
    if (how == FaultMode::kKill && n == chosen) ::raise(SIGKILL);
    const bool fails = chosen > 0 && how != FaultMode::kKill &&
                       (n == chosen || (how == FaultMode::kDiskFull && n > chosen && Writes(step)));
    if (!fails) return false;
    fired.store(true);
    errno = how == FaultMode::kDiskFull ? ENOSPC : EIO;
    NoteFailedStep(errno);
    return true;
}

void FaultPlan::Arm(std::int64_t n, FaultMode how) {
    {
        const std::lock_guard<std::mutex> guard(kindsMutex);
        kinds.clear();
    }
    steps.store(0);
    failAt.store(n);
    mode.store(how);
    fired.store(false);
    oneKind.store(false);
    diskFilled.store(false);
    armed.store(true);
}

void FaultPlan::ArmKind(FileStep kind, std::int64_t n) {
    Arm(n);
    // The kind is stored before the filter is switched on, so no step is filtered against the kind
    // of an earlier plan.
    kindCounted.store(kind);
    oneKind.store(true);
}

void FaultPlan::FillDisk() {
    Arm(0);
    diskFilled.store(true);
}

void FaultPlan::Disarm() {
    armed.store(false);
    diskFilled.store(false);
}

std::int64_t FaultPlan::Steps() { return steps.load(); }

std::vector<FileStep> FaultPlan::Kinds() {
    const std::lock_guard<std::mutex> guard(kindsMutex);
    return kinds;
}

bool FaultPlan::Fired() { return fired.load(); }

}  // namespace tavrel
