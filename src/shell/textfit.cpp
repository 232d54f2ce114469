/*
 * Searches for the font at which a text fits a rectangle. It tries sizes from large to small and,
 * at each size, normal and then narrower stretch, measuring each try with
 * QFontMetrics::boundingRect. Nothing is cached, so every call measures again.
 */
#include "shell/textfit.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

// These are stretch percentages: 87 is tried at every size, 75 only at MINIMUM_PIXELS.
constexpr int NARROW = 87;
constexpr int NARROWEST = 75;

}  // namespace

int CTextFit::pixelsOf(const QFont& font) {
    // A font set in points has pixelSize -1; QFontInfo then gives the pixel size that the font
    // actually resolves to.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

bool CTextFit::fits(const QFont& font, const QRect& area, int flags, const QString& text) {
    const QRect needed = QFontMetrics(font).boundingRect(area, flags, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
}

CTextFit::fit_t CTextFit::fit(const QFont& font, const QRect& area, int alignment,
                              const QString& text, bool wrap) {
    // The search never starts below the minimum; for example, a 6-pixel font starts at 8.
    const int largest = std::max(MINIMUM_PIXELS, pixelsOf(font));
    const int wordWrap = alignment | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    QFont candidate = font;
    // A slightly narrower letter reads better than a smaller one; the narrowest only at the
    // smallest size.
    for (int pixels = largest; pixels >= MINIMUM_PIXELS; --pixels) {
        candidate.setPixelSize(pixels);
        for (int stretch : {100, NARROW, NARROWEST}) {
            if (stretch == NARROWEST && pixels > MINIMUM_PIXELS) {
                continue;
            }
            candidate.setStretch(stretch);
            if (fits(candidate, area, wordWrap, text)) {
                return {candidate, wordWrap};
            }
        }
    }
    // The second pass breaks inside words, at stretch 87, from the largest size down to 9 pixels.
    // Size 8 is left to the fallback below.
    candidate.setStretch(NARROW);
    const int anywhere = alignment | (wrap ? Qt::TextWrapAnywhere : Qt::TextSingleLine);
    for (int pixels = largest; pixels > MINIMUM_PIXELS; --pixels) {
        candidate.setPixelSize(pixels);
        if (fits(candidate, area, anywhere, text)) {
            return {candidate, anywhere};
        }
    }
    // When even broken text does not fit, the result is the minimum size at stretch 87, and the
    // text may overflow the area.
    candidate.setPixelSize(MINIMUM_PIXELS);
    return {candidate, anywhere};
}
