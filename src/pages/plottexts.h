// The plots page's own texts: its title, controls, chart titles and series names.
#pragma once

#include "multilang/multilang.h"

// Text identifiers 1 to 18, each registered once by fillTexts; they must stay distinct, and their
// numeric order differs from the order of registration.
class CPlotTexts : public CMultiLangRes {
  public:
    static constexpr int TITLE = 1;
    static constexpr int PAUSE = 2;
    static constexpr int RESUME = 3;
    static constexpr int CURSOR_HINT = 4;
    // These chart titles are numbered 5 to 9, while CPlotsView::chart_t numbers the same names 0
    // to 4, so a chart index is not a text id.
    static constexpr int ENGINE_SPEED = 5;
    static constexpr int INJECTION = 6;
    static constexpr int PRESSURES = 7;
    static constexpr int LAMBDA = 8;
    static constexpr int TEMPERATURES = 9;
    static constexpr int PETROL = 10;
    static constexpr int LPG = 11;
    static constexpr int PRESSURE = 12;
    static constexpr int VACUUM = 13;
    static constexpr int REDUCER = 14;
    static constexpr int LPG_TEMPERATURE = 15;
    static constexpr int TIME = 16;
    static constexpr int RPM_UNIT = 17;
    static constexpr int TIME_MINUTES = 18;

    CPlotTexts();

  protected:
    void fillTexts() override;
};
