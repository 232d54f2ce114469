#include "cli/doctorcommand.h"

#include <algorithm>

#include "multilang/translate.h"
#include "platform/portmap.h"

CDoctorCommand::CDoctorCommand(CLPGDevice& device, const CPortDoctor& doctor)
    : m_device(device), m_doctor(doctor) {}

std::vector<std::string> CDoctorCommand::ports(const std::string& givenPath,
                                               unsigned givenNumber) const {
    std::vector<std::string> paths;
    const CPortMap map;
    if (!givenPath.empty()) {
        return {givenPath};
    }
    if (givenNumber != 0) {
        const std::string path = map.devicePath(givenNumber);
        return {path.empty() ? "COM" + std::to_string(givenNumber) : path};
    }
    const auto add = [&paths](const std::string& path) {
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) {
            paths.push_back(path);
        }
    };
    for (unsigned n = CLPGDevice::FIRST_PORT; n <= CLPGDevice::LAST_PORT; ++n) {
        add(map.devicePath(n));
    }
    for (const std::string& path : m_doctor.usbSerialDevices()) {
        add(path);
    }
    return paths;
}

std::vector<portDiagnosis_t> CDoctorCommand::run(const std::vector<std::string>& paths) {
    std::vector<portDiagnosis_t> found;
    for (const std::string& path : paths) {
        portDiagnosis_t diagnosis = m_doctor.examine(path);
        if (diagnosis.cause == portCause_t::notController ||
            diagnosis.cause == portCause_t::modemManager) {
            try {
                if (m_device.tryPath(path)) {
                    diagnosis.cause = portCause_t::answers;
                }
            } catch (const IError&) {
                // The cause found without talking stands.
            }
            m_device.port().close();
        }
        found.push_back(std::move(diagnosis));
    }
    return found;
}

CCliValue CDoctorCommand::toValue(const std::vector<portDiagnosis_t>& found,
                                  const CPortDoctor& doctor) {
    CCliValue list = CCliValue::array();
    for (const portDiagnosis_t& diagnosis : found) {
        CCliValue row = CCliValue::object();
        row.add("port", CCliValue::text(diagnosis.path));
        row.add("cause", CCliValue::text(CPortDoctor::causeName(diagnosis.cause)));
        if (!diagnosis.holder.empty()) {
            row.add("holder", CCliValue::text(diagnosis.holder));
        }
        row.add("advice", CCliValue::text(doctor.advice(diagnosis)));
        list.push(std::move(row));
    }
    return list;
}

void CDoctorCommand::writeText(std::ostream& out, const std::vector<portDiagnosis_t>& found,
                               const CPortDoctor& doctor) {
    if (found.empty()) {
        out << doctor.advice({"", portCause_t::missing, {}}) << "\n";
    }
    for (const portDiagnosis_t& diagnosis : found) {
        out << diagnosis.path << ":\n";
        std::string advice = doctor.advice(diagnosis);
        size_t start = 0;
        while (start <= advice.size()) {
            const size_t end = std::min(advice.find('\n', start), advice.size());
            out << "  " << advice.substr(start, end - start) << "\n";
            start = end + 1;
        }
    }
}
