// Records the regions a widget is asked to paint, so that window tests can tell what was
// repainted after a change.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

class CPaintSpy : public QObject {
  public:
    explicit CPaintSpy(QWidget& target) : m_target(target) { target.installEventFilter(this); }
    ~CPaintSpy() override { m_target.removeEventFilter(this); }
    CPaintSpy(const CPaintSpy&) = delete;
    CPaintSpy& operator=(const CPaintSpy&) = delete;

    // Lets pending repaints happen, then forgets them.
    void settle() {
        flush();
        m_count = 0;
        m_region = QRegion();
    }
    // Lets pending repaints happen.
    void flush() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    int count() const { return m_count; }
    const QRegion& region() const { return m_region; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_target && event->type() == QEvent::Paint) {
            ++m_count;
            m_region |= static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

  private:
    QWidget& m_target;
    int m_count = 0;
    QRegion m_region;
};
