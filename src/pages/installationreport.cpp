/*
 * Draws an installation report onto a paged paint device, either a PDF file or a printer. The
 * report gives the controller's identity and working hours, the mounting data, this session's
 * autocalibrations, error memory reads and clearings, and injector switches, then the remaining
 * settings and a bar chart of the time corrections. CPageWriter keeps a running vertical position
 * and starts a new page when a row does not fit. The draw helpers add headings and rows through it
 * strictly in call order. The constructor drops the session journal when its serial differs from
 * the record's, and both writePdf and print go through render.
 */
#include "pages/installationreport.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "calibration/autosetup.h"
#include "data/settingsdiff.h"
#include "link/injectormask.h"
#include "multilang/translate.h"
#include "shell/injectorsafetytexts.h"

namespace {

using journal_t = CSessionJournal;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QString tr(const char* polish) {
    return qt(translate(polish));
}

// Working time counters count half seconds; the report gives hours.
QString hours(uint32_t halfSeconds) {
    // There are 7200 half seconds in an hour, so for example 10800 gives "1.5 h".
    return QString::number(halfSeconds / 7200.0, 'f', 1) + QStringLiteral(" h");
}

QString timeOf(journal_t::sessionClock_t::time_point at) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    // The time is printed in local time of day, without a date.
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm:ss"));
}

// Writes rows top-down on one page after another. A row is a text, optionally with a value in
// a second column; both wrap at their column's edge.
class CPageWriter {
  public:
    static constexpr double VALUE_COLUMN = 0.6;

    // Constructing the painter on the device begins painting. isActive reports whether that
    // succeeded, and the line height is measured in the device's resolution.
    explicit CPageWriter(QPagedPaintDevice& device) : m_device(device), m_painter(&device) {
        m_lineHeight = m_painter.fontMetrics().height();
    }
    bool isActive() const { return m_painter.isActive(); }
    QPainter& painter() { return m_painter; }
    int width() const { return m_device.width(); }
    int lineHeight() const { return m_lineHeight; }

    void title(const QString& text) {
        QFont large = m_painter.font();
        large.setBold(true);
        // The title font is bold and 1.5 times the normal size. save and restore put the normal
        // font back for the rows that follow.
        large.setPointSizeF(large.pointSizeF() * 1.5);
        m_painter.save();
        m_painter.setFont(large);
        row(text);
        m_painter.restore();
    }
    void heading(const QString& text) {
        // Each heading is preceded by half a line of space.
        take(m_lineHeight / 2);
        boldRow(text);
    }
    void boldRow(const QString& text, const QString& value = {}) {
        QFont bold = m_painter.font();
        bold.setBold(true);
        m_painter.save();
        m_painter.setFont(bold);
        row(text, value);
        m_painter.restore();
    }
    // indent in lines' heights; split: where the value column starts, as a part of the width.
    void row(const QString& text, const QString& value = {}, int indent = 0,
             double split = VALUE_COLUMN) {
        const int left = indent * m_lineHeight;
        // Without a value the text takes the full width. For example, with width 2000, split 0.6,
        // line height 50 and indent 1, the value starts at 1200 and the text box runs from 50 to
        // 1150.
        const int valueLeft = value.isEmpty() ? width() : static_cast<int>(width() * split);
        const int gap = value.isEmpty() ? 0 : m_lineHeight;
        // The box height PLENTY (2^20) lets boundingRect measure the full wrapped height. The
        // minimum width of one line height keeps deep indents from giving a zero or negative
        // width.
        const QRect textBox(left, 0, std::max(m_lineHeight, valueLeft - left - gap), PLENTY);
        const QRect valueBox(valueLeft, 0, width() - valueLeft, PLENTY);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const QRect textNeeds = m_painter.boundingRect(textBox, flags, text);
        const QRect valueNeeds =
            value.isEmpty() ? QRect() : m_painter.boundingRect(valueBox, flags, value);
        // The row takes the height of the taller of the wrapped text and value, and at least one
        // line.
        const int height = std::max({m_lineHeight, textNeeds.height(), valueNeeds.height()});
        const int top = take(height);
        m_painter.drawText(textBox.translated(0, top), flags, text);
        if (!value.isEmpty()) {
            m_painter.drawText(valueBox.translated(0, top), flags, value);
        }
    }
    // Room for height more, on a new page when this one is full; returns the room's top.
    int take(int height) {
        // Testing m_y > 0 means an empty page never starts another one, so a row taller than a
        // page is placed once rather than moved on forever.
        if (m_y > 0 && m_y + height > m_device.height()) {
            m_device.newPage();
            m_y = 0;
        }
        const int top = m_y;
        m_y += height;
        return top;
    }

