// The LED bar of the driver's switch: four CLeds stacked from "1/1" at the top down to "1/4",
// each with its white label, on a grey ground.
#pragma once

#include <array>

#include "widgets/compctrl.h"
#include "widgets/led.h"

class CConsole : public CCompCtrl {
    Q_OBJECT

  public:
    static constexpr int LED_COUNT = 4;

    explicit CConsole(QWidget* owner = nullptr);

    // LED i - 1 belongs to the i-th quarter: 0 is "1/4" at the bottom, 3 is "1/1" at the top.
    CLed& led(int index) const { return *m_leds.at(static_cast<size_t>(index)); }
    void setLeds(const std::array<bool, LED_COUNT>& on);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The row of LED i - 1, counted from the top.
    QRect rowRect(int index) const;

    std::array<CLed*, LED_COUNT> m_leds{};
};
