// Fits a text into a fixed rectangle: the largest font, from the given one down to a legible
// minimum, at which the text, wrapped at its spaces, fits; narrower letters next; breaking
// inside words only when nothing else fits. The words of five languages meet fixed faces and
// fields here.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class CTextFit {
  public:
    struct fit_t {
        QFont font;
        int flags;  // the alignment given, with the wrapping that fits
    };

    static constexpr int MINIMUM_PIXELS = 8;

    // alignment: Qt alignment flags; wrap: whether the text may take more than one line.
    static fit_t fit(const QFont& font, const QRect& area, int alignment, const QString& text,
                     bool wrap = true);
    // True when the text, drawn so, stays inside the area.
    static bool fits(const QFont& font, const QRect& area, int flags, const QString& text);

  private:
    static int pixelsOf(const QFont& font);
};