  private:
    static constexpr int PLENTY = 1 << 20;

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    int m_lineHeight = 0;
    int m_y = 0;
};

// The twenty corrections as bars around the zero line, with the petrol time below each.
void drawSetupTimes(CPageWriter& page, const settings_t& record) {
    const int lh = page.lineHeight();
    // The chart reserves ten lines: eight for the bars, half a line above so the top label fits,
    // and a row of index labels below.
    const int height = lh * 8;
    const int top = page.take(height + lh * 2) + lh / 2;
    QPainter& p = page.painter();
    const int zero = top + height / 2;
    // The scale never drops below 10 %. A largest correction of 4 still draws against ±10, while
    // one of 25 draws against ±25.
    double largest = 10;
    for (double value : record.m_setupTimes) {
        largest = std::max(largest, std::fabs(value));
    }
    // The scale's labels take the left margin; the bars share the rest.
    const int scale = p.fontMetrics().horizontalAdvance(QStringLiteral("+100 % "));
    // Integer division can leave a few unused pixels at the right edge.
    const int step = (page.width() - scale) / static_cast<int>(SETUP_TIMES_COUNT);
    p.drawLine(scale, zero, page.width(), zero);
    p.drawLine(scale, top, scale, top + height);
    const int labels = Qt::AlignRight | Qt::AlignVCenter;
    const QString limit = QString::number(largest, 'g', 3);
    p.drawText(QRect(0, top - lh / 2, scale - lh / 4, lh), labels,
               QStringLiteral("+%1 %").arg(limit));
    p.drawText(QRect(0, zero - lh / 2, scale - lh / 4, lh), labels, QStringLiteral("0"));
    p.drawText(QRect(0, top + height - lh / 2, scale - lh / 4, lh), labels,
               QStringLiteral("-%1 %").arg(limit));
    for (size_t i = 0; i < SETUP_TIMES_COUNT; ++i) {
        const int x = scale + static_cast<int>(i) * step;
        // For example, with value 5, largest 10 and height 400, the bar is 5/10·200 = 100 pixels
        // above zero. Negative values get a negative bar, drawn downward from zero with height
        // |bar|.
        const int bar = static_cast<int>(record.m_setupTimes[i] / largest * (height / 2));
        p.fillRect(QRect(x + step / 4, std::min(zero, zero - bar), step / 2, std::abs(bar)),
                   QColor(40, 90, 160));
        p.drawText(QRect(x, top + height, step, lh), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(i));
    }
}

void droppedRow(CPageWriter& page, size_t dropped) {
    if (dropped > 0) {
        page.row(tr("Pominięto wcześniejsze wpisy:") + QLatin1Char(' ') + QString::number(dropped));
    }
}

// failed, and any value outside the enum, falls through to the last return.
const char* endText(journal_t::calibrationEnd_t end) {
    switch (end) {
        case journal_t::calibrationEnd_t::completed:
            return "Zakończona";
        case journal_t::calibrationEnd_t::stopped:
            return "Przerwana";
        case journal_t::calibrationEnd_t::failed:
            break;
    }
    return "Nieudana";
}

void drawCalibrations(CPageWriter& page, const journal_t::contents_t& session) {
    page.heading(tr("Autokalibracja"));
    if (session.calibrations.empty()) {
        page.row(tr("Nie wykonano w tej sesji."));
        return;
    }
    droppedRow(page, session.droppedCalibrations);
    for (const journal_t::calibrationEntry_t& entry : session.calibrations) {
        // Idle runs report the correction in force and whether AUTO came back. Driving runs report
        // whether the corrections were saved.
        const bool idle = entry.kind == journal_t::calibration_t::idle;
        page.row(timeOf(entry.at) + QStringLiteral("  ") +
                     tr(idle ? "Autokalibracja na biegu jałowym" : "Autokalibracja podczas jazdy"),
                 tr(endText(entry.end)));
        if (idle) {
            // The same words as the autocalibration page and orven-cli end with.
            autoSetupResult_t inForce;
            inForce.correctionKnown = entry.correctionKnown;
            inForce.correctionInForce = entry.mainCorrectionMs;
            page.row(qt(inForce.inForceText()), {}, 1);
            if (!entry.leftInAutomatic) {
                page.row(tr("Sterownik nie wrócił do trybu AUTO."), {}, 1);
            }
        } else {
            page.row(tr(entry.end == journal_t::calibrationEnd_t::completed
                            ? "Korekty czasów zapisane w sterowniku (wykres poniżej)."
                            : "Zapisanie korekt czasów nie powiodło się."),
                     {}, 1);
        }
    }
}

