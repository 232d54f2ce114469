#include "pages/installationreport.h"

#include <QDate>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "data/settingsdiff.h"
#include "multilang/translate.h"

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Working time counters count half seconds; the report gives hours.
QString hours(uint32_t halfSeconds) {
    return QString::number(halfSeconds / 7200.0, 'f', 1) + QStringLiteral(" h");
}

// Writes lines top-down on one page after another.
class CPageWriter {
  public:
    explicit CPageWriter(QPdfWriter& writer) : m_writer(writer), m_painter(&writer) {
        m_lineHeight = m_painter.fontMetrics().height();
    }
    bool isActive() const { return m_painter.isActive(); }
    QPainter& painter() { return m_painter; }
    int width() const { return m_writer.width(); }
    int y() const { return m_y; }

    void heading(const QString& text) {
        space(m_lineHeight / 2);
        QFont bold = m_painter.font();
        bold.setBold(true);
        m_painter.save();
        m_painter.setFont(bold);
        line(text);
        m_painter.restore();
    }
    void line(const QString& text, const QString& value = {}) {
        space(m_lineHeight);
        m_painter.drawText(0, m_y, text);
        if (!value.isEmpty()) {
            m_painter.drawText(width() * 3 / 5, m_y, value);
        }
    }
    // Room for height more, on a new page when this one is full.
    void space(int height) {
        if (m_y + height > m_writer.height()) {
            m_writer.newPage();
            m_y = 0;
        }
        m_y += height;
    }
    int lineHeight() const { return m_lineHeight; }

  private:
    QPdfWriter& m_writer;
    QPainter m_painter;
    int m_lineHeight = 0;
    int m_y = 0;
};

// The twenty corrections as bars around the zero line, with the petrol time below each.
void drawSetupTimes(CPageWriter& page, const settings_t& record) {
    const int height = page.lineHeight() * 8;
    page.space(height + page.lineHeight() * 2);
    QPainter& p = page.painter();
    const int bottom = page.y() - page.lineHeight();
    const int top = bottom - height;
    const int zero = (top + bottom) / 2;
    double largest = 10;
    for (double value : record.m_setupTimes) {
        largest = std::max(largest, std::fabs(value));
    }
    const int step = page.width() / static_cast<int>(SETUP_TIMES_COUNT);
    p.drawLine(0, zero, page.width(), zero);
    p.drawText(0, top, QStringLiteral("+%1 %").arg(largest));
    for (size_t i = 0; i < SETUP_TIMES_COUNT; ++i) {
        const int x = static_cast<int>(i) * step;
        const int bar = static_cast<int>(record.m_setupTimes[i] / largest * (height / 2));
        p.fillRect(QRect(x + step / 4, std::min(zero, zero - bar), step / 2, std::abs(bar)),
                   QColor(40, 90, 160));
        p.drawText(x + step / 4, bottom + page.lineHeight(), QString::number(i));
    }
}

}  // namespace

CInstallationReport::CInstallationReport(const settings_t& record, std::string workshop)
    : m_record(record), m_workshop(std::move(workshop)) {}

QString CInstallationReport::fileName() const {
    QString serial = qt(m_record.m_devInfo.m_serial);
    serial.replace(QLatin1Char('/'), QLatin1Char('_'));
    return (serial.isEmpty() ? QStringLiteral("ORVEN") : serial) + QLatin1Char('_') +
           QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".pdf");
}

bool CInstallationReport::writePdf(const QString& path) const {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setTitle(qt(translate("Raport montażu instalacji LPG")));
    writer.setCreator(QStringLiteral("ORVEN"));
    {
        CPageWriter page(writer);
        if (!page.isActive()) {
            return false;
        }
        const devInfo_t& info = m_record.m_devInfo;
        page.heading(qt(translate("Raport montażu instalacji LPG")));
        page.line(qt(translate("Warsztat montujący")),
                  qt(m_workshop.empty() ? info.m_mountService : m_workshop));
        page.line(qt(translate("Data")), QDate::currentDate().toString(Qt::ISODate));

        page.heading(qt(translate("Sterownik")));
        page.line(qt(translate("Numer seryjny")), qt(info.m_serial));
        page.line(qt(translate("Wersja")), QStringLiteral("%1.%2")
                                               .arg(info.m_version >> 8)
                                               .arg(info.m_version & 0xFF, 2, 10, QChar('0')));
        page.line(qt(translate("Data produkcji")), qt(info.m_prodDate));
        page.line(qt(translate("Czas pracy na benzynie")), hours(info.m_statistic.gas));
        page.line(qt(translate("Czas pracy na LPG")), hours(info.m_statistic.lpg));

        page.heading(qt(translate("Dane montażowe")));
        const auto rows = CSettingsDiff::list(m_record, true);
        const size_t mounting = 4;  // the list ends with the four mounting fields
        for (size_t i = rows.size() - mounting; i < rows.size(); ++i) {
            page.line(qt(rows[i].field), qt(rows[i].before));
        }

        page.heading(qt(translate("Ustawienia")));
        for (size_t i = 0; i + SETUP_TIMES_COUNT + mounting < rows.size(); ++i) {
            page.line(qt(rows[i].field), qt(rows[i].before));
        }

        page.heading(qt(translate("Korekta czasów [%]")));
        drawSetupTimes(page, m_record);
    }
    return QFile::exists(path) && QFile(path).size() > 0;
}
