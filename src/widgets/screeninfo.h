// The screen model: every window is laid out for 1024 x 746 pixels and scaled down to the usable
// screen. One instance serves the whole program; it is filled once at start from the primary
// screen, or set explicitly (tests, other screens).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

class CScreenInfo {
  public:
    static constexpr int DESIGN_WIDTH = 1024;
    static constexpr int DESIGN_HEIGHT = 746;
    static constexpr int MIN_WIDTH = 800;
    static constexpr int MIN_HEIGHT = 570;

    // Width and height of the usable screen, limited to 800..1024 and 570..746; depth in bits
    // per pixel decides which colours the screen can show.
    CScreenInfo(int width, int height, int depth = 24);

    // The available geometry of the primary screen (design size when there is no screen).
    static CScreenInfo fromPrimaryScreen();

    // The program's instance: the one set last, else the primary screen's, filled on first use.
    static const CScreenInfo& instance();
    static void setInstance(const CScreenInfo& info);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }
    // Scaling applies only when the screen is narrower than the design.
    bool scales() const { return m_width < DESIGN_WIDTH; }

    int scaleX(int v) const;
    int scaleY(int v) const;
    // Windows-style logical font height (negative: character height, positive: cell height).
    // The result is even and never of a larger magnitude than h.
    int scaleFont(int h) const;
    QColor nearestColor(const QColor& c) const;

    // The face of the value displays, and the face that stands in for "MS Sans Serif".
    static QString fontName();
    static QString sansFontName();
    // A font of a face at a Windows logical height, already scaled by the caller.
    static QFont logicalFont(const QString& face, int height, int weight);
    // Sizes a window to its contents and centres it on the primary screen's work area (before
    // its first showing the frame is unknown, so the window's own area is centred).
    static void centreOnScreen(QWidget& window);

  private:
    int scaleLength(int v, int actual, int design) const;

    int m_width;
    int m_height;
    int m_depth;
};
