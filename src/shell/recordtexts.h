// Texts of recording and replay: the recording bar, the replay controls and their messages.
#pragma once

#include "multilang/multilang.h"

// These are the ids of the recording texts, which are looked up through the base class. Each id
// from 1 to 19 gets its Polish text once, in fillTexts.
class CRecordTexts : public CMultiLangRes {
  public:
    static constexpr int RECORD = 1;
    static constexpr int RECORD_TIP = 2;
    static constexpr int RECORDING = 3;
    static constexpr int STOPPED = 4;
    static constexpr int KEPT_IN = 5;
    static constexpr int CANNOT_START = 6;
    static constexpr int PLAY = 7;
    static constexpr int PAUSE = 8;
    static constexpr int SPEED_TIP = 9;
    static constexpr int JUMP_TIP = 10;
    static constexpr int REPLAY = 11;
    static constexpr int CANNOT_READ = 12;
    static constexpr int OPEN_RECORDING = 13;
    static constexpr int FILE_FILTER = 14;
    // The order of the ids need not follow fillTexts. NOT_IN_REPLAY is 15 but is added after
    // PLOTS_TIP, which is 17.
    static constexpr int NOT_IN_REPLAY = 15;
    static constexpr int PLOTS = 16;
    static constexpr int PLOTS_TIP = 17;
    static constexpr int SAVED_IN = 18;
    static constexpr int PLAYING = 19;

    CRecordTexts();

  protected:
    // Runs from the constructor and registers every id above.
    void fillTexts() override;
};
