// Stops a test's child process at its N-th write to disk, as a power cut or a
// kill would: every write, truncation, sync and deletion SQLite makes goes
// through a file layer over the default one that counts them, and the process
// ends with KILLED_EXIT just before the chosen one happens. Installed in a
// forked child only; the parent counts runs until one ends by itself.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace kill_at_write {

inline constexpr int KILLED_EXIT = 86;

namespace detail {

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

inline sqlite3_vfs* realVfs = nullptr;
inline long countdown = -1;  // below zero: never stops
inline long writes = 0;

inline void tick() {
    ++writes;
    if (countdown >= 0 && countdown-- == 0) ::_exit(KILLED_EXIT);
}

inline sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

inline int xClose(sqlite3_file* f) { return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK; }
inline int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
inline int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    tick();
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
inline int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    tick();
    return real(f)->pMethods->xTruncate(real(f), size);
}
inline int xSync(sqlite3_file* f, int flags) {
    tick();
    return real(f)->pMethods->xSync(real(f), flags);
}
inline int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
inline int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
inline int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
inline int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
inline int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
inline int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
inline int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
inline int xShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), i, s, e, p);
}
inline int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
inline void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
inline int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
inline int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
inline int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

inline const sqlite3_io_methods IO = {3,       xClose,       xRead,       xWrite,       xTruncate,
                                      xSync,   xFileSize,    xLock,       xUnlock,      xCheckReservedLock,
                                      xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                      xShmBarrier, xShmUnmap, xFetch,    xUnfetch};

inline int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* mine = reinterpret_cast<File*>(file);
    mine->real = reinterpret_cast<sqlite3_file*>(mine + 1);
    std::memset(mine->real, 0, static_cast<std::size_t>(realVfs->szOsFile));
    const int rc = realVfs->xOpen(realVfs, name, mine->real, flags, outFlags);
    mine->base.pMethods = mine->real->pMethods ? &IO : nullptr;
    return rc;
}
inline int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    tick();
    return realVfs->xDelete(realVfs, name, syncDir);
}
inline int xAccess(sqlite3_vfs*, const char* n, int f, int* r) { return realVfs->xAccess(realVfs, n, f, r); }
inline int xFullPathname(sqlite3_vfs*, const char* n, int s, char* o) { return realVfs->xFullPathname(realVfs, n, s, o); }
inline void* xDlOpen(sqlite3_vfs*, const char* n) { return realVfs->xDlOpen(realVfs, n); }
inline void xDlError(sqlite3_vfs*, int n, char* m) { realVfs->xDlError(realVfs, n, m); }
inline void (*xDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return realVfs->xDlSym(realVfs, h, s); }
inline void xDlClose(sqlite3_vfs*, void* h) { realVfs->xDlClose(realVfs, h); }
inline int xRandomness(sqlite3_vfs*, int n, char* o) { return realVfs->xRandomness(realVfs, n, o); }
inline int xSleep(sqlite3_vfs*, int us) { return realVfs->xSleep(realVfs, us); }
inline int xCurrentTime(sqlite3_vfs*, double* t) { return realVfs->xCurrentTime(realVfs, t); }
inline int xGetLastError(sqlite3_vfs*, int n, char* b) { return realVfs->xGetLastError(realVfs, n, b); }
inline int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return realVfs->xCurrentTimeInt64(realVfs, t); }

inline sqlite3_vfs vfs{};

}  // namespace detail

// Makes the counting layer the default for files opened from now on, in this
// process; it only counts until arm().
inline void install() {
    using namespace detail;
    if (!realVfs) {
        realVfs = sqlite3_vfs_find(nullptr);
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs->szOsFile;
        vfs.mxPathname = realVfs->mxPathname;
        vfs.zName = "kill_at_write";
        vfs.xOpen = xOpen;
        vfs.xDelete = xDelete;
        vfs.xAccess = xAccess;
        vfs.xFullPathname = xFullPathname;
        vfs.xDlOpen = xDlOpen;
        vfs.xDlError = xDlError;
        vfs.xDlSym = xDlSym;
        vfs.xDlClose = xDlClose;
        vfs.xRandomness = xRandomness;
        vfs.xSleep = xSleep;
        vfs.xCurrentTime = xCurrentTime;
        vfs.xGetLastError = xGetLastError;
        vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        sqlite3_vfs_register(&vfs, 1);
    }
    writes = 0;
    countdown = -1;
}

// From now on `stopAt` writes are let through and the next one ends the
// process (negative: counts only).
inline void arm(long stopAt) {
    detail::writes = 0;
    detail::countdown = stopAt;
}

// The writes counted since install() or arm().
inline long writesSoFar() { return detail::writes; }

}  // namespace kill_at_write
