#include "platform/portdoctor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "multilang/translate.h"
#include "platform/portmap.h"

namespace {

bool isUsbAdapter(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0;
}

std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

bool isNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string userName() {
    const char* user = std::getenv("USER");
    return user && *user ? user : "$USER";
}

}  // namespace

portDiagnosis_t CPortDoctor::classify(const std::string& path, int error) const {
    portDiagnosis_t result;
    result.path = path;
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            result.cause = portCause_t::missing;
            break;
        case EACCES:
        case EPERM:
            result.cause = portCause_t::permission;
            break;
        case EBUSY:
        case EWOULDBLOCK:
            result.cause = portCause_t::busy;
            result.holder = holderOf(path);
            break;
        default:
            result.cause = portCause_t::notController;
            break;
    }
    return result;
}

portDiagnosis_t CPortDoctor::examine(const std::string& path) const {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return classify(path, errno);
    }
    // The program locks the line while it talks; a lock held elsewhere is a busy port.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    const int error = errno;
    ::close(fd);
    if (locked) {
        return classify(path, error == EWOULDBLOCK ? EBUSY : error);
    }
    portDiagnosis_t result;
    result.path = path;
    result.cause = modemManagerRunning() && isUsbAdapter(path) ? portCause_t::modemManager
                                                               : portCause_t::notController;
    return result;
}

std::vector<std::string> CPortDoctor::usbSerialDevices() const {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_dev, ec)) {
        if (isUsbAdapter(entry.path().string())) {
            found.push_back(entry.path().string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string CPortDoctor::holderOf(const std::string& path) const {
    std::error_code ec;
    const auto target = std::filesystem::weakly_canonical(path, ec);
    std::string holders;
    for (const auto& process : std::filesystem::directory_iterator(m_proc, ec)) {
        const std::string pid = process.path().filename().string();
        if (!isNumber(pid)) {
            continue;
        }
        std::error_code fdError;
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", fdError)) {
            std::error_code linkError;
            const auto linked = std::filesystem::read_symlink(fd.path(), linkError);
            if (!linkError && (linked == target || linked == path)) {
                holders += (holders.empty() ? "" : ", ") + firstLine(process.path() / "comm") +
                           " (PID " + pid + ")";
                break;
            }
        }
    }
    return holders;
}

bool CPortDoctor::modemManagerRunning() const {
    std::error_code ec;
    for (const auto& process : std::filesystem::directory_iterator(m_proc, ec)) {
        if (isNumber(process.path().filename().string()) &&
            firstLine(process.path() / "comm") == "ModemManager") {
            return true;
        }
    }
    return false;
}

std::string CPortDoctor::seenDevicesAdvice() const {
    const auto devices = usbSerialDevices();
    if (devices.empty()) {
        return translate("Jądro nie widzi żadnego urządzenia szeregowego USB.");
    }
    std::string text = translate("Urządzenia szeregowe USB widoczne w systemie:");
    for (const std::string& device : devices) {
        text += " " + device;
    }
    return text;
}

std::string CPortDoctor::permissionAdvice() const {
    return translate("Brak uprawnień do portu: dodaj użytkownika do grupy dialout:") +
           "\n  sudo usermod -aG dialout " + userName() + "\n" +
           translate("Zmiana działa po ponownym zalogowaniu się.");
}
