/*
 * Checks CAutoSetup's static helpers with tables of inputs and expected results, then runs it
 * against the demonstration controller. Pulse times enter as controller ticks of 0.025 ms (8 ticks
 * is 0.2 ms, 100 is 2.5 ms), and the expected values below follow that scale. The fixture shortens
 * the link waits to 2 ms and records errors through CRecordingHooks, so a full run stays quick and
 * its messages can be checked. Tests that change the current language, which is shared state, set
 * Polish back, because later checks compare Polish texts.
 */
#include "calibration/autosetup.h"

#include <gtest/gtest.h>

#include "multilang/translate.h"
#include "support/recordinghooks.h"
#include "support/scopedenv.h"

namespace {

// A sample whose channels 0..3 carry petrol ticks a (entry 2j) and b (entry 2j + 1).
diag_t sampleWith(std::array<uint16_t, 4> a, std::array<uint16_t, 4> b = {}, uint8_t pressure = 0) {
    diag_t sample{};
    for (size_t j = 0; j < a.size(); ++j) {
        sample.A(j) = a[j];
        sample.B(j) = b[j];
    }
    sample.pressure = pressure;
    return sample;
}

settings_t withSignalBits(uint8_t bits, uint32_t injCount = 4) {
    settings_t settings;
    settings.m_engineSignalBehavior = bits;
    settings.m_devInfo.m_injCount = injCount;
    return settings;
}

}  // namespace

TEST(AutoSetupTest, progressCountsAgainstEightWaitsSevenAveragingsAndFifteenSpare) {
    struct row_t {
        double k;
        int n;
        int percent;
    };
    // For n = 50 the full count is 695: half of it gives 50, a hundredth gives 1, and 800 gives
    // 115, so progress is not capped at 100. For n = 5 the full count is 335.
    const row_t rows[] = {
        {695, 50, 100}, {347.5, 50, 50}, {6.95, 50, 1}, {3.475, 50, 1},  // half rounds up
        {3.4, 50, 0},   {800, 50, 115},  {335, 5, 100}, {0, 50, 0},
    };
    for (const row_t& row : rows) {
        EXPECT_EQ(CAutoSetup::progressPercent(row.k, row.n), row.percent) << row.k << " " << row.n;
    }
}

TEST(AutoSetupTest, aThirdOfTheMiddleDifferenceRejectsTheFirstLargeOne) {
    struct row_t {
        std::vector<double> differences;
        std::vector<bool> accepted;
    };
    // Each row gives three differences and the expected acceptance of each; the mirrored negative
    // row and the reversed row show the check works with either sign and at either end.
    const row_t rows[] = {
        {{0.5, 0.05, 0.02}, {false, true, true}},
        {{0.3, 0.0, -0.2}, {true, true, true}},  // middle 0: r = 0 accepts all
        {{6.0, 2.0, 2.0}, {true, true, true}},   // deviation -8 stays inside 10
        {{-0.5, -0.05, -0.02}, {false, true, true}},
        {{0.02, 0.05, 0.5}, {true, true, false}},
    };
    for (const row_t& row : rows) {
        EXPECT_EQ(CAutoSetup::acceptDifferences(row.differences), row.accepted)
            << row.differences[0] << " " << row.differences[1] << " " << row.differences[2];
    }
}

TEST(AutoSetupTest, channelCountFollowsTheSignalBitsTwoBeforeFour) {
    // With no signal bits, every one of the 6 injectors is a channel.
    EXPECT_EQ(CAutoSetup::channelCount(withSignalBits(0, 6)), 6u);
    EXPECT_EQ(CAutoSetup::channelCount(withSignalBits(ENGINE_SIGNAL_CONTROL_TYPE1, 6)), 2u);
    EXPECT_EQ(CAutoSetup::channelCount(withSignalBits(ENGINE_SIGNAL_CONTROL_TYPE2, 6)), 1u);
    // Bits 6 give 2, the same as ENGINE_SIGNAL_CONTROL_TYPE1.
    EXPECT_EQ(CAutoSetup::channelCount(withSignalBits(6, 6)), 2u);
    // ENGINE_SIGNAL_PLUS_12V leaves the injector count as it is.
    EXPECT_EQ(CAutoSetup::channelCount(withSignalBits(ENGINE_SIGNAL_PLUS_12V, 4)), 4u);
}