QStringList faultLines(const journal_t::errorBytes_t& bytes,
                       const CInstallationReport::errorDecoder_t& decoder) {
    // Without a decoder the bytes print as uppercase two-digit hex joined by spaces, so {0x0A,
    // 0xFF} gives "0A FF". Bytes equal to a value-initialized errorBytes_t give no line at all.
    if (!decoder) {
        QStringList hex;
        for (uint8_t byte : bytes) {
            hex << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        }
        return bytes == journal_t::errorBytes_t{} ? QStringList{} : QStringList{hex.join(' ')};
    }
    // The decoder's text is split on CR/LF runs with empty pieces dropped, the same way as on the
    // error codes page.
    return qt(decoder(bytes))
        .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
}

// A read of the error memory: its label and time, then one fault a line.
void errorsRows(CPageWriter& page, const QString& label,
                const std::optional<journal_t::errorsRead_t>& read,
                const CInstallationReport::errorDecoder_t& decoder) {
    if (!read) {
        page.row(label, {}, 1);
        page.row(tr("Nie odczytano"), {}, 2);
        return;
    }
    QStringList faults = faultLines(read->bytes, decoder);
    // An empty fault list prints as a single "no errors" line, so a read is never left without a
    // line under it.
    if (faults.isEmpty()) {
        faults << tr("Brak błędów");
    }
    page.row(label + QStringLiteral(" (") + timeOf(read->at) + QLatin1Char(')'), {}, 1);
    for (const QString& fault : faults) {
        page.row(fault, {}, 2);
    }
}

void drawErrors(CPageWriter& page, const journal_t::contents_t& session,
                const CInstallationReport::errorDecoder_t& decoder) {
    page.heading(tr("Pamięć błędów"));
    // Without clearings, only the last read is printed, and only when one exists.
    if (session.clearings.empty()) {
        page.row(tr("Błędów nie kasowano w tej sesji."));
        if (session.lastErrorsRead) {
            errorsRows(page, tr("Ostatni odczyt"), session.lastErrorsRead, decoder);
        }
        return;
    }
    droppedRow(page, session.droppedClearings);
    for (const journal_t::clearingEntry_t& entry : session.clearings) {
        page.row(timeOf(entry.at) + QStringLiteral("  ") + tr("Kasowanie błędów"));
        errorsRows(page, tr("Przed kasowaniem"), entry.before, decoder);
        errorsRows(page, tr("Po kasowaniu"), entry.after, decoder);
    }
}

std::vector<int> offInjectors(const journal_t::injectorEntry_t& entry) {
    return CInjectorMask::offInjectors(entry.mask, entry.injCount);
}

// The injectors that are or may be off after the last switch: an unconfirmed mask may or may
// not have been taken, so the masks back to the last confirmed one all count.
std::vector<int> offAtTheEnd(const std::vector<journal_t::injectorEntry_t>& entries) {
    // The entries are walked newest first and their off sets are joined until a confirmed entry,
    // which is included. For example, A (confirmed, {2}), B (unconfirmed, {3}) and C (unconfirmed,
    // {}) give {2, 3}. With no confirmed entry, every entry counts. The set sorts the result and
    // removes duplicates.
    std::set<int> off;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::vector<int> these = offInjectors(*entry);
        off.insert(these.begin(), these.end());
        if (entry->confirmed) {
            break;
        }
    }
    return {off.begin(), off.end()};
}

void drawInjectors(CPageWriter& page, const journal_t::contents_t& session) {
    page.heading(tr("Test wtryskiwaczy"));
    if (session.injectors.empty()) {
        page.row(tr("Nie wykonano w tej sesji."));
        return;
    }
    droppedRow(page, session.droppedInjectorSwitches);
    const CInjectorSafetyTexts texts;
    for (const journal_t::injectorEntry_t& entry : session.injectors) {
        const std::vector<int> off = offInjectors(entry);
        QString state = off.empty() ? tr("Wszystkie wtryskiwacze LPG włączone")
                                    : qt(texts.withNumbers(CInjectorSafetyTexts::OFF_LIST, off));
        if (!entry.confirmed) {
            state += QLatin1Char(' ') + tr("(niepotwierdzone)");
        }
        // A split of 0.25 keeps the time column narrow and leaves most of the width for the
        // injector state.
        page.row(timeOf(entry.at), state, 1, 0.25);
    }
    const std::vector<int> off = offAtTheEnd(session.injectors);
    // What the car leaves the workshop with stands out.
    if (off.empty()) {
        page.boldRow(tr("Na koniec wszystkie wtryskiwacze LPG włączone."));
    } else {
        page.boldRow(tr("Na koniec nie wszystkie wtryskiwacze LPG są włączone!"),
                     qt(texts.withNumbers(CInjectorSafetyTexts::OFF_LIST, off)));
    }
}

}  // namespace

