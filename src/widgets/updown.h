// An up-down control: two small arrow buttons, one above the other, beside the field they step.
// A press reports the step as the system's up-down control does: -1 for up, +1 for down.
#pragma once

#include <QWidget>

class QToolButton;

class CUpDown : public QWidget {
    Q_OBJECT

  public:
    explicit CUpDown(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

  signals:
    void stepped(int delta);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* m_up;
    QToolButton* m_down;
};
