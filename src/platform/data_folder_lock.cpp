#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

DataFolderLock::~DataFolderLock() {
    release();
}

void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
    fd_ = -1;
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& why) {
    release();
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Nothing is ever written into the file; it is opened without following a link all
    // the same, so that a link put there cannot make the game create or lock another file.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "cannot open " + path + ": " +
              (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
        return Result::Failed;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            why = "another copy of the game is using " + folder;
            return Result::HeldByAnother;
        }
        why = "cannot lock " + path + ": " + std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Locked;
}

}  // namespace platform
