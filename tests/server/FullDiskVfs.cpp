/*
 * Forwards SQLite's file operations to the default file system and answers writes with SQLITE_FULL
 * while the flag is set. The constructor fills a table of wrappers and registers it; from then on
 * Open attaches METHODS to each file, which brings later calls on that file back to the wrappers
 * here. `real` and `shim` are shared by the whole process, so one instance may live at a time, and
 * databases opened through it must be closed before it goes.
 */
#include "FullDiskVfs.h"

#include <sqlite3.h>

namespace arvolt::test {
namespace {

// Looked up before the shim is registered. Were it looked up afterwards, it would be the shim
// itself and every forwarded call would recurse.
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;

// Our file, with the real file's own state right behind it.
struct ShimFile {
    // Must stay the first member: SQLite hands back a pointer to this base, and Shim casts it to
    // the whole struct.
    sqlite3_file base;
    // Points just past this struct. With a ShimFile of 8 bytes the real state starts at byte 8;
    // the room for it comes from szOsFile in the constructor.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* Shim(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file);
}

int Close(sqlite3_file* f) {
    return Shim(f)->Real()->pMethods->xClose(Shim(f)->Real());
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Shim(f)->Real()->pMethods->xRead(Shim(f)->Real(), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Checked before forwarding, so a refused write leaves the real file untouched. Reads,
    // truncation, syncs and locks still work while the disk is "full".
    if (FullDiskVfs::full) return SQLITE_FULL;
    return Shim(f)->Real()->pMethods->xWrite(Shim(f)->Real(), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Shim(f)->Real()->pMethods->xTruncate(Shim(f)->Real(), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Shim(f)->Real()->pMethods->xSync(Shim(f)->Real(), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Shim(f)->Real()->pMethods->xFileSize(Shim(f)->Real(), size);
}
int Lock(sqlite3_file* f, int level) {
    return Shim(f)->Real()->pMethods->xLock(Shim(f)->Real(), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Shim(f)->Real()->pMethods->xUnlock(Shim(f)->Real(), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Shim(f)->Real()->pMethods->xCheckReservedLock(Shim(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Shim(f)->Real()->pMethods->xFileControl(Shim(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Shim(f)->Real()->pMethods->xSectorSize(Shim(f)->Real());
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Shim(f)->Real()->pMethods->xDeviceCharacteristics(Shim(f)->Real());
}
// The four Shm calls carry the shared index of WAL mode; without them SQLite could not use WAL on
// these files in the usual way.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Shim(f)->Real()->pMethods->xShmMap(Shim(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Shim(f)->Real()->pMethods->xShmLock(Shim(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Shim(f)->Real()->pMethods->xShmBarrier(Shim(f)->Real());
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Shim(f)->Real()->pMethods->xShmUnmap(Shim(f)->Real(), deleteFlag);
}

// Version 2: no memory-mapped reads, so every page goes through Read.
const sqlite3_io_methods METHODS = {2,        Close,    Read,    Write,       Truncate,   Sync,
                                    FileSize, Lock,     Unlock,  CheckReservedLock, FileControl, SectorSize,
                                    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    ShimFile* own = Shim(file);
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open. Leaving it
    // null until the real open succeeds keeps Close away from a file that was never opened.
    own->base.pMethods = nullptr;
    const int rc = real->xOpen(real, name, own->Real(), flags, outFlags);
    if (rc == SQLITE_OK) own->base.pMethods = &METHODS;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return real->xRandomness(real, size, out);
}
int Sleep(sqlite3_vfs*, int micro) {
    return real->xSleep(real, micro);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return real->xCurrentTime(real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    // This entry may be missing in the real table, in which case 0 is returned.
    return real->xGetLastError ? real->xGetLastError(real, size, out) : 0;
}

}  // namespace

std::atomic<bool> FullDiskVfs::full{false};

FullDiskVfs::FullDiskVfs() {
    real = sqlite3_vfs_find(nullptr);
    shim = sqlite3_vfs{};
    // Version 1 tells SQLite not to look at the later entries of the table, which stay zero here.
    shim.iVersion = 1;
    // SQLite allocates this many bytes per open file, so it must cover both parts: 8 for ours and
    // 120 for the real one would make 128.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    shim.mxPathname = real->mxPathname;
    shim.zName = "arvolt-full-disk";
    shim.xOpen = Open;
    shim.xDelete = Delete;
    shim.xAccess = Access;
    shim.xFullPathname = FullPathname;
    shim.xDlOpen = nullptr;
    shim.xRandomness = Randomness;
    shim.xSleep = Sleep;
    shim.xCurrentTime = CurrentTime;
    shim.xGetLastError = GetLastError;
    // The flag is static and outlives the object, so it is cleared at both ends of its life and a
    // test cannot pass a full disk on to the next.
    full = false;
    // The 1 makes the shim the default, so databases opened without naming a file system get it.
    sqlite3_vfs_register(&shim, 1);
}

FullDiskVfs::~FullDiskVfs() {
    sqlite3_vfs_unregister(&shim);
    full = false;
}

}  // namespace arvolt::test
