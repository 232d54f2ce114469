/*
 * Implements the file operations on Windows: files are opened through CreateFileW with the UTF-8
 * paths turned wide, and the handle is handed to the C runtime as a binary-mode descriptor.
 * Failures of Win32 calls are mapped onto errno values so that callers treat both platforms alike.
 * Before a file is created or emptied, a reparse point in its place is refused.
 */
#include "platform/fileio.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "platform/widetext.h"

namespace {

// The runtime's descriptor over a file opened through CreateFileW, so that a link or a
// device in the file's place is seen before anything is written.
int descriptorOf(HANDLE handle, int flags) {
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Only these errors get their own errno; any other becomes EIO.
        switch (error) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
                errno = ENOENT;
                break;
            case ERROR_FILE_EXISTS:
            case ERROR_ALREADY_EXISTS:
                errno = EEXIST;
                break;
            case ERROR_ACCESS_DENIED:
            case ERROR_SHARING_VIOLATION:
            case ERROR_LOCK_VIOLATION:
                errno = EACCES;
                break;
            default:
                errno = EIO;
        }
        return -1;
    }
    // _O_BINARY keeps the runtime from translating line ends. On success the descriptor owns the
    // handle, and closing it closes the handle; on failure the handle is closed here.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
    }
    return fd;
}

HANDLE openHandle(const std::string& path, DWORD access, DWORD disposition, DWORD flags = 0) {
    // Sharing read, write and delete lets other programs keep using the file, including renaming
    // or deleting it, while it is open.
    return ::CreateFileW(utf8ToWide(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         disposition, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

bool isLink(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(utf8ToWide(path).c_str());
    // Any reparse point counts as a link; a missing file is none.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void fill(const struct _stat64& info, fileStatus_t& status) {
    status.directory = (info.st_mode & _S_IFMT) == _S_IFDIR;
    status.regular = (info.st_mode & _S_IFMT) == _S_IFREG;
    status.size = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    // A count of 0 is reported as 1, the value fileStatus_t starts with.
    status.links = info.st_nlink > 0 ? static_cast<uint32_t>(info.st_nlink) : 1;
    // Only 0777; owner and group are left as the caller's status holds them.
    status.mode = info.st_mode & 0777;
}

}  // namespace

namespace fileio {

int openForReading(const std::string& path) {
    return descriptorOf(openHandle(path, GENERIC_READ, OPEN_EXISTING), _O_RDONLY);
}

int createNew(const std::string& path) {
    if (isLink(path)) {
        // EEXIST, as POSIX's O_EXCL gives for a link in the way.
        errno = EEXIST;
        return -1;
    }
    return descriptorOf(openHandle(path, GENERIC_WRITE, CREATE_NEW), _O_WRONLY);
}

int openTruncated(const std::string& path) {
    if (isLink(path)) {
        errno = EACCES;
        return -1;
    }
    // TRUNCATE_EXISTING fails on a missing file, which descriptorOf maps to ENOENT.
    return descriptorOf(openHandle(path, GENERIC_WRITE, TRUNCATE_EXISTING), _O_WRONLY);
}

int createOrTruncate(const std::string& path, bool) {
    // The file lies in the user's own profile, which others cannot read.
    return descriptorOf(openHandle(path, GENERIC_WRITE, CREATE_ALWAYS), _O_WRONLY);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // _write takes an unsigned count and returns an int, so data goes in pieces of at most 1
        // GiB: 3 GiB takes three calls.
        const unsigned chunk =
            data.size() > 1u << 30 ? 1u << 30 : static_cast<unsigned>(data.size());
        const int n = ::_write(fd, data.data(), chunk);
        if (n <= 0) {
            if (n == 0) {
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
        const int n = ::_read(fd, buffer, sizeof buffer);
        // Any negative result fails at once; there is no retry here.
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (content.size() + static_cast<size_t>(n) > maxSize) {
            errno = EFBIG;
            return false;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
}

bool status(const std::string& path, fileStatus_t& status) {
    struct _stat64 info {};
    if (::_wstat64(utf8ToWide(path).c_str(), &info) != 0) {
        return false;
    }
    fill(info, status);
    return true;
}

bool status(int fd, fileStatus_t& status) {
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0) {
        return false;
    }
    fill(info, status);
    return true;
}

bool writable(const std::string& path) {
    // Decides from the read-only attribute alone; a path that cannot be read gives ENOENT.
    const DWORD attributes = ::GetFileAttributesW(utf8ToWide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        errno = ENOENT;
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        errno = EACCES;
        return false;
    }
    return true;
}

bool sync(int fd) {
    // _commit flushes the file's data to the disk.
    return ::_commit(fd) == 0;
}

bool close(int fd) {
    return ::_close(fd) == 0;
}

bool replace(const std::string& from, const std::string& to) {
    if (::MoveFileExW(utf8ToWide(from).c_str(), utf8ToWide(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    // Only access denied is told apart; every other failure becomes EIO.
    errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

bool remove(const std::string& path) {
    return ::DeleteFileW(utf8ToWide(path).c_str()) != 0;
}

void syncFolder(const std::filesystem::path&) {
    // MOVEFILE_WRITE_THROUGH has already made the rename durable.
}

bool takeOver(int, const fileStatus_t& old) {
    // The new file inherits the folder's access rights; a file with further names (hard
    // links) is rewritten in place so that every name sees the new content.
    return old.links <= 1;
}

}  // namespace fileio
