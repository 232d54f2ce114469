// orven-cli doctor, and the explanation after a scan that found nothing: each port the program
// would search (or the one given) with why no controller answers there and how to fix it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/clihooks.h"
#include "cli/clivalue.h"
#include "link/lpgdevice.h"
#include "platform/portdoctor.h"

class CDoctorCommand {
  public:
    CDoctorCommand(CLPGDevice& device, const CPortDoctor& doctor);

    // The ports to look at: the one given, or the searched port numbers' devices and the USB
    // serial devices, each once.
    std::vector<std::string> ports(const std::string& givenPath, unsigned givenNumber) const;
    // Each port examined; one that opens is asked whether our controller answers there.
    std::vector<portDiagnosis_t> run(const std::vector<std::string>& paths);

    static CCliValue toValue(const std::vector<portDiagnosis_t>& found, const CPortDoctor& doctor);
    // searched: the ports of a search rather than one the user named; then a missing USB
    // adapter is said first.
    static void writeText(std::ostream& out, const std::vector<portDiagnosis_t>& found,
                          const CPortDoctor& doctor, bool searched);

  private:
    CLPGDevice& m_device;
    const CPortDoctor& m_doctor;
};
