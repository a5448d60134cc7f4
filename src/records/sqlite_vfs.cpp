/*
 * Wraps the platform's default SQLite file layer under its own name so that tests can make chosen
 * file steps fail. Each open file is a FaultFile followed in the same allocation by the platform's
 * handle, and every method of kMethods forwards to that inner handle. Open, Read, Write, Truncate,
 * Sync and Delete first ask FileStepFails and return an SQLite error code without touching the
 * file when it says yes. Platform failures of Open, Write, Truncate and Sync pass through Counted,
 * which reports them to NoteFailedStep. Register fills platformVfs and must run, once, through
 * CaseStoreVfsName before SQLite calls any of these functions.
 */
#include "records/sqlite_vfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <mutex>

#include "platform/file_faults.h"
#include "platform/full_disk.h"

namespace tavrel {

namespace {

constexpr const char* kVfsName = "tavrel";

// Set by Register to the default layer; every forwarder dereferences it, so none may run before
// Register.
sqlite3_vfs* platformVfs = nullptr;

// Our handle, followed in the same allocation by the platform's handle of the file.
struct FaultFile {
    // Must stay the first member: SQLite passes a pointer to it, which the code casts back to
    // FaultFile, and SQLite reads pMethods from it.
    sqlite3_file base;
    // Points just past this struct, into the bytes that the larger szOsFile reserves in the same
    // allocation.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

// A step of the platform's layer that failed: a full disk is counted (SQLite tells it by
// SQLITE_FULL, or leaves the system's errno), then the result goes on as it came.
int Counted(int rc) {
    // SQLite reports a full disk as SQLITE_FULL, so it is recorded as ENOSPC; any other failure
    // records whatever errno the platform call left.
    if (rc == SQLITE_FULL) {
        NoteFailedStep(ENOSPC);
    } else if (rc != SQLITE_OK) {
        NoteFailedStep(errno);
    }
    return rc;
}

int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (FileStepFails(FileStep::kRead)) return SQLITE_IOERR_READ;
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // When the injected failure leaves errno at ENOSPC, SQLite sees a full disk; any other errno
    // becomes a plain write error.
    if (FileStepFails(FileStep::kWrite)) return errno == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return Counted(Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset));
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    // Truncation asks the write step, so a test that fails writes also fails truncation.
    if (FileStepFails(FileStep::kWrite)) return SQLITE_IOERR_TRUNCATE;
    return Counted(Real(file)->pMethods->xTruncate(Real(file), size));
}

int Sync(sqlite3_file* file, int flags) {
    if (FileStepFails(FileStep::kSync)) return SQLITE_IOERR_FSYNC;
    return Counted(Real(file)->pMethods->xSync(Real(file), flags));
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }

int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}

int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}

int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }

int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// A store the user brings in may be in write-ahead-log mode, which takes the shared memory of
// version 2; it is the platform's.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}

void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

// Version 2: memory mapping (version 3) stays off, so every read passes through Read.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultFile*>(file);
    // Cleared first: SQLite calls xClose only when pMethods is non-null, so a failed open leaves
    // nothing for it to close.
    ours->base.pMethods = nullptr;
    if (FileStepFails(FileStep::kOpen)) return SQLITE_CANTOPEN;
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    // The inner handle must be placed before xOpen, which fills it in place.
    const int rc = Counted(platformVfs->xOpen(platformVfs, name, ours->real, flags, outFlags));
    // Our table is installed only when the platform opened the file and set its own methods.
    if (rc == SQLITE_OK && ours->real->pMethods != nullptr) {
        ours->base.pMethods = &kMethods;
    } else if (ours->real->pMethods != nullptr) {
        ours->real->pMethods->xClose(ours->real);
    }
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    if (FileStepFails(FileStep::kRemove)) return SQLITE_IOERR_DELETE;
    return platformVfs->xDelete(platformVfs, name, syncFolder);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return platformVfs->xAccess(platformVfs, name, flags, out);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return platformVfs->xFullPathname(platformVfs, name, size, out);
}

void* DlOpen(sqlite3_vfs*, const char* name) { return platformVfs->xDlOpen(platformVfs, name); }
void DlError(sqlite3_vfs*, int size, char* out) { platformVfs->xDlError(platformVfs, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return platformVfs->xDlSym(platformVfs, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { platformVfs->xDlClose(platformVfs, handle); }

int Randomness(sqlite3_vfs*, int size, char* out) {
    return platformVfs->xRandomness(platformVfs, size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) { return platformVfs->xSleep(platformVfs, microseconds); }

int CurrentTime(sqlite3_vfs*, double* out) { return platformVfs->xCurrentTime(platformVfs, out); }

int GetLastError(sqlite3_vfs*, int size, char* out) {
    // The platform may leave xGetLastError unset; 0 is returned then.
    return platformVfs->xGetLastError != nullptr
               ? platformVfs->xGetLastError(platformVfs, size, out)
               : 0;
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return platformVfs->xCurrentTimeInt64(platformVfs, out);
}

// Registered by address, so it must live as long as the process.
sqlite3_vfs vfs{};

void Register() {
    // Initialising first guarantees that sqlite3_vfs_find can return the default layer.
    sqlite3_initialize();
    platformVfs = sqlite3_vfs_find(nullptr);
    // Version 2 has xCurrentTimeInt64 but none of the version 3 system-call hooks, which stay
    // zeroed.
    vfs.iVersion = 2;
    // For example, a platform handle of 120 bytes plus a 16-byte FaultFile on a 64-bit build gives
    // 136 bytes per open file.
    vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + platformVfs->szOsFile;
    vfs.mxPathname = platformVfs->mxPathname;
    vfs.zName = kVfsName;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the default layer unchanged, so only callers that name this layer use it.
    sqlite3_vfs_register(&vfs, 0);
}

}  // namespace

const char* CaseStoreVfsName() {
    // call_once makes concurrent first callers wait until a single registration has finished.
    static std::once_flag once;
    std::call_once(once, Register);
    return kVfsName;
}

}  // namespace tavrel
