/*
 * Holds the platform-independent part of the port diagnosis: gathering the paths a search tries,
 * turning each path's diagnosis into advice and laying that advice out as an indented report. The
 * per-path findings come from examine, and the system-specific texts come from seenDevicesAdvice,
 * permissionAdvice, usbSerialDevices and adapterSummary in the platform sources. Every sentence is
 * a Polish source string passed through translate, so the output follows the current language.
 */
#include "platform/portdoctor.h"

#include <algorithm>

#include "multilang/translate.h"
#include "platform/portmap.h"

CPortDoctor::CPortDoctor(std::string devFolder, std::string procFolder)
    : m_dev(std::move(devFolder)), m_proc(std::move(procFolder)) {}

std::vector<std::string> CPortDoctor::searchedPorts(const std::string& given, unsigned first,
                                                    unsigned last) const {
    std::vector<std::string> paths;
    // Keeps the first occurrence and drops empty paths, so a given path that is also a numbered
    // port appears once, in front.
    const auto add = [&paths](const std::string& path) {
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) {
            paths.push_back(path);
        }
    };
    add(given);
    const CPortMap map;
    for (unsigned n = first; n <= last; ++n) {
        add(map.devicePath(n));
    }
    for (const std::string& path : usbSerialDevices()) {
        add(path);
    }
    return paths;
}

std::string CPortDoctor::report(const std::vector<std::string>& paths) const {
    std::vector<portDiagnosis_t> found;
    for (const std::string& path : paths) {
        found.push_back(examine(path));
    }
    const std::string summary = adapterSummary();
    // A non-empty adapter summary gets its own line ahead of the per-path lines.
    return (summary.empty() ? std::string() : summary + "\n") + report(found, *this);
}

std::string CPortDoctor::report(const std::vector<portDiagnosis_t>& found,
                                const CPortDoctor& doctor) {
    // With nothing examined, the report still says something: the missing-device advice, with the
    // devices the system sees.
    if (found.empty()) {
        portDiagnosis_t none;
        none.cause = portCause_t::missing;
        return doctor.advice(none) + "\n";
    }
    std::string text;
    for (const portDiagnosis_t& diagnosis : found) {
        text += diagnosis.path + ":\n";
        const std::string advice = doctor.advice(diagnosis);
        size_t start = 0;
        // Each advice line is indented by two spaces; running while start is at most the size
        // keeps a last line that has no newline, so "a\nb" gives "  a" and "  b", while an advice
        // ending in a newline gives a last line of only two spaces.
        while (start <= advice.size()) {
            const size_t end = std::min(advice.find('\n', start), advice.size());
            text += "  " + advice.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    return text;
}

const char* CPortDoctor::causeName(portCause_t cause) {
    switch (cause) {
        case portCause_t::answers:
            return "answers";
        case portCause_t::missing:
            return "missing";
        case portCause_t::permission:
            return "permission";
        case portCause_t::busy:
            return "busy";
        case portCause_t::modemManager:
            return "modem-manager";
        case portCause_t::notSerial:
            return "not-serial";
        case portCause_t::noDriver:
            return "no-driver";
        // notController breaks out to the shared return below, which also catches any value
        // outside the listed ones.
        case portCause_t::notController:
            break;
    }
    return "not-controller";
}

std::string CPortDoctor::advice(const portDiagnosis_t& diagnosis) const {
    switch (diagnosis.cause) {
        case portCause_t::answers:
            return translate("Sterownik LPG odpowiada na tym porcie.");
        case portCause_t::missing:
            return translate("Nie ma takiego urządzenia: podłącz przejściówkę USB.") + "\n" +
                   seenDevicesAdvice();
        case portCause_t::permission:
            return permissionAdvice(diagnosis);
        case portCause_t::notSerial: {
            // The kind picks the sentence; otherDevice, and a kind still left as port, both get
            // the last one.
            const char* what =
                diagnosis.kind == pathKind_t::folder ? "To nie jest port szeregowy, tylko katalog."
                : diagnosis.kind == pathKind_t::file
                    ? "To nie jest port szeregowy, tylko zwykły plik."
                    : "To nie jest port szeregowy, tylko urządzenie bez linii szeregowej (np. "
                      "/dev/null).";
            return translate(what) + "\n" +
                   translate("Podaj urządzenie portu, np. /dev/ttyUSB0 albo /dev/ttyS0.");
        }
        case portCause_t::noDriver:
            return translate("Przejściówka nie ma działającego sterownika Windows:") + " " +
                   diagnosis.holder + "\n" +
                   translate(
                       "Zainstaluj sterownik producenta przejściówki (Menedżer urządzeń "
                       "pokazuje kod problemu).");
        case portCause_t::busy:
            return translate("Port jest zajęty przez inny program") +
                   (diagnosis.holder.empty() ? std::string(".") : ": " + diagnosis.holder + ".") +
                   "\n" + translate("Zamknij ten program i spróbuj ponownie.");
        case portCause_t::modemManager:
            return translate("ModemManager sprawdza przejściówki USB i przeszkadza w łączności.") +
                   "\n  sudo systemctl stop ModemManager\n" +
                   translate("albo wyklucz urządzenie regułą udev:") +
                   "\n  ENV{ID_MM_DEVICE_IGNORE}=\"1\"";
        case portCause_t::notController:
            break;
    }
    return translate(
        "Port otwiera się, ale nie odpowiada na nim sterownik LPG (inne urządzenie albo "
        "sterownik bez zasilania).");
}
