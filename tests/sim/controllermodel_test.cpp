/*
 * Tests of the simulated controller: each case changes its state through update, then checks what
 * nextSample, state, identityBlock and the EEPROM calls give back. They cover the LPG correction
 * per injector, automatic fuel choice by reducer temperature, the lambda reading that varies
 * between samples, EEPROM addresses that wrap, and the enciphered serial in the identity block.
 */
#include "sim/controllermodel.h"

#include <gtest/gtest.h>

#include "link/cipher.h"

namespace {

class ControllerModelTest : public ::testing::Test {
  protected:
    // Wraps model.update so that each test changes the state in one lambda and later samples see
    // the change.
    void setState(const std::function<void(controllerState_t&)>& change) { model.update(change); }

    CControllerModel model;
};

TEST_F(ControllerModelTest, lpgCorrectionIsMainCorrectionPlusSetupTimesPercentage) {
    setState([](controllerState_t& s) {
        s.fuelMode = controllerState_t::MODE_LPG;
        s.setupTable[3] = 110;  // +10 % for 3 to 4 ms
        s.injectorMask = 0x0D;  // injector 2 switched off
    });
    const diag_t sample = model.nextSample();
    // Channel 0: 121 ticks (3.025 ms): 40 + round(12.1) = 52.
    EXPECT_EQ(sample.A(0), 121);
    EXPECT_EQ(sample.inj[0].correction, 52);
    EXPECT_EQ(sample.inj[1].correction, 52);
    EXPECT_EQ(sample.inj[2].correction, 0);  // its injector is off
    // correctionFor, given band 3 and 121 ticks, returns the same 52 as the sample, so both go
    // through one computation.
    EXPECT_EQ(model.state().correctionFor(3, 121), 52);

    // A correction below zero goes out as 65535 + value.
    setState([](controllerState_t& s) {
        // With the main correction at zero only the setup term is left: 121 ticks × (50 − 100) % =
        // −60.5.
        s.settings[5] = 0;
        s.setupTable[3] = 50;
    });
    EXPECT_EQ(model.nextSample().inj[0].correction, 65535 - 61);  // round(-60.5) = -61

    setState([](controllerState_t& s) { s.fuelMode = controllerState_t::MODE_PETROL; });
    EXPECT_EQ(model.nextSample().inj[0].correction, 0);
}

TEST_F(ControllerModelTest, automaticRunsOnLpgOnlyOnceTheReducerIsWarm) {
    setState([](controllerState_t& s) { s.reducerTempr = 171; });  // 20 °C, below 35 °C
    model.selectFuel(CMD_WORK_AUTO);
    EXPECT_EQ(model.state().fuelMode, controllerState_t::MODE_PETROL);
    EXPECT_EQ(model.nextSample().status, controllerState_t::SELECT_AUTO);

    // The idle engine reports the reducer at 70 °C from now on.
    setState([](controllerState_t& s) { s.reducerTempr = 61; });
    const diag_t sample = model.nextSample();
    EXPECT_EQ(sample.mode, controllerState_t::MODE_LPG);
    EXPECT_EQ(sample.status, controllerState_t::SELECT_AUTO);

    model.selectFuel(CMD_WORK_GAS);
    EXPECT_EQ(model.nextSample().mode, controllerState_t::MODE_PETROL);
}

// Two consecutive samples of an unchanged state must differ in lambda but match in period and
// channel 3's time.
TEST_F(ControllerModelTest, lambdaSwingsBetweenSamplesEverythingElseStays) {
    const diag_t first = model.nextSample();
    const diag_t second = model.nextSample();
    EXPECT_NE(first.lambda, second.lambda);
    EXPECT_EQ(first.period, second.period);
    EXPECT_EQ(first.A(3), second.A(3));
}

TEST_F(ControllerModelTest, eepromAddressesWrapAtItsSize) {
    // The block starts with a two-byte address word; data follows from index 2.
    std::vector<uint8_t> block(EEPROM_BLOCK_LENGTH);
    setWord(block.data(), controllerState_t::EEPROM_SIZE - 8);
    for (size_t i = 2; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(i);
    }
    model.writeEeprom(block.data());
    const auto state = model.state();
    // Data index k lands at (EEPROM_SIZE − 8 + k) modulo the size: byte 9 (k = 7) reaches the last
    // cell and byte 10 (k = 8) wraps to cell 0.
    EXPECT_EQ(state.eeprom[controllerState_t::EEPROM_SIZE - 1], 9);
    EXPECT_EQ(state.eeprom[0], 10);
    // Reading from the same address returns the whole block, address word included.
    EXPECT_EQ(model.eepromBlock(static_cast<uint16_t>(controllerState_t::EEPROM_SIZE - 8)), block);
}

TEST_F(ControllerModelTest, serialIsEncipheredWithTheModelsKeyAndCutAt16Bytes) {
    setState([](controllerState_t& s) { s.serial = "ABCDEFGHIJKLMNOPQRS"; });
    // A model made with another key must produce a different identity block for the same serial.
    CControllerModel other("another key string of 32 chars!!");
    other.update([](controllerState_t& s) { s.serial = "ABCDEFGHIJKLMNOPQRS"; });
    const auto block = model.identityBlock();
    CCipher::block_t serial{};
    // The enciphered serial sits at offset 6 of the identity block; only the first 16 of its 19
    // characters come back when deciphered with DEFAULT_SERIAL_KEY.
    std::copy_n(block.begin() + 6, serial.size(), serial.begin());
    const auto plain = CCipher(DEFAULT_SERIAL_KEY).decipher(serial);
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "ABCDEFGHIJKLMNOP");
    EXPECT_NE(other.identityBlock(), block);
}

}  // namespace
