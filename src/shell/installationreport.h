// The hand-over report drawn with Qt: the core's document (CHandOverReport) laid out with the
// desktop's font and painted onto a PDF file or a printer. The fonts go into the file, so every
// language's letters show; orven-cli writes the same document with the standard PDF fonts.
#pragma once

#include <QString>

#include "report/handoverreport.h"
#include "report/reportdocument.h"

class QPagedPaintDevice;
class QPrinter;

class CInstallationReport {
  public:
    // The paper's edges no text comes nearer than, in millimetres.
    static constexpr double MARGIN_MM = 15;

    explicit CInstallationReport(const handOverInput_t& input);

    // "<serial>_<yyyy-mm-dd>.pdf".
    QString fileName() const;
    // False when the file could not be written.
    bool writePdf(const QString& path) const;
    // Onto a printer the caller has set up (a dialog's choice, or a PDF file in tests), with
    // margins of at least MARGIN_MM whatever the printer's own are; false when it could not be
    // started. A printer without a document name gets the file's name without ".pdf".
    bool print(QPrinter& printer) const;
    // The drawing itself, inside the device's margins; false when painting could not begin.
    bool render(QPagedPaintDevice& device) const;

    const CReportDocument& document() const { return m_document; }

  private:
    std::string m_serial;
    std::string m_date;
    CReportDocument m_document;
};
