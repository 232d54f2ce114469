/*
 * Implements the file operations on POSIX with open, read, write, fsync and rename. Descriptors
 * are opened with O_CLOEXEC, the read and write loops retry after EINTR, and one helper copies
 * stat results into fileStatus_t for both status overloads.
 */
#include "platform/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

void fill(const struct stat& info, fileStatus_t& status) {
    status.directory = S_ISDIR(info.st_mode);
    status.regular = S_ISREG(info.st_mode);
    // A negative size is reported as 0.
    status.size = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    status.links = static_cast<uint32_t>(info.st_nlink);
    // 07777 keeps the permission bits together with set-user-id, set-group-id and sticky.
    status.mode = info.st_mode & 07777;
    status.owner = info.st_uid;
    status.group = info.st_gid;
}

}  // namespace

namespace fileio {

int openForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

int createNew(const std::string& path) {
    // O_EXCL makes any existing entry fail with EEXIST and O_NOFOLLOW refuses a symbolic link; the
    // mode 0666 is reduced by the umask.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
}

int openTruncated(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
}

int createOrTruncate(const std::string& path, bool privateToUser) {
    // 0600 when privateToUser, else 0644, both reduced by the umask and applied only when the file
    // is created.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                  privateToUser ? 0600 : 0644);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                // A write of 0 bytes would loop forever, so it ends with ENOSPC as its cause.
                errno = ENOSPC;
            }
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool readAll(int fd, std::string& content, size_t maxSize) {
    char buffer[8192];
    errno = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        // Example: 10 bytes held, limit 100, a chunk of 95 read: 105 > 100, so EFBIG and none of
        // the chunk is appended.
        if (content.size() + static_cast<size_t>(n) > maxSize) {
            errno = EFBIG;
            return false;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
}

bool status(const std::string& path, fileStatus_t& status) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    fill(info, status);
    return true;
}

bool status(int fd, fileStatus_t& status) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return false;
    }
    fill(info, status);
    return true;
}

bool writable(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

bool sync(int fd) {
    return ::fsync(fd) == 0;
}

bool close(int fd) {
    return ::close(fd) == 0;
}

bool replace(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

void syncFolder(const std::filesystem::path& folder) {
    // An empty folder means the current directory.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool takeOver(int fd, const fileStatus_t& old) {
    ::fchmod(fd, old.mode);
    const bool sameOwner = old.owner == ::geteuid() && old.group == ::getegid();
    // The same effective owner and group skip fchown; otherwise the answer depends on fchown
    // succeeding.
    return old.links <= 1 && (sameOwner || ::fchown(fd, old.owner, old.group) == 0);
}

}  // namespace fileio
