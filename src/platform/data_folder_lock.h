#pragma once
// Keeps a second copy of the game off a data folder: two copies saving into one store
// would each overwrite the other's progress (the last save wins). The lock is an advisory
// lock (flock) on the file "game.lock" in the folder, held as long as this object lives
// and let go by the system when the process ends, however it ends, so a crash never
// leaves the folder locked.

#include <string>

namespace platform {

class DataFolderLock {
  public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Result { Locked, HeldByAnother, Failed };
    // Takes the lock of `folder` without waiting. HeldByAnother: another copy of the game
    // (another process, or another lock object) has it. Failed: the lock file cannot be
    // made or locked (why says what happened).
    Result acquire(const std::string& folder, std::string& why);
    bool held() const { return fd_ >= 0; }
    void release();

    static constexpr const char* kFileName = "game.lock";

  private:
    int fd_ = -1;
};

}  // namespace platform
