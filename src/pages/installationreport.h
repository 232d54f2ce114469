// The hand-over report of an installation, in the current language: the workshop, the date,
// the controller's identity and working time, the mounting data, the settings in force under
// the configuration page's names, what this session did to the controller (autocalibrations,
// the error memory before and after clearing, the injector test) and the setup times correction
// chart as a picture. The same drawing goes to a PDF file and to a printer.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "data/settings.h"
#include "diag/sessionjournal.h"

class QPagedPaintDevice;
class QPrinter;

class CInstallationReport {
  public:
    // The fault lines of the four error bytes in the current language, CR LF after each.
    using errorDecoder_t = std::function<std::string(const CSessionJournal::errorBytes_t&)>;

    // session: what the journal holds; a journal of another controller than the record's is
    // not reported. Without a decoder error bytes are shown in hexadecimal.
    CInstallationReport(const settings_t& record, std::string workshop,
                        CSessionJournal::contents_t session = {}, errorDecoder_t decoder = {});

    // "<serial>_<yyyy-mm-dd>.pdf".
    QString fileName() const;
    // False when the file could not be written.
    bool writePdf(const QString& path) const;
    // Onto a printer the caller has set up (a dialog's choice, or a PDF file in tests); false
    // when it could not be started. A printer without a document name gets the file's name
    // without ".pdf".
    bool print(QPrinter& printer) const;
    // The drawing itself, on any paged device; false when painting could not begin.
    bool render(QPagedPaintDevice& device) const;

  private:
    settings_t m_record;
    std::string m_workshop;
    CSessionJournal::contents_t m_session;
    errorDecoder_t m_decoder;
};
