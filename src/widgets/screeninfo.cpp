/*
 * Holds the program's screen model and the rules that shrink design-space lengths, font heights
 * and colours to what the real screen can show. One instance is kept in a function-local optional.
 * instance() fills it from the primary screen on first use unless setInstance ran first. scaleX,
 * scaleY and scaleFont pass values through unchanged when scales() is false. Colours are mapped by
 * depth to black and white, the 16 VGA colours or a 6 x 6 x 6 cube, and logicalFont turns a
 * Windows-style signed height into a pixel-sized QFont.
 */
#include "widgets/screeninfo.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "data/units.h"

namespace {

// Created on the first call and kept for the rest of the program; setInstance assigns into this
// same object, so a reference got earlier from instance() sees the new values.
std::optional<CScreenInfo>& theInstance() {
    static std::optional<CScreenInfo> info;
    return info;
}

// The 16 colours every VGA-class display shows.
constexpr std::array<QRgb, 16> VGA_COLOURS{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

// Squared RGB distance; comparing squares picks the same nearest colour without a square root.
int distance(const QColor& a, QRgb b) {
    const int dr = a.red() - qRed(b);
    const int dg = a.green() - qGreen(b);
    const int db = a.blue() - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

QColor nearestVga(const QColor& c) {
    // min_element keeps the first of equal distances, so a tie goes to the earlier palette entry.
    const auto best = std::min_element(VGA_COLOURS.begin(), VGA_COLOURS.end(), [&](QRgb a, QRgb b) {
        return distance(c, a) < distance(c, b);
    });
    return QColor(*best);
}

// The 6 x 6 x 6 colour cube of 8-bit palettes.
int cubeLevel(int component) {
    // Integer division snaps to the nearest multiple of 51 (0, 51 ... 255): 200 gives 225 / 51 =
    // 4, so 204.
    return (component + 25) / 51 * 51;
}

}  // namespace

// Sizes are clamped, so a 1280-wide screen is stored as 1024 and does not scale, and a 640-wide
// one is stored as 800.
CScreenInfo::CScreenInfo(int width, int height, int depth)
    : m_width(std::clamp(width, MIN_WIDTH, DESIGN_WIDTH)),
      m_height(std::clamp(height, MIN_HEIGHT, DESIGN_HEIGHT)),
      m_depth(depth) {}

CScreenInfo CScreenInfo::fromPrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        // With no screen, the design size and the default depth of 24 are used, so nothing is
        // scaled or recoloured.
        return CScreenInfo(DESIGN_WIDTH, DESIGN_HEIGHT);
    }
    const QRect area = screen->availableGeometry();
    return CScreenInfo(area.width(), area.height(), screen->depth());
}

const CScreenInfo& CScreenInfo::instance() {
    auto& info = theInstance();
    if (!info) {
        info = fromPrimaryScreen();
    }
    return *info;
}

void CScreenInfo::setInstance(const CScreenInfo& info) {
    theInstance() = info;
}

int CScreenInfo::scaleLength(int v, int actual, int design) const {
    if (!scales()) {
        return v;
    }
    // Example at width 800: 100 * 800 / 1024 = 78.125, which rounds to 78.
    const int r = static_cast<int>(roundHalfAway(static_cast<double>(v) * actual / design));
    // A result larger in magnitude than the input is refused, and v is returned instead.
    return std::abs(r) > std::abs(v) ? v : r;
}

int CScreenInfo::scaleX(int v) const {
    return scaleLength(v, m_width, DESIGN_WIDTH);
}

int CScreenInfo::scaleY(int v) const {
    return scaleLength(v, m_height, DESIGN_HEIGHT);
}

int CScreenInfo::scaleFont(int h) const {
    if (!scales()) {
        return h;
    }
    // Example for h = -11 at height 570: -11 * 570 / 746 = -8.40, rounded to -8, already even, and
    // max(-11, -8) keeps -8.
    int r = static_cast<int>(roundHalfAway(static_cast<double>(h) * m_height / DESIGN_HEIGHT));
    // For a negative odd r this step goes away from zero: at height 746, -11 becomes -12, and the
    // clamp below returns -11.
    if (r % 2 != 0) {
        r -= 1;
    }
    return h < 0 ? std::max(h, r) : std::min(h, r);
}

QColor CScreenInfo::nearestColor(const QColor& c) const {
    // 15 or more bits show any colour, 2 to 4 bits get the VGA set, and 5 to 14 bits get the
    // colour cube below.
    if (m_depth >= 15) {
        return c;
    }
    if (m_depth <= 1) {
        return qGray(c.rgb()) < 128 ? QColor(Qt::black) : QColor(Qt::white);
    }
    if (m_depth <= 4) {
        return nearestVga(c);
    }
    return QColor(cubeLevel(c.red()), cubeLevel(c.green()), cubeLevel(c.blue()));
}

QString CScreenInfo::fontName() {
    // Fixed-width digits keep a changing value from jittering sideways; the face comes with
    // fonts-dejavu-core.
    return QStringLiteral("DejaVu Sans Mono");
}

QString CScreenInfo::sansFontName() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont CScreenInfo::logicalFont(const QString& face, int height, int weight) {
    QFont font(face);
    font.setStyleHint(face == fontName() ? QFont::Monospace : QFont::SansSerif);
    font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    // A height of zero leaves the face's default size.
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // A positive height is the cell height (ascent plus descent): find the character size
        // that gives it.
        font.setPixelSize(height);
        // The cell height is measured at the trial size, and the size is scaled by height / cell:
        // height 16 with a cell of 19 gives 256 / 19 = 13.47, so 13.
        const qreal cell = QFontMetricsF(font).height();
        if (cell > 0) {
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * height / cell))));
        }
    }
    return font;
}

void CScreenInfo::centreOnScreen(QWidget& window) {
    // The window is sized before centring, so the rectangle moved is the final one; with no
    // primary screen it is only resized.
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = window.geometry();
        area.moveCenter(screen->availableGeometry().center());
        window.setGeometry(area);
    }
}
