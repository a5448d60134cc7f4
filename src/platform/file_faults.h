#pragma once

#include <cstdint>
#include <vector>

namespace tavrel {

// The kinds of file step the case store and the exchange code take. Every such step asks
// FileStepFails first, so a test can make any one of them fail as a full or broken disk would.
enum class FileStep { kOpen, kRead, kWrite, kSync, kRename, kRemove, kMakeFolder, kCopy };

// True when this step is to fail: the armed plan counts every step and fails the chosen one,
// leaving errno as the failure would (ENOSPC on a full disk, else EIO). Without a plan (always,
// outside tests) it is one relaxed load and false.
bool FileStepFails(FileStep step);

// How an armed plan fails: only the chosen step; as a full disk does, every step from the chosen
// one on that writes (write, sync, copy, make folder); or by killing the process (SIGKILL) just
// before the chosen step, as a kill -9 or a power cut would leave things at that point.
enum class FaultMode { kOnce, kDiskFull, kKill };

// The test side: counts file steps and fails the n-th one (1-based) after Arm(n); Arm(0) only
// counts. Process-wide; tests that use it run their operation on one thread.
class FaultPlan {
  public:
    static void Arm(std::int64_t failAt, FaultMode mode = FaultMode::kOnce);
    // Fails only the n-th step of one kind (the third copy, say); steps of other kinds pass.
    static void ArmKind(FileStep kind, std::int64_t failAt);
    // The disk is full from now on: every step that writes fails (with ENOSPC), the others pass.
    static void FillDisk();
    static void Disarm();
    // Steps counted since the last Arm.
    static std::int64_t Steps();
    // Their kinds in order, when the plan only counts (Arm(0)).
    static std::vector<FileStep> Kinds();
    // True when a step has failed since the last Arm.
    static bool Fired();
};

// Arms a plan for the life of the object.
class ScopedFaultPlan {
  public:
    explicit ScopedFaultPlan(std::int64_t failAt, FaultMode mode = FaultMode::kOnce) {
        FaultPlan::Arm(failAt, mode);
    }
    ~ScopedFaultPlan() { FaultPlan::Disarm(); }
    ScopedFaultPlan(const ScopedFaultPlan&) = delete;
    ScopedFaultPlan& operator=(const ScopedFaultPlan&) = delete;
};

}  // namespace tavrel