TEST(AutoSetupTest, averagesCountOnlyTimesAboveTwoTenthsAndTheLongerPulse) {
    struct row_t {
        const char* name;
        std::vector<diag_t> samples;
        size_t channels;
        bool ok;
        double petrolMs;
    };
    // Traces: two channels average A_0 = 100 and A_1 = 200 ticks to 150, which is 3.75 ms. The
    // pair takes max(100, 140) and max(100, 20), mean 120, which is 3.0 ms. Over two samples, 100
    // and 120 give 110, which is 2.75 ms.
    const row_t rows[] = {
        // 0.2 ms exactly (8 ticks) is left out; 0.225 ms (9) counts, to two decimals.
        {"threshold", {sampleWith({8, 9, 0, 0})}, 4, true, 0.23},
        {"nothing counts", {sampleWith({8, 8, 7, 0})}, 4, false, 0},
        // Non-sequential injection: channel 0 only.
        {"one channel", {sampleWith({100, 200, 200, 200})}, 1, true, 2.5},
        {"two channels", {sampleWith({100, 200, 600, 600})}, 2, true, 3.75},
        // The larger of the pair's two pulses.
        {"pair", {sampleWith({100, 100, 0, 0}, {140, 20, 0, 0})}, 2, true, 3.0},
        {"over samples", {sampleWith({100, 0, 0, 0}), sampleWith({120, 0, 0, 0})}, 1, true, 2.75},
    };
    for (const row_t& row : rows) {
        double petrol = -1;
        double pressure = -1;
        EXPECT_EQ(CAutoSetup::averagesOf(row.samples, row.channels, petrol, pressure), row.ok)
            << row.name;
        if (row.ok) {
            // Petrol is compared only when the call succeeds; a failing call's outputs are not
            // checked.
            EXPECT_NEAR(petrol, row.petrolMs, 1e-9) << row.name;
        }
    }
}

TEST(AutoSetupTest, pressureIsTheMeanOverEverySample) {
    // Bytes 51 and 153: 40 kPa and 140 kPa.
    const std::vector<diag_t> samples{sampleWith({100, 0, 0, 0}, {}, 51),
                                      sampleWith({0, 0, 0, 0}, {}, 153)};
    double petrol = 0;
    double pressure = 0;
    ASSERT_TRUE(CAutoSetup::averagesOf(samples, 1, petrol, pressure));
    EXPECT_NEAR(pressure, 90, 1e-9);
    EXPECT_NEAR(petrol, 2.5, 1e-9);
}

TEST(AutoSetupTest, adviceOnlyOutsideOneToThreeMilliseconds) {
    setCurrentLanguage(LANG_PL);
    // The ends of the range, 1.0 and 3.0, give no advice.
    EXPECT_EQ(CAutoSetup::adviceFor(1.0), "");
    EXPECT_EQ(CAutoSetup::adviceFor(2.275), "");
    EXPECT_EQ(CAutoSetup::adviceFor(3.0), "");
    EXPECT_EQ(CAutoSetup::adviceFor(6.5),
              "Wyliczona poprawka: 6.500 ms jest za duża.\n"
              "Poprawki powinny być z zakresu od 1ms do 3ms.\n"
              "Należy zmienić wtryskiwacze na większe.");
    // Values are printed to three decimals. Below the range the advice is smaller injectors, above
    // it bigger ones, and far above, at 6.5, a stronger demand.
    EXPECT_EQ(CAutoSetup::adviceFor(0.975),
              "Wyliczona poprawka: 0.975 ms nie mieści się w zalecanym zakresie od 1ms do 3ms.\n"
              "Zalecana jest zmiana wtryskiwaczy na mniejsze.");
    EXPECT_EQ(CAutoSetup::adviceFor(3.025),
              "Wyliczona poprawka: 3.025 ms nie mieści się w zalecanym zakresie od 1ms do 3ms.\n"
              "Zalecana jest zmiana wtryskiwaczy na większe.");
    setCurrentLanguage(LANG_EN);
    // Only the opening of the English text is compared.
    EXPECT_EQ(CAutoSetup::adviceFor(6.5).substr(0, 34), "Calculated correction: 6.500 ms to");
    // Polish is put back for the tests that follow.
    setCurrentLanguage(LANG_PL);
}

