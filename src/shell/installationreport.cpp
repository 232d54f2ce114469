/*
 * Paints the hand-over document on any paged device. render measures text in the device's fonts,
 * lets CReportLayout split the document into pages measured in points, then paints boxes, lines
 * and texts scaled to device pixels. writePdf and print only set up the device (page, margins,
 * title) before calling render.
 */
#include "shell/installationreport.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "report/reportlayout.h"

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The desktop's sans-serif at a size in points on the device being painted; widths in points.
class CQtReportMetrics : public IReportMetrics {
  public:
    // At 300 dpi m_unit is 300 / 72 ≈ 4.17, and width() divides by it, so the layout always works
    // in points.
    explicit CQtReportMetrics(QPaintDevice& device)
        : m_device(device), m_unit(device.logicalDpiX() / 72.0) {}

    static QFont font(double size, bool bold) {
        // The style hint lets a desktop without that family still fall back to some sans-serif
        // face.
        QFont font(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(size);
        font.setBold(bold);
        return font;
    }
    double width(const std::string& text, double size, bool bold) const override {
        return QFontMetricsF(font(size, bold), &m_device).horizontalAdvance(qt(text)) / m_unit;
    }

  private:
    QPaintDevice& m_device;
    double m_unit;  // device pixels per point
};

// Boxes are filled first, then lines, then texts, so text stays above the boxes; every coordinate
// in points is multiplied by the device's pixels per point.
void paintPage(QPainter& painter, const reportPage_t& page, double xUnit, double yUnit) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(41, 89, 161));
    for (const pageBox_t& box : page.boxes) {
        painter.drawRect(
            QRectF(box.x * xUnit, box.y * yUnit, box.width * xUnit, box.height * yUnit));
    }
    painter.setBrush(Qt::NoBrush);
    for (const pageLine_t& line : page.lines) {
        painter.setPen(QPen(Qt::black, line.width * xUnit));
        painter.drawLine(QPointF(line.x1 * xUnit, line.y1 * yUnit),
                         QPointF(line.x2 * xUnit, line.y2 * yUnit));
    }
    painter.setPen(Qt::black);
    for (const pageText_t& text : page.texts) {
        painter.setFont(CQtReportMetrics::font(text.size, text.bold));
        painter.drawText(QPointF(text.x * xUnit, text.baseline * yUnit), qt(text.text));
    }
}

}  // namespace

// The serial and date are kept only for fileName(); the document is built once here and reused by
// every render.
CInstallationReport::CInstallationReport(const handOverInput_t& input)
    : m_serial(input.record.m_devInfo.m_serial),
      m_date(input.date),
      m_document(CHandOverReport::build(input)) {}

QString CInstallationReport::fileName() const {
    return qt(CHandOverReport::fileName(m_serial, m_date));
}

bool CInstallationReport::writePdf(const QString& path) const {
    bool drawn = false;
    {
        // The writer lives in its own block so it is destroyed before the file is checked.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM),
                              QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(qt(CHandOverReport::title()));
        writer.setCreator(QStringLiteral("ORVEN"));
        drawn = render(writer);
    }
    // An unwritable path yields false even if painting seemed to succeed, because the file must
    // exist and be non-empty.
    return drawn && QFile::exists(path) && QFile(path).size() > 0;
}

bool CInstallationReport::print(QPrinter& printer) const {
    if (printer.docName().isEmpty()) {
        printer.setDocName(QFileInfo(fileName()).completeBaseName());
    }
    printer.setCreator(QStringLiteral("ORVEN"));
    // A printer's own margins are as narrow as it can print: a document to hand over keeps its
    // text well inside the paper.
    const QMarginsF own = printer.pageLayout().margins(QPageLayout::Millimeter);
    // Each side takes the larger margin: a printer's 5 mm becomes 15 mm, while its 20 mm stays.
    printer.setPageMargins(
        QMarginsF(std::max(own.left(), MARGIN_MM), std::max(own.top(), MARGIN_MM),
                  std::max(own.right(), MARGIN_MM), std::max(own.bottom(), MARGIN_MM)),
        QPageLayout::Millimeter);
    return render(printer);
}

bool CInstallationReport::render(QPagedPaintDevice& device) const {
    QPainter painter(&device);
    if (!painter.isActive()) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const double xUnit = device.logicalDpiX() / 72.0;
    const double yUnit = device.logicalDpiY() / 72.0;
    const CQtReportMetrics metrics(device);
    // The page area handed to the layout is in points: A4 with 15 mm margins is 180 mm wide, about
    // 510 pt, whatever the resolution.
    const CReportLayout layout(metrics, device.width() / xUnit, device.height() / yUnit);
    const std::vector<reportPage_t> pages = layout.layOut(m_document);
    for (size_t n = 0; n < pages.size(); ++n) {
        // Every page but the first starts with newPage, so no blank page comes first; a document
        // laid out into no pages still returns true.
        if (n > 0) {
            device.newPage();
        }
        paintPage(painter, pages[n], xUnit, yUnit);
    }
    return true;
}
