/*
 * Draws the map's data panel from a copy of the confidence data that setConfidence stores before
 * it asks for a repaint. The panel shows a bold heading, a red or green headline, the sample
 * counts per fuel, a column header, one row per injection-time band and, at the bottom, the legend
 * for bands whose correction was taken over from a neighbour. paintEvent draws the strings that
 * headline() and row() return, so both give exactly what is on screen.
 */
#include "pages/mapconfidenceview.h"

#include <QPainter>
#include <algorithm>

#include "calibration/mapcreate.h"

namespace {

// Inner distance in pixels between the frame and the text, used at the top, on both sides and
// under the legend.
constexpr int MARGIN = 6;
// Column starts as shares of the panel's width: time, correction, bins, samples.
constexpr double COLUMNS[] = {0.0, 0.25, 0.55, 0.76};

}  // namespace

// The confidence data lives on the heap because the header only forward-declares its type; a
// default-constructed value is drawn until setConfidence is called.
CMapConfidenceView::CMapConfidenceView(QWidget* parent, const CScreenInfo& screen)
    : QWidget(parent),
      m_screen(screen),
      m_confidence(std::make_unique<mapConfidence_t>()),
      m_font(CScreenInfo::logicalFont(CScreenInfo::sansFontName(), screen.scaleFont(-11), 400)) {}

// Defaulted here, where mapConfidence_t is complete, so that the unique_ptr can delete it.
CMapConfidenceView::~CMapConfidenceView() = default;

QString CMapConfidenceView::text(CMapConfidenceTexts::textId_t id) const {
    return QString::fromStdString(m_texts.text(id));
}

// Assigns into the owned object instead of replacing it, then schedules a repaint; the two counts
// are shown exactly as given.
void CMapConfidenceView::setConfidence(const mapConfidence_t& confidence, int petrolValues,
                                       int lpgValues) {
    *m_confidence = confidence;
    m_petrolValues = petrolValues;
    m_lpgValues = lpgValues;
    update();
}

QString CMapConfidenceView::headline() const {
    // No usable bin at all outranks the thin flag, so an empty map reads as having no data, not as
    // having too little.
    if (m_confidence->usableBins == 0) {
        return text(CMapConfidenceTexts::EMPTY);
    }
    return text(m_confidence->thin ? CMapConfidenceTexts::THIN : CMapConfidenceTexts::ENOUGH);
}

QStringList CMapConfidenceView::row(int slot) const {
    // at() throws for a slot outside the bands, so callers must keep to 0 through SLOT_COUNT - 1.
    const slotConfidence_t& band = m_confidence->bands.at(static_cast<size_t>(slot));
    // Slot s reads "s-(s+1)", except the last slot, which is open-ended: with eight slots, slot 3
    // reads "3-4" and slot 7 reads "7+".
    const QString range = slot + 1 < CInjectionMap::SLOT_COUNT
                              ? QStringLiteral("%1-%2").arg(slot).arg(slot + 1)
                              : QStringLiteral("%1+").arg(slot);
    // Only positive corrections get an explicit plus, so 5 reads "+5", 0 reads "0" and -3 reads
    // "-3".
    QString correction = band.correction > 0 ? QStringLiteral("+%1").arg(band.correction)
                                             : QString::number(band.correction);
    if (band.extrapolated) {
        correction += QStringLiteral(" ~");
    }
    return {range, correction, QString::number(band.bins), QString::number(band.samples)};
}

void CMapConfidenceView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), m_screen.nearestColor(QColor(192, 192, 192)));
    painter.setPen(m_screen.nearestColor(QColor(128, 128, 128)));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(m_font);
    const int line = painter.fontMetrics().height();
    const int width = this->width() - 2 * MARGIN;
    int y = MARGIN;
    // The lambda captures y by reference, so each call draws at the line the painting has reached.
    const auto textAt = [&](int x, int w, const QString& s, int flags = Qt::AlignLeft) {
        painter.drawText(QRect(x, y, w, line), flags | Qt::AlignVCenter, s);
    };

    QFont bold = m_font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(m_screen.nearestColor(QColor(0, 0, 0)));
    textAt(MARGIN, width, text(CMapConfidenceTexts::HEADING));
    y += line;
    // Same choice as headline(): red for thin or empty, green otherwise.
    const bool thin = m_confidence->thin || m_confidence->usableBins == 0;
    painter.setPen(m_screen.nearestColor(thin ? QColor(160, 0, 0) : QColor(0, 100, 0)));
    textAt(MARGIN, width, headline());
    y += line;
    painter.setFont(m_font);
    painter.setPen(m_screen.nearestColor(QColor(0, 0, 0)));
    textAt(MARGIN, width,
           text(CMapConfidenceTexts::GATHERED) +
               QStringLiteral(" %1 / %2").arg(m_petrolValues).arg(m_lpgValues));
    // An extra third of a line separates the counts from the table.
    y += line + line / 3;

    const QStringList heads = {
        text(CMapConfidenceTexts::TIME_COLUMN), text(CMapConfidenceTexts::CORRECTION_COLUMN),
        text(CMapConfidenceTexts::BINS_COLUMN), text(CMapConfidenceTexts::SAMPLES_COLUMN)};
    const auto columns = [&](const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c) {
            // Each cell ends 2 pixels before the next column's start, the last one at the right
            // margin; on a 306-pixel panel the inner width is 294, so the correction column starts
            // at 6 + 73 = 79.
            const int x = MARGIN + static_cast<int>(COLUMNS[c] * width);
            const int next = c + 1 < cells.size()
                                 ? MARGIN + static_cast<int>(COLUMNS[c + 1] * width)
                                 : MARGIN + width;
            textAt(x, next - x - 2, cells[c]);
        }
    };
    painter.setFont(bold);
    columns(heads);
    y += line;
    painter.setFont(m_font);
    // The rows share what is left above the legend.
    const int rowHeight =
        std::min(line, (height() - y - line - MARGIN) / CInjectionMap::SLOT_COUNT);
    const int saved = line;
    for (int slot = 0; slot < CInjectionMap::SLOT_COUNT; ++slot) {
        const slotConfidence_t& band = m_confidence->bands.at(static_cast<size_t>(slot));
        QColor c(0, 0, 0);
        // Extrapolated is checked first, so a band with no bins but a borrowed correction shows
        // brown, not grey.
        if (band.extrapolated) {
            c = QColor(120, 80, 0);
        } else if (band.bins == 0) {
            c = QColor(96, 96, 96);
        }
        painter.setPen(m_screen.nearestColor(c));
        columns(row(slot));
        y += rowHeight;
    }
    // The legend sits at the bottom edge, or straight under the last row if the rows reached
    // further down.
    y = std::max(y, height() - saved - MARGIN);
    painter.setPen(m_screen.nearestColor(QColor(120, 80, 0)));
    textAt(MARGIN, width, text(CMapConfidenceTexts::EXTRAPOLATED));
}
