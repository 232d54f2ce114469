// The texts that keep the LPG injectors in the mechanic's sight: the service page's list of the
// injectors switched off, and the status bar's note when the program switched them back on.
#pragma once

#include <string>
#include <vector>

#include "multilang/multilang.h"

class CInjectorSafetyTexts : public CMultiLangRes {
  public:
    enum : int32_t {
        OFF_LIST = 1,     // followed by the numbers of the injectors
        ON_WHEN_LEFT,     // the rule, under the list
        SWITCHED_ON,      // followed by the numbers
        NOT_SWITCHED_ON,  // followed by the numbers
        CHECK_LINK,       // the advice after a failure
        MASK_UNKNOWN,     // a button pressed while the mask cannot be read
    };

    CInjectorSafetyTexts();

    // "3, 5".
    static std::string numbers(const std::vector<int>& injectors);
    // The text of id followed by the numbers.
    std::string withNumbers(int32_t id, const std::vector<int>& injectors) const;

  protected:
    void fillTexts() override;
};
