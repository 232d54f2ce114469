/*
 * Finds out, port by port, why no controller answers and how to fix it. ports picks the paths to
 * examine. run has the shared CPortDoctor examine each path, and talks to the controller through
 * the CLPGDevice only where the port opened but showed no controller. toValue and writeText render
 * the same diagnoses, as a result or as text, with the doctor's advice.
 */
#include "cli/doctorcommand.h"

#include "multilang/translate.h"
#include "platform/portmap.h"

CDoctorCommand::CDoctorCommand(CLPGDevice& device, const CPortDoctor& doctor)
    : m_device(device), m_doctor(doctor) {}

std::vector<std::string> CDoctorCommand::ports(const std::string& givenPath,
                                               unsigned givenNumber) const {
    // A named path wins over a number, and the search is used only when neither is given.
    if (!givenPath.empty()) {
        return {givenPath};
    }
    if (givenNumber != 0) {
        const std::string path = CPortMap().devicePath(givenNumber);
        // A number the port map cannot resolve falls back to its COM name, so 3 becomes "COM3".
        return {path.empty() ? "COM" + std::to_string(givenNumber) : path};
    }
    return m_doctor.searchedPorts({}, CLPGDevice::FIRST_PORT, CLPGDevice::LAST_PORT);
}

std::vector<portDiagnosis_t> CDoctorCommand::run(const std::vector<std::string>& paths) {
    std::vector<portDiagnosis_t> found;
    for (const std::string& path : paths) {
        portDiagnosis_t diagnosis = m_doctor.examine(path);
        // Only these two causes mean the port opened, so only they are worth asking; the other
        // causes stand as examined.
        if (diagnosis.cause == portCause_t::notController ||
            diagnosis.cause == portCause_t::modemManager) {
            try {
                if (m_device.tryPath(path)) {
                    diagnosis.cause = portCause_t::answers;
                }
            } catch (const IError&) {
                // The cause found without talking stands.
            }
            // Closed after every attempt, answered or not, so the next path is opened fresh
            // through the same device.
            m_device.port().close();
        }
        // One diagnosis per path, in the order given.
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
        // The holder key is left out, not written empty, when nothing is known to hold the port.
        if (!diagnosis.holder.empty()) {
            row.add("holder", CCliValue::text(diagnosis.holder));
        }
        row.add("advice", CCliValue::text(doctor.advice(diagnosis)));
        list.push(std::move(row));
    }
    return list;
}

void CDoctorCommand::writeText(std::ostream& out, const std::vector<portDiagnosis_t>& found,
                               const CPortDoctor& doctor, bool searched) {
    // The adapter summary is printed only for a search and only when the doctor has something to
    // say.
    if (const std::string summary = searched ? doctor.adapterSummary() : std::string();
        !summary.empty()) {
        out << summary << "\n";
    }
    out << CPortDoctor::report(found, doctor);
}
