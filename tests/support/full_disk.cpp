/*
 * Puts a copy of SQLite's default file layer in its place, with the open call exchanged. openFile
 * wraps a file of the real layer, and kMethods passes SQLite's calls on to that file; fileWrite
 * alone looks at the full flag first. The flag, the count and both layers sit in one static
 * DiskState, which FullDisk sets and the callbacks read.
 */
#include "support/full_disk.h"

#include <sqlite3.h>

namespace {

struct DiskState {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    bool full = false;
    int refused = 0;
};

// SQLite calls back plain functions that get no FullDisk pointer, so the state has to be reachable
// without one.
DiskState& disk() {
    static DiskState s;
    return s;
}

// Our file, with the real layer's file right behind it in the same block.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

// The cast holds because base is the first member: the pointer SQLite keeps is also the address of
// the File.
sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int fileClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int fileRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), buf, n, at);
}
int fileWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // Refused before the real layer is asked, so no part of the write lands and the file keeps its
    // old contents.
    if (disk().full) {
        ++disk().refused;
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int fileCheckReserved(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int fileCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1: no shared memory (the store keeps the rollback journal) and no mapping, so
// every write goes through fileWrite.
const sqlite3_io_methods kMethods = {1,
                                     fileClose,
                                     fileRead,
                                     fileWrite,
                                     fileTruncate,
                                     fileSync,
                                     fileSize,
                                     fileLock,
                                     fileUnlock,
                                     fileCheckReserved,
                                     fileControl,
                                     fileSectorSize,
                                     fileCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared first, so that an open that fails early and sets nothing reads as null below.
    file->real->pMethods = nullptr;
    int rc = disk().real->xOpen(disk().real, name, file->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when its open failed, so ours are set just
    // when the real layer set its own.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

}  // namespace

FullDisk::FullDisk() {
    DiskState& s = disk();
    s.real = sqlite3_vfs_find(nullptr);
    s.vfs = *s.real;
    // SQLite allocates this many bytes per file, and openFile puts the real file at file + 1: with
    // a File of 16 bytes and a real size of 120, it is 136.
    s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
    s.vfs.pNext = nullptr;
    s.vfs.zName = "full-disk";
    s.vfs.xOpen = openFile;
    s.full = false;
    s.refused = 0;
    sqlite3_vfs_register(&s.vfs, 1);
}

FullDisk::~FullDisk() {
    sqlite3_vfs_unregister(&disk().vfs);
    disk().full = false;
}

void FullDisk::setFull(bool full) {
    disk().full = full;
}

int FullDisk::refusedWrites() const {
    return disk().refused;
}
