#include "platform/file_faults.h"

#include <atomic>

namespace tavrel {

namespace {

std::atomic<bool> armed{false};
std::atomic<std::int64_t> steps{0};
std::atomic<std::int64_t> failAt{0};
std::atomic<FaultMode> mode{FaultMode::kOnce};
std::atomic<bool> fired{false};
std::atomic<bool> oneKind{false};
std::atomic<FileStep> kindCounted{FileStep::kOpen};

bool Writes(FileStep step) {
    return step == FileStep::kWrite || step == FileStep::kSync || step == FileStep::kCopy ||
           step == FileStep::kMakeFolder;
}

}  // namespace

bool FileStepFails(FileStep step) {
    if (!armed.load(std::memory_order_relaxed)) return false;
    if (oneKind.load() && step != kindCounted.load()) return false;
    const std::int64_t n = steps.fetch_add(1) + 1;
    const std::int64_t chosen = failAt.load();
    const bool fails =
        chosen > 0 &&
        (n == chosen || (mode.load() == FaultMode::kDiskFull && n > chosen && Writes(step)));
    if (fails) fired.store(true);
    return fails;
}

void FaultPlan::Arm(std::int64_t n, FaultMode how) {
    steps.store(0);
    failAt.store(n);
    mode.store(how);
    fired.store(false);
    oneKind.store(false);
    armed.store(true);
}

void FaultPlan::ArmKind(FileStep kind, std::int64_t n) {
    Arm(n);
    kindCounted.store(kind);
    oneKind.store(true);
}

void FaultPlan::Disarm() { armed.store(false); }

std::int64_t FaultPlan::Steps() { return steps.load(); }

bool FaultPlan::Fired() { return fired.load(); }

}  // namespace tavrel