CInstallationReport::CInstallationReport(const settings_t& record, std::string workshop,
                                         CSessionJournal::contents_t session,
                                         errorDecoder_t decoder)
    : m_record(record),
      m_workshop(std::move(workshop)),
      m_session(std::move(session)),
      m_decoder(std::move(decoder)) {
    // What another controller went through is not this one's history.
    if (m_session.serial != m_record.m_devInfo.m_serial) {
        m_session = {};
    }
}

QString CInstallationReport::fileName() const {
    QString serial = qt(m_record.m_devInfo.m_serial);
    // '/' would split the name into a folder and a file, so it becomes '_'. An empty serial falls
    // back to a fixed prefix.
    serial.replace(QLatin1Char('/'), QLatin1Char('_'));
    return (serial.isEmpty() ? QStringLiteral("ORVEN") : serial) + QLatin1Char('_') +
           QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".pdf");
}

bool CInstallationReport::writePdf(const QString& path) const {
    bool drawn = false;
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // At 300 dpi, every font metric and line height in CPageWriter is measured at that
        // resolution.
        writer.setResolution(300);
        writer.setTitle(tr("Raport montażu instalacji LPG"));
        writer.setCreator(QStringLiteral("ORVEN"));
        drawn = render(writer);
    }
    return drawn && QFile::exists(path) && QFile(path).size() > 0;
}

bool CInstallationReport::print(QPrinter& printer) const {
    if (printer.docName().isEmpty()) {
        // A document name the caller already set is kept. Otherwise the report's file name is used
        // without ".pdf".
        printer.setDocName(QFileInfo(fileName()).completeBaseName());
    }
    printer.setCreator(QStringLiteral("ORVEN"));
    return render(printer);
}

bool CInstallationReport::render(QPagedPaintDevice& device) const {
    CPageWriter page(device);
    if (!page.isActive()) {
        return false;
    }
    const devInfo_t& info = m_record.m_devInfo;
    page.title(tr("Raport montażu instalacji LPG"));
    // An empty workshop name falls back to the mount service stored in the controller.
    page.row(tr("Warsztat montujący"), qt(m_workshop.empty() ? info.m_mountService : m_workshop));
    page.row(tr("Data"), QDate::currentDate().toString(Qt::ISODate));

    page.heading(tr("Sterownik"));
    page.row(tr("Numer seryjny"), qt(info.m_serial));
    page.row(tr("Wersja"), QStringLiteral("%1.%2")
                               .arg(info.m_version >> 8)
                               .arg(info.m_version & 0xFF, 2, 10, QChar('0')));
    page.row(tr("Data produkcji"), qt(info.m_prodDate));
    page.row(tr("Czas pracy na benzynie"), hours(info.m_statistic.gas));
    page.row(tr("Czas pracy na LPG"), hours(info.m_statistic.lpg));

    page.heading(tr("Dane montażowe"));
    const auto rows = CSettingsDiff::list(m_record, true);
    const size_t mounting = 4;  // the list ends with the four mounting fields
    // These are the last four rows of the list. For each, before holds the record's value.
    for (size_t i = rows.size() - mounting; i < rows.size(); ++i) {
        page.row(qt(rows[i].field), qt(rows[i].before));
    }

    drawCalibrations(page, m_session);
    drawErrors(page, m_session, m_decoder);
    drawInjectors(page, m_session);

    page.heading(tr("Ustawienia"));
    // The loop leaves out the last SETUP_TIMES_COUNT + 4 rows: the mounting rows were printed
    // above and the corrections are drawn as a chart below. With 20 corrections and 40 rows, for
    // example, i runs from 0 to 15.
    for (size_t i = 0; i + SETUP_TIMES_COUNT + mounting < rows.size(); ++i) {
        page.row(qt(rows[i].field), qt(rows[i].before));
    }

    page.heading(tr("Korekta czasów [%]"));
    drawSetupTimes(page, m_record);
    // Once the painter is active, render reports success; the drawing calls themselves return no
    // status.
    return true;
}
