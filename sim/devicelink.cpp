/*
 * Makes and removes the device link. create first drops any link this object still holds, then
 * tries a plain symlink. Only when the path is taken by a dangling link into /dev/pts does it
 * build a temporary link and rename it over the old one. Path and target are recorded only on
 * success. remove deletes the path only while readlink still returns that target, so a link that
 * was replaced afterwards stays.
 */
#include "sim/devicelink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr const char* PTY_FOLDER = "/dev/pts/";

std::optional<std::string> linkTarget(const std::string& path) {
    std::string buffer(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    // A result that fills the whole buffer may have been cut short, so it counts as a failure just
    // as an error does.
    if (n < 0 || static_cast<size_t>(n) >= buffer.size()) {
        return std::nullopt;
    }
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

// A link into /dev/pts whose device is gone: what a simulator that did not end cleanly leaves.
bool isStalePtyLink(const std::string& path) {
    const auto target = linkTarget(path);
    // stat follows the link, so ENOENT means the pts device it names is gone; a path that is not a
    // link already fails readlink.
    struct stat st {};
    return target && target->starts_with(PTY_FOLDER) && ::stat(path.c_str(), &st) != 0 &&
           errno == ENOENT;
}

std::string errnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

CDeviceLink::~CDeviceLink() {
    remove();
}

bool CDeviceLink::create(const std::string& path, const std::string& target, std::string& error) {
    remove();
    if (::symlink(target.c_str(), path.c_str()) != 0) {
        if (errno != EEXIST) {
            error = errnoText("cannot make the link", path);
            return false;
        }
        if (!isStalePtyLink(path)) {
            error = path + " exists and is not a stale link to a pseudo-terminal; not replaced";
            return false;
        }
        // Made beside it and renamed over it, so the path never points anywhere else.
        const std::string temporary = path + ".orven-sim." + std::to_string(::getpid());
        ::unlink(temporary.c_str());
        if (::symlink(target.c_str(), temporary.c_str()) != 0) {
            error = errnoText("cannot make the link", temporary);
            return false;
        }
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            error = errnoText("cannot replace the link", path);
            ::unlink(temporary.c_str());
            return false;
        }
    }
    m_path = path;
    m_target = target;
    return true;
}

void CDeviceLink::remove() {
    if (m_path.empty()) {
        return;
    }
    // A missing link, or one whose text has changed, compares unequal with the recorded target and
    // is left alone.
    if (linkTarget(m_path) == m_target) {
        ::unlink(m_path.c_str());
    }
    m_path.clear();
    m_target.clear();
}
