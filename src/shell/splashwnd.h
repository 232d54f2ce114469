// The window shown while the controller is searched at start-up: caption "ORVEN", no frame
// buttons, a text above the program's picture, centred on the screen.
#pragma once

#include <QWidget>

class QLabel;

class CSplashWnd : public QWidget {
    Q_OBJECT

  public:
    explicit CSplashWnd(const QString& text, QWidget* parent = nullptr);

    // Centres the window, shows it and lets it paint at once.
    void showSplash();
    QString text() const;

  private:
    QLabel* m_text;
};
