// The file operations whose form differs between the platforms. Descriptors are the C
// runtime's (on Windows the runtime's descriptors over a file handle); paths are UTF-8. A
// failure returns -1 or false and leaves its cause in errno.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct fileStatus_t {
    bool directory = false;
    bool regular = false;
    uint64_t size = 0;
    uint32_t links = 1;
    uint32_t mode = 0;  // permission bits (POSIX)
    uint32_t owner = 0;
    uint32_t group = 0;
};

namespace fileio {

// Read-only; never blocks on a named pipe.
int openForReading(const std::string& path);
// A file that must not exist yet (a link in its place is refused too).
int createNew(const std::string& path);
// An existing file emptied for a rewrite; a link in its place is refused.
int openTruncated(const std::string& path);
// Created or emptied; privateToUser keeps others from reading it where the system can tell.
int createOrTruncate(const std::string& path, bool privateToUser);

bool writeAll(int fd, std::string_view data);
// Appends everything up to the end to content; fails (EFBIG) once it would pass maxSize.
bool readAll(int fd, std::string& content, size_t maxSize);
bool status(const std::string& path, fileStatus_t& status);
bool status(int fd, fileStatus_t& status);
bool writable(const std::string& path);
// The data on the disk, not just handed to the system.
bool sync(int fd);
bool close(int fd);
// from takes to's place in one step; to's old content is never half replaced.
bool replace(const std::string& from, const std::string& to);
bool remove(const std::string& path);
// A rename in folder made durable where the system needs that; failures are no failure.
void syncFolder(const std::filesystem::path& folder);
// Gives fd (a fresh file about to replace one with old's status) old's permissions and owner;
// false when they cannot be kept, so that the caller rewrites the old file in place instead.
bool takeOver(int fd, const fileStatus_t& old);

}  // namespace fileio