TEST(AutoSetupTest, liveDisplayRepeatsChannelsAsTheSignalBitsSay) {
    diag_t sample = sampleWith({100, 120, 0, 0}, {110, 0, 0, 0});
    // 65531 is 65536 - 4, read here as -4 ticks, which is -0.1 ms.
    sample.inj[1].correction = 65531;  // entry 1 (B_0) wins: -4 ticks
    sample.inj[2].correction = 40;     // entry 2 (A_1): +1 ms
    {
        const auto times = CAutoSetup::displayTimes(sample, withSignalBits(0, 4));
        ASSERT_EQ(times.size(), 4u);
        // Cylinder 0 takes the longer of A_0 = 100 and B_0 = 110 ticks, so 2.75 ms; its LPG time
        // is that pulse with the winning entry's -4 ticks, 106 ticks or 2.65 ms.
        EXPECT_DOUBLE_EQ(times[0].petrolMs, 2.75);
        EXPECT_DOUBLE_EQ(times[0].lpgMs, 2.65);
        // Cylinder 1: A_1 = 120 ticks gives 3.0 ms, and entry 2's +40 ticks give 4.0 ms.
        EXPECT_DOUBLE_EQ(times[1].petrolMs, 3.0);
        EXPECT_DOUBLE_EQ(times[1].lpgMs, 4.0);
        EXPECT_DOUBLE_EQ(times[2].petrolMs, 0);
    }
    {
        // With bit value 4, every cylinder repeats channel 0.
        const auto times = CAutoSetup::displayTimes(sample, withSignalBits(4, 4));
        for (const cylinderTimes_t& t : times) {
            EXPECT_DOUBLE_EQ(t.petrolMs, 2.75);
        }
    }
    {
        // Bit value 2 with six injectors repeats channels 0 and 1 in pairs, so cylinders 4 and 5
        // match 0 and 1.
        const auto times = CAutoSetup::displayTimes(sample, withSignalBits(2, 6));
        ASSERT_EQ(times.size(), 6u);
        EXPECT_DOUBLE_EQ(times[4].petrolMs, 2.75);
        EXPECT_DOUBLE_EQ(times[5].petrolMs, 3.0);
    }
    // An injector count of zero still yields four entries.
    EXPECT_EQ(CAutoSetup::displayTimes(sample, withSignalBits(0, 0)).size(), 4u);
}

namespace {

// The demonstration controller: every operation succeeds at once, samples are simulated.
class DemoAutoSetup : public ::testing::Test {
  protected:
    void SetUp() override {
        linkTiming_t timing;
        // 2 ms waits keep a full run short.
        timing.waitStepMs = 2;
        timing.demoSwitchWaitMs = 2;
        device.setTiming(timing);
        device.setHooks(&hooks);
        // The controller is put in demonstration mode before each test; TearDown stops diagnostics
        // whether or not the test started them.
        device.enterDemo();
    }
    void TearDown() override { device.stopDiagnostics(); }

    CPrivateHome home;
    CRecordingHooks hooks;
    CLPGDevice device;
    CLPGThreadManager manager;
};

}  // namespace

TEST_F(DemoAutoSetup, theSpinStaysWithinZeroToSixAndWritesWhatItShows) {
    CAutoSetup autoSetup(device);
    struct row_t {
        double field;
        int delta;
        double shown;
    };
    // The spin's delta is subtracted: -1 steps up.
    const row_t rows[] = {
        {5.975, -1, 6.0}, {6.0, -1, 6.0}, {0.0, 1, 0.0}, {0.025, 1, 0.0}, {2.3, -1, 2.325},
    };
    // Steps are 0.025: 5.975 minus -1 step gives 6.0, 2.3 becomes 2.325, and 0.025 stepping down
    // reaches 0.0. Values already at 6.0 or 0.0 hold at the limit.
    for (const row_t& row : rows) {
        // m_mainCorr is reset for each row, so a write shows as a change from 1.0, and a step that
        // moves nothing must leave it at 1.0.
        device.settings().m_mainCorr = 1.0;
        EXPECT_EQ(autoSetup.stepMainCorrection(row.delta, row.field), row.shown) << row.field;
        const bool moved = row.shown != row.field;
        EXPECT_EQ(device.settings().m_mainCorr, moved ? row.shown : 1.0) << row.field;
    }
    EXPECT_TRUE(hooks.errors().empty());
}

TEST_F(DemoAutoSetup, aDemonstrationRunWaitsForFiveSamplesPerSwitchAndEnds) {
    devInfo_t entry;
    entry.m_injSize = "2.0";
    hooks.mountEntry = entry;  // the demonstration controller holds no mounting data
    ASSERT_TRUE(device.startDiagnostics(manager));
    CAutoSetup autoSetup(device);
    EXPECT_EQ(autoSetup.samplesAfterSwitch(), CAutoSetup::SAMPLES_AFTER_SWITCH_DEMO);
    // doWork runs to its end before returning: right after it, isRunning is false and a result is
    // set.
    autoSetup.doWork();
    const autoSetupResult_t& result = autoSetup.result();
    EXPECT_NE(result.end, autoSetupEnd_t::none);
    EXPECT_NE(result.end, autoSetupEnd_t::stopped);
    EXPECT_FALSE(result.differences.empty());
    EXPECT_FALSE(autoSetup.isRunning());
    // The injector size from the mount entry is kept in the settings after the run.
    EXPECT_EQ(device.settings().m_devInfo.m_injSize, "2.0");
    for (const std::string& error : hooks.errors()) {
        // No recorded error may contain the Polish word for switching, so no switching step
        // reported a failure.
        EXPECT_EQ(error.find("przełączyć"), std::string::npos) << error;
    }
}
