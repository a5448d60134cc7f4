#pragma once

#include "records/sqlite_connection.h"

namespace tavrel::testing {

// Connections opened while it lives give up on another connection's lock after a fifth of a
// second instead of the store's twenty, so a test of what a held lock does waits that long.
class ShortLockWait {
  public:
    ShortLockWait() { SetLockWaitMs(200); }
    ~ShortLockWait() { SetLockWaitMs(20000); }
    ShortLockWait(const ShortLockWait&) = delete;
    ShortLockWait& operator=(const ShortLockWait&) = delete;
};

}  // namespace tavrel::testing
