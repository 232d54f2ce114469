// One LED of the driver's switch: a round lamp, bright when on and dark when off.
#pragma once

#include <QColor>
#include <QWidget>

class CLed : public QWidget {
    Q_OBJECT

  public:
    explicit CLed(QWidget* parent = nullptr);

    // Repaints only when the state changes.
    void setOn(bool on);
    bool isOn() const { return m_on; }
    void setColour(const QColor& lit);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool m_on = false;
    QColor m_lit{0, 230, 0};
};
