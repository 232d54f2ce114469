// The hand-over report of an installation, in the current language: the workshop, the date,
// the controller's identity and working time, the mounting data, the settings in force under
// the configuration page's names, and the setup times correction chart as a picture. Written
// as a PDF with Qt's PDF writer.
#pragma once

#include <QString>
#include <string>

#include "data/settings.h"

class CInstallationReport {
  public:
    CInstallationReport(const settings_t& record, std::string workshop);

    // "<serial>_<yyyy-mm-dd>.pdf".
    QString fileName() const;
    // False when the file could not be written.
    bool writePdf(const QString& path) const;

  private:
    settings_t m_record;
    std::string m_workshop;
};
