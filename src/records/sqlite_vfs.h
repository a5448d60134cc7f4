#pragma once

namespace tavrel {

// The name of the SQLite file layer the case store opens its databases with: the platform's own,
// with every open, read, write, sync, truncate and delete first asking FileStepFails, so that a
// test can fail any file step SQLite takes. Registered on first use.
const char* CaseStoreVfsName();

}  // namespace tavrel
