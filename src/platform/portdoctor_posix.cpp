/*
 * Diagnoses a serial port on POSIX by opening it as the program would, without sending anything,
 * and reads the rest from device nodes under m_dev and process entries under m_proc. examine opens
 * the path non-blocking, rejects folders, plain files and non-terminal devices, then tries an
 * exclusive lock. A failed open or lock goes to classify, which maps the errno to a cause and
 * fills in the ownership or the holding process.
 */
#include "platform/portdoctor.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "multilang/translate.h"
#include "platform/portmap.h"

namespace {

// Only names starting with ttyUSB or ttyACM count as USB adapters; the test looks at the file
// name, not at the device behind it.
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

// Falls back to the literal $USER, so the shell fills in the name when the printed command is
// pasted.
std::string userName() {
    const char* user = std::getenv("USER");
    return user && *user ? user : "$USER";
}

// Owner, group and mode of a device that refused us, as the port's own open error names them.
void addOwnership(portDiagnosis_t& diagnosis) {
    struct stat st {};
    // Without a stat, the group stays empty, which permissionAdvice reads as the plain dialout
    // advice.
    if (::stat(diagnosis.path.c_str(), &st) != 0) {
        return;
    }
    const passwd* pw = ::getpwuid(st.st_uid);
    const group* gr = ::getgrgid(st.st_gid);
    diagnosis.owner = pw && pw->pw_name ? pw->pw_name : std::to_string(st.st_uid);
    diagnosis.group = gr && gr->gr_name ? gr->gr_name : std::to_string(st.st_gid);
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    diagnosis.mode = st.st_mode & 07777u;
}

// The group may read and write the device: joining it is the fix.
bool groupMayOpen(unsigned mode) {
    // The group needs both read and write: 0660 passes, 0640 does not.
    return (mode & 0060u) == 0060u;
}

std::string octal(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777u);
    return text;
}

// "ttyUSB[0-9]*" for /dev/ttyUSB0: the rule holds for the adapter whatever number it gets.
std::string kernelPattern(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    // Only trailing digits are replaced, so "ttyUSB0" becomes "ttyUSB[0-9]*", while "ttyS" (no
    // digits) or an all-digit name stays as it is.
    const size_t digits = name.find_last_not_of("0123456789");
    if (digits != std::string::npos && digits + 1 < name.size()) {
        name = name.substr(0, digits + 1) + "[0-9]*";
    }
    return name;
}

// What a path that opens is, when it is no serial line; port otherwise.
pathKind_t kindOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return pathKind_t::port;
    }
    if (S_ISDIR(st.st_mode)) {
        return pathKind_t::folder;
    }
    if (S_ISREG(st.st_mode)) {
        return pathKind_t::file;
    }
    return ::isatty(fd) == 1 ? pathKind_t::port : pathKind_t::otherDevice;
}

}  // namespace

portDiagnosis_t CPortDoctor::classify(const std::string& path, int error) const {
    portDiagnosis_t result;
    result.path = path;
    switch (error) {
        // A device node that exists but has no device behind it (ENODEV, ENXIO) is treated like an
        // absent one.
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            result.cause = portCause_t::missing;
            break;
        case EACCES:
        case EPERM:
            result.cause = portCause_t::permission;
            addOwnership(result);
            break;
        case EISDIR:
            result.cause = portCause_t::notSerial;
            result.kind = pathKind_t::folder;
            break;
        case EBUSY:
        // Either errno of a held line counts as busy; holderOf then searches /proc for the
        // process.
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
    // O_NONBLOCK keeps the open from waiting on the line, O_NOCTTY keeps the port from becoming
    // the controlling terminal, and O_CLOEXEC keeps it out of child processes.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return classify(path, errno);
    }
    // Without this check, a folder or /dev/null would lock fine and be reported as a port without
    // a controller.
    if (const pathKind_t kind = kindOf(fd); kind != pathKind_t::port) {
        ::close(fd);
        portDiagnosis_t result;
        result.path = path;
        result.cause = portCause_t::notSerial;
        result.kind = kind;
        return result;
    }
    // The program locks the line while it talks; a lock held elsewhere is a busy port.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    const int error = errno;
    ::close(fd);
    if (locked) {
        // A lock held elsewhere becomes EBUSY so that classify looks up the holder; other lock
        // errors are classified as they come.
        return classify(path, error == EWOULDBLOCK ? EBUSY : error);
    }
    portDiagnosis_t result;
    result.path = path;
    // A free port is blamed on ModemManager only when that process runs and the path is a ttyUSB
    // or ttyACM device.
    result.cause = modemManagerRunning() && isUsbAdapter(path) ? portCause_t::modemManager
                                                               : portCause_t::notController;
    return result;
}

std::vector<std::string> CPortDoctor::usbSerialDevices() const {
    std::vector<std::string> found;
    std::error_code ec;
    // An unreadable device folder leaves the loop empty through ec; the sort orders by full name,
    // so ttyACM comes before ttyUSB and ttyUSB10 before ttyUSB2.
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
    // The canonical target lets a link to the device match the real node; the raw path is compared
    // too.
    const auto target = std::filesystem::weakly_canonical(path, ec);
    std::string holders;
    for (const auto& process : std::filesystem::directory_iterator(m_proc, ec)) {
        const std::string pid = process.path().filename().string();
        if (!isNumber(pid)) {
            continue;
        }
        std::error_code fdError;
        // A process whose fd folder cannot be read is skipped through fdError instead of ending
        // the search.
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

std::string CPortDoctor::adapterSummary() const {
    if (!usbSerialDevices().empty()) {
        return {};
    }
    return translate(
        "Nie podłączono żadnej przejściówki USB-szeregowej (brak /dev/ttyUSB* i "
        "/dev/ttyACM*).");
}

std::string CPortDoctor::permissionAdvice(const portDiagnosis_t& d) const {
    const std::string relogin = "\n" + translate("Zmiana działa po ponownym zalogowaniu się.");
    // An unknown group, or dialout with group read and write, gets the plain advice to join
    // dialout.
    if (d.group.empty() || (d.group == "dialout" && groupMayOpen(d.mode))) {
        return translate("Brak uprawnień do portu: dodaj użytkownika do grupy dialout:") +
               "\n  sudo usermod -aG dialout " + userName() + relogin;
    }
    const std::string owned = d.owner + ":" + d.group + " " + octal(d.mode);
    // Another group that may open the device: the advice shows owner, group and mode, for example
    // "root:uucp 0660", and says to join that group.
    if (groupMayOpen(d.mode)) {
        return translate("Brak uprawnień do portu") + " (" + owned +
               "): " + translate("dodaj użytkownika do grupy") + " " + d.group +
               ":\n  sudo usermod -aG " + d.group + " " + userName() + relogin;
    }
    // No group can open it: membership of dialout would change nothing.
    return translate("Brak uprawnień do portu") + " (" + owned +
           "): " + translate("tylko właściciel może go otworzyć; grupa dialout nie pomoże.") +
           "\n" +
           translate(
               "Oddaj urządzenie grupie dialout regułą udev, np. w "
               "/etc/udev/rules.d/50-serial.rules:") +
           "\n  KERNEL==\"" + kernelPattern(d.path) + "\", GROUP=\"dialout\", MODE=\"0660\"\n" +
           translate("potem podłącz przejściówkę ponownie i dodaj użytkownika do grupy dialout:") +
           "\n  sudo usermod -aG dialout " + userName() + relogin;
}
