// The waiting window: caption "ORVEN", one line of text and a looping busy indicator, shown
// around long controller exchanges that run on the window thread. The creator destroys it when
// the work is done.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class CWaitDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CWaitDlg(const QString& text, QWidget* parent = nullptr);

    // Centres the window on the screen, makes it visible and lets it paint at once.
    void showWait();

    QString text() const;
    void setText(const QString& text);
    bool isAnimating() const;

  private:
    QLabel* m_text;
    QProgressBar* m_busy;
};
