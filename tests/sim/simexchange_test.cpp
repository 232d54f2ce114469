// Every exchange of the program against the simulated controller, over a real pseudo-terminal
// with the program's own port and exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "link/cipher.h"
#include "simlinkfixture.h"

namespace {

using answerCheck_t = std::function<void(const frameBuffer_t& answer, uint8_t length,
                                         const controllerState_t& after)>;

// One row of the exchange table: the rule sent, its argument for COMMAND requests or payload for
// data requests, an optional step that changes the controller before the request, and a check on
// the answer, its length and the controller state afterwards.
struct exchangeCase_t {
    std::string name;
    exchangeRule_t rule;
    uint16_t argument = 0;
    std::vector<uint8_t> payload;  // host order; empty for a COMMAND request
    // Left empty when the factory state is enough; the test calls it only if set.
    std::function<void(controllerState_t&)> prepare;
    answerCheck_t check;
};

// Test names and failure messages show the case by its name.
void PrintTo(const exchangeCase_t& c, std::ostream* os) {
    *os << c.name;
}

// A COMMAND answer reporting success: CMD_DONE first, the answer word at offset 2, and a status
// word of 0 at offset 4, so no status bit is set.
void expectDone(const frameBuffer_t& answer, uint16_t answerWord) {
    EXPECT_EQ(answer[0], CMD_DONE);
    EXPECT_EQ(getWord(&answer[2]), answerWord);
    EXPECT_EQ(getWord(&answer[4]), 0);
}

// Copies the half-open range from..to of the answer; the caller keeps to within the frame.
std::vector<uint8_t> bytes(const frameBuffer_t& answer, size_t from, size_t to) {
    return {answer.begin() + static_cast<long>(from), answer.begin() + static_cast<long>(to)};
}

// The first word is 3000 and each later byte i holds i * 3 truncated to 8 bits; it is built afresh
// wherever needed and compared by value.
std::vector<uint8_t> settingsPayload() {
    std::vector<uint8_t> p(SETTINGS_LENGTH);
    setWord(p.data(), 3000);  // 1600 rpm
    for (size_t i = 2; i < p.size(); ++i) {
        p[i] = static_cast<uint8_t>(i * 3);
    }
    return p;
}

// Text goes at offsets 2, 26 and 32, the same offsets the readMountData row reads; memcpy copies
// no terminator, so the zero-filled vector supplies it.
std::vector<uint8_t> mountPayload() {
    std::vector<uint8_t> p(MOUNT_DATA_LENGTH);
    setWord(p.data(), 640);
    std::memcpy(&p[2], "Serwis Nowak", 12);
    std::memcpy(&p[26], "3.0", 3);
    std::memcpy(&p[32], "1995", 4);
    return p;
}

// The first word is the target address 0x0010 and byte i holds 0xA0 + i; the writeEeprom row
// expects the remaining bytes at EEPROM addresses 0x10 to 0x1F.
std::vector<uint8_t> eepromPayload() {
    std::vector<uint8_t> p(EEPROM_BLOCK_LENGTH);
    setWord(p.data(), 0x0010);
    for (size_t i = 2; i < p.size(); ++i) {
        p[i] = static_cast<uint8_t>(0xA0 + i);
    }
    return p;
}

std::vector<exchangeCase_t> exchangeCases() {
    namespace x = exchanges;
    return {
        {"presence",
         x::PRESENCE,
         0,
         {},
         {},
         [](const auto& a, uint8_t, const auto&) { expectDone(a, 85); }},
        {"readDevInfo",
         x::READ_DEVINFO,
         0,
         {},
         {},
         [](const auto& a, uint8_t length, const auto&) {
             EXPECT_EQ(length, DEVINFO_LENGTH);
             EXPECT_EQ(getWord(&a[0]), 780);
             EXPECT_EQ(getWord(&a[2]), 0x0103);
             EXPECT_EQ(a[4], 4);
             // The serial sits enciphered as one cipher block from offset 6 and must decipher with
             // DEFAULT_SERIAL_KEY to a NUL-terminated default serial.
             CCipher::block_t serial{};
             std::copy_n(a.begin() + 6, serial.size(), serial.begin());
             const auto plain = CCipher(DEFAULT_SERIAL_KEY).decipher(serial);
             EXPECT_STREQ(reinterpret_cast<const char*>(plain.data()), "SIM000001");
         }},
        {"readFlags",
         x::READ_FLAGS,
         0,
         {},
         {},
         [](const auto& a, uint8_t length, const auto&) {
             EXPECT_EQ(length, FLAGS_LENGTH);
             EXPECT_EQ(getDword(&a[0]), 3u);
             EXPECT_EQ(getDword(&a[4]), 0u);
             EXPECT_EQ(getDword(&a[8]), 40000u);
         }},
        {"readMountData",
         x::READ_MOUNT_DATA,
         0,
         {},
         {},
         [](const auto& a, uint8_t length, const auto&) {
             EXPECT_EQ(length, MOUNT_DATA_LENGTH);
             EXPECT_EQ(getWord(&a[0]), 5552);
             EXPECT_STREQ(reinterpret_cast<const char*>(&a[2]), "Warsztat Gazowy Test");
             EXPECT_STREQ(reinterpret_cast<const char*>(&a[26]), "2.0");
             EXPECT_STREQ(reinterpret_cast<const char*>(&a[32]), "1598");
         }},
        {"writeMountData",
         x::WRITE_MOUNT_DATA,
         0,
         mountPayload(),
         {},
         [](const auto& a, uint8_t, const auto& after) {
             expectDone(a, 0);
             EXPECT_EQ(std::vector<uint8_t>(after.mountData.begin(), after.mountData.end()),
                       mountPayload());
         }},
        {"readStatistic",
         x::READ_STATISTIC,
         0,
         {},
         {},
         [](const auto& a, uint8_t length, const auto&) {
             EXPECT_EQ(length, STATISTIC_LENGTH);
             EXPECT_EQ(getDword(&a[0]), 1330u);
             EXPECT_EQ(getDword(&a[4]), 46145u);
         }},
        {"readSettings",
         x::READ_SETTINGS,
         0,
         {},
         {},
         [](const auto& a, uint8_t length, const auto&) {
             EXPECT_EQ(length, SETTINGS_LENGTH);
             EXPECT_EQ(getWord(&a[0]), 4000);
             const std::vector<uint8_t> factory{1, 132, 60,  40,  112, 10, 71, 8, 1,
                                                0, 72,  160, 128, 36,  77, 0,  7, 1};
             EXPECT_EQ(bytes(a, 2, 20), factory);
         }},
        {"writeSettings",
         x::WRITE_SETTINGS,
         0,
         settingsPayload(),
         {},
         [](const auto& a, uint8_t, const auto& after) {
             expectDone(a, 0);
             EXPECT_EQ(std::vector<uint8_t>(after.settings.begin(), after.settings.end()),
                       settingsPayload());
         }},
        {"readSetupTimes",
         x::READ_SETUP_TIMES,
         0,
         {},
         [](auto& s) { s.setupTable[7] = 93; },
         [](const auto& a, uint8_t length, const auto&) {
             // Only byte 7 is changed beforehand, so 93 there and 100 on either side show the
             // answer is read from live state.
             EXPECT_EQ(length, TABLE_LENGTH);
             EXPECT_EQ(a[0], 100);
             EXPECT_EQ(a[7], 93);
             EXPECT_EQ(a[19], 100);
         }},
        {"writeSetupTimes",
         x::WRITE_SETUP_TIMES,
         0,
         std::vector<uint8_t>(TABLE_LENGTH, 112),
         {},
         [](const auto& a, uint8_t, const auto& after) {
             expectDone(a, 0);
             EXPECT_TRUE(std::all_of(after.setupTable.begin(), after.setupTable.end(),
                                     [](uint8_t b) { return b == 112; }));
         }},
        {"workLpg",
         x::WORK_LPG,
         0,
         {},
         {},
         [](const auto& a, uint8_t, const auto& after) {
             expectDone(a, 0);
             EXPECT_EQ(after.fuelMode, controllerState_t::MODE_LPG);
         }},
        {"workGas",
         x::WORK_GAS,
         0,
         {},
         [](auto& s) { s.fuelMode = controllerState_t::MODE_LPG; },
         [](const auto& a, uint8_t, const auto& after) {
             // The row starts from LPG so the switch back to petrol can be seen.
             expectDone(a, 0);
             EXPECT_EQ(after.fuelMode, controllerState_t::MODE_PETROL);
         }},
        {"workAuto",
         x::WORK_AUTO,
         0,
         {},
         {},
         [](const auto& a, uint8_t, const auto& after) {
             expectDone(a, 0);
             EXPECT_EQ(after.selection, controllerState_t::SELECT_AUTO);
             EXPECT_EQ(after.fuelMode, controllerState_t::MODE_LPG);  // the engine is warm
         }},
        {"readErrors",
         x::READ_ERRORS,
         0,
         {},
         [](auto& s) {
             s.errors = {0x00, 0x00, 0x01, 0x80};
         },
         [](const auto& a, uint8_t length, const auto&) {
             EXPECT_EQ(length, ERRORS_LENGTH);
             EXPECT_EQ(bytes(a, 0, 4), (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x80}));
         }},
        {"clearErrors",
         x::CLEAR_ERRORS,
         0,
         {},
         [](auto& s) {
             s.errors = {0x00, 0x00, 0x01, 0x80};
         },
         [](const auto& a, uint8_t, const auto& after) {
             expectDone(a, 0);  // no error bit: the memory is empty when it answers
             EXPECT_FALSE(after.holdsErrors());
         }},
        {"readFuelSensor",
         x::READ_FUEL_SENSOR,
         0,
         {},
         {},
         [](const auto& a, uint8_t length, const auto&) {
             EXPECT_EQ(length, FUEL_SENSOR_LENGTH);
             // Held inverted (flag byte 1): 255 - 40, 255 - 100, 255 - 160, 255 - 220.
             EXPECT_EQ(bytes(a, 0, 6), (std::vector<uint8_t>{215, 155, 95, 35, 1, 0}));
         }},
        {"writeFuelSensor",
         x::WRITE_FUEL_SENSOR,
         0,
         {200, 150, 100, 50, 0, 0},
         {},
         [](const auto& a, uint8_t, const auto& after) {
             // The new table must be stored exactly as sent, in all six bytes.
             expectDone(a, 0);
             EXPECT_EQ(after.fuelSensor, (std::array<uint8_t, 6>{200, 150, 100, 50, 0, 0}));
         }},
        {"setInjectors",
         x::SET_INJECTORS,
         0x05,
         {},
         {},
         [](const auto& a, uint8_t, const auto& after) {
             // The injector mask is echoed back as the answer word and stored in the state.
             expectDone(a, 0x05);
             EXPECT_EQ(after.injectorMask, 0x05);
         }},
        {"getInjectors",
         x::GET_INJECTORS,
         0,
         {},
         [](auto& s) { s.injectorMask = 0x0B; },
         [](const auto& a, uint8_t, const auto&) { expectDone(a, 0x0B); }},
        {"readEeprom",
         x::READ_EEPROM,
         0x0100,
         {},
         {},
         [](const auto& a, uint8_t length, const auto& after) {
             // The requested address 0x0100 is echoed in the first word, followed by the 16 bytes
             // stored from that address.
             EXPECT_EQ(length, EEPROM_BLOCK_LENGTH);
             EXPECT_EQ(getWord(&a[0]), 0x0100);
             EXPECT_EQ(bytes(a, 2, 18), std::vector<uint8_t>(after.eeprom.begin() + 0x100,
                                                             after.eeprom.begin() + 0x110));
         }},
        {"writeEeprom",
         x::WRITE_EEPROM,
         0,
         eepromPayload(),
         {},
         [](const auto& a, uint8_t, const auto& after) {
             expectDone(a, 0);
             const auto sent = eepromPayload();
             EXPECT_EQ(
                 std::vector<uint8_t>(after.eeprom.begin() + 0x10, after.eeprom.begin() + 0x20),
                 std::vector<uint8_t>(sent.begin() + 2, sent.end()));
         }},
    };
}

// The fixture supplies the simulator with its model and request log, plus the program's port and
// exchange opened on its device.
class EveryExchange : public SimLinkFixture,
                      public ::testing::WithParamInterface<exchangeCase_t> {};

TEST_P(EveryExchange, isAnsweredWithTheAcceptedAnswerAndActsOnTheController) {
    const auto& c = GetParam();
    if (c.prepare) {
        // The prepare step is applied to the model before any request is sent.
        sim.model().update(c.prepare);
    }
    frameBuffer_t answer{};
    uint8_t length = 0;
    // COMMAND rows pass no payload pointer; data rows pass their host-order bytes.
    ASSERT_TRUE(exchange.perform(c.rule, answer, length, c.argument,
                                 c.payload.empty() ? nullptr : c.payload.data()));
    c.check(answer, length, sim.model().state());

    // Exactly one request, as sent.
    const auto log = sim.log().entries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, c.rule.requestType);
    EXPECT_TRUE(log[0].checksumOk);
    EXPECT_EQ(log[0].payload.size(), c.rule.requestLength);
    // COMMAND requests are compared by the command and argument decoded from their payload, data
    // requests byte for byte in host order.
    if (c.rule.requestType == MSG_TYPE_COMMAND) {
        EXPECT_EQ(log[0].command, c.rule.command);
        EXPECT_EQ(log[0].argument, c.argument);
    } else {
        EXPECT_EQ(log[0].payload, c.payload);
    }
}

// Each case name becomes the test name, so the names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, EveryExchange, ::testing::ValuesIn(exchangeCases()),
                         [](const auto& info) { return info.param.name; });

using SimExchange = SimLinkFixture;

TEST_F(SimExchange, diagnosticSampleComesAsType1WithStampedModeAndIdleReadings) {
    sim.model().update([](controllerState_t& s) { s.fuelMode = controllerState_t::MODE_LPG; });
    frameBuffer_t answer{};
    uint8_t length = 0;
    uint8_t type = 0;
    // rawCommand must return 0, and the answer must come back as MSG_TYPE_DIAG rather than as a
    // COMMAND answer.
    ASSERT_EQ(rawCommand(CMD_DIAG, answer, length, type), 0);
    ASSERT_EQ(type, MSG_TYPE_DIAG);
    ASSERT_EQ(length, DIAG_LENGTH);
    diag_t sample{};
    std::memcpy(&sample, answer.data(), sizeof sample);
    // The status field carries the selection, still petrol, while the mode field carries the fuel
    // set just before, so the two are stamped independently.
    EXPECT_EQ(sample.status, controllerState_t::SELECT_PETROL);
    EXPECT_EQ(sample.mode, controllerState_t::MODE_LPG);
    EXPECT_EQ(sample.period, 6000);
    EXPECT_EQ(sample.A(0), 121);
    // On LPG: the main correction of 40 ticks, setup table neutral.
    EXPECT_EQ(sample.inj[0].correction, 40);
    // Four injectors: the channels beyond them carry nothing.
    EXPECT_EQ(sample.A(4), 0);
}

// While any error code is held, presence still succeeds but its status word carries
// STATUS_DEVICE_ERRORS; once the errors are cleared the word returns to 0.
TEST_F(SimExchange, heldErrorCodesSetBit16WhichTheProgramAccepts) {
    sim.model().update([](controllerState_t& s) { s.errors = {0, 0, 0x01, 0}; });
    frameBuffer_t answer{};
    uint8_t length = 0;
    ASSERT_TRUE(exchange.perform(exchanges::PRESENCE, answer, length));
    EXPECT_EQ(getWord(&answer[4]), STATUS_DEVICE_ERRORS);
    ASSERT_TRUE(exchange.perform(exchanges::CLEAR_ERRORS, answer, length));
    ASSERT_TRUE(exchange.perform(exchanges::PRESENCE, answer, length));
    EXPECT_EQ(getWord(&answer[4]), 0);
}

// One refused request: its type and payload as sent, and the status word its answer must carry.
struct rejectCase_t {
    const char* name;
    uint8_t type;
    std::vector<uint8_t> payload;  // host order
    uint16_t status;
};

// Test names and failure messages show the case by its name.
void PrintTo(const rejectCase_t& c, std::ostream* os) {
    *os << c.name;
}

class RejectedRequest : public SimLinkFixture,
                        public ::testing::WithParamInterface<rejectCase_t> {};

TEST_P(RejectedRequest, getsCommandAnswerWithItsStatusBitAndFailsTheExchange) {
    // The same request is sent twice: exchangeDiag returns 0 and leaves the status word for the
    // test to read, then exchange must turn the same answer into false.
    const auto& c = GetParam();
    frameBuffer_t answer{};
    std::copy(c.payload.begin(), c.payload.end(), answer.begin());
    uint8_t length = static_cast<uint8_t>(c.payload.size());
    uint8_t type = c.type;
    // The reader's form of the exchange leaves the status word to us.
    ASSERT_EQ(exchange.exchangeDiag(answer, length, type), 0);
    // Every refusal is answered as a COMMAND whatever type was asked, and never with CMD_DONE.
    ASSERT_EQ(type, MSG_TYPE_COMMAND);
    EXPECT_NE(answer[0], CMD_DONE);
    EXPECT_EQ(getWord(&answer[4]), c.status);

    // The first call overwrote the buffer with the answer, so the request is rebuilt before the
    // second send.
    std::fill(answer.begin(), answer.end(), 0);
    std::copy(c.payload.begin(), c.payload.end(), answer.begin());
    length = static_cast<uint8_t>(c.payload.size());
    type = c.type;
    EXPECT_FALSE(exchange.exchange(answer, length, type));
}

// A well-formed COMMAND with an unknown code, CMD_DONE included, gets STATUS_UNKNOWN_COMMAND; an
// unknown type, a type only the controller sends, a SETUP request of 19 bytes or a COMMAND request
// of 3 bytes gets STATUS_UNKNOWN_TYPE instead.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectedRequest,
    ::testing::Values(
        rejectCase_t{
            "unknownCommand", MSG_TYPE_COMMAND, {99, 0, 0, 0, 0, 0}, STATUS_UNKNOWN_COMMAND},
        rejectCase_t{"answerCodeAsCommand",
                     MSG_TYPE_COMMAND,
                     {CMD_DONE, 0, 0, 0, 0, 0},
                     STATUS_UNKNOWN_COMMAND},
        rejectCase_t{"unknownType", 12, {}, STATUS_UNKNOWN_TYPE},
        rejectCase_t{"controllerOnlyType", MSG_TYPE_DIAG, {1, 2, 3}, STATUS_UNKNOWN_TYPE},
        rejectCase_t{"settingsOfWrongLength", MSG_TYPE_SETUP, std::vector<uint8_t>(19, 1),
                     STATUS_UNKNOWN_TYPE},
        rejectCase_t{"shortCommand", MSG_TYPE_COMMAND, {CMD_TEST, 0, 0}, STATUS_UNKNOWN_TYPE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimExchange, rejectionCarriesBit16TooWhileErrorsAreHeld) {
    // Status bits combine with OR: the unknown command 77 with held errors gives both bits at
    // once.
    sim.model().update([](controllerState_t& s) { s.errors = {0x80, 0, 0, 0}; });
    frameBuffer_t answer{};
    uint8_t length = 0;
    uint8_t type = 0;
    ASSERT_EQ(rawCommand(77, answer, length, type), 0);
    EXPECT_EQ(getWord(&answer[4]), STATUS_UNKNOWN_COMMAND | STATUS_DEVICE_ERRORS);
}

TEST_F(SimExchange, wrongChecksumIsAnsweredWithBit8AndNotCarriedOut) {
    // A CMD_WORK_LPG request whose checksum is one too high.
    const uint8_t payload[COMMAND_LENGTH] = {CMD_WORK_LPG, 0, 0, 0, 0, 0};
    // The last byte of the built frame is its checksum, so raising it by one spoils only the
    // checksum.
    auto frame = buildFrame(MSG_TYPE_COMMAND, payload, COMMAND_LENGTH);
    frame.back() += 1;
    ASSERT_EQ(port.write(frame.data(), frame.size()), frame.size());

    uint8_t reply[12] = {};
    // The reply is read raw as 12 bytes: the sync pair, length 6 and type, then the payload from
    // offset 4, converted in place to host order.
    ASSERT_EQ(port.read(reply, sizeof reply), sizeof reply);
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 4),
              (std::vector<uint8_t>{0xAA, 0x55, 6, MSG_TYPE_COMMAND}));
    payloadToHost(MSG_TYPE_COMMAND, reply + 4, COMMAND_LENGTH);
    EXPECT_EQ(reply[4], 0);
    // Payload offset 4 sits at reply + 8, the same status word expectDone reads at offset 4 of an
    // answer.
    EXPECT_EQ(getWord(reply + 8), STATUS_CHECKSUM);
    // The mode still being petrol shows the request was not carried out, yet it is logged with
    // checksumOk false.
    EXPECT_EQ(sim.model().state().fuelMode, controllerState_t::MODE_PETROL);
    const auto log = sim.log().entries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FALSE(log[0].checksumOk);
}

TEST_F(SimExchange, noiseBeforeARequestIsSkipped) {
    // The noise holds 0xAA bytes and false pairs such as 0xAA 0x54 and 0xFF 0x55, none forming the
    // sync pair 0xAA 0x55, so it is skipped; the log holds only the real request.
    const uint8_t noise[] = {0x00, 0xAA, 0x13, 0xAA, 0xAA, 0x54, 0xFF, 0x55};
    ASSERT_EQ(port.write(noise, sizeof noise), sizeof noise);
    frameBuffer_t answer{};
    uint8_t length = 0;
    ASSERT_TRUE(exchange.perform(exchanges::READ_FLAGS, answer, length));
    EXPECT_EQ(getDword(&answer[8]), 40000u);
    EXPECT_EQ(sim.log().size(), 1u);
}

TEST_F(SimExchange, noiseFollowedBySilenceIsAnsweredAsMissingHeader) {
    const uint8_t noise[] = {0x13, 0x37, 0xAA};
    ASSERT_EQ(port.write(noise, sizeof noise), sizeof noise);
    // The controller waits for the line to go quiet before it answers.
    port.setTimeout({0, 1, 2000, 0, 0});
    uint8_t reply[12] = {};
    ASSERT_EQ(port.read(reply, sizeof reply), sizeof reply);
    payloadToHost(MSG_TYPE_COMMAND, reply + 4, COMMAND_LENGTH);
    EXPECT_EQ(reply[3], MSG_TYPE_COMMAND);
    EXPECT_EQ(getWord(reply + 8), STATUS_NO_HEADER);
    // A reply without a recognised request logs nothing.
    EXPECT_EQ(sim.log().size(), 0u);
}

TEST_F(SimExchange, requestLogKeepsFramesInArrivalOrderWithHostOrderPayloads) {
    frameBuffer_t answer{};
    uint8_t length = 0;
    const auto settings = settingsPayload();
    // Five different requests in a row; the log must hold them in this order.
    ASSERT_TRUE(exchange.perform(exchanges::PRESENCE, answer, length));
    ASSERT_TRUE(exchange.perform(exchanges::READ_DEVINFO, answer, length));
    ASSERT_TRUE(exchange.perform(exchanges::WRITE_SETTINGS, answer, length, 0, settings.data()));
    ASSERT_TRUE(exchange.perform(exchanges::READ_EEPROM, answer, length, 0x0230));
    ASSERT_TRUE(exchange.perform(exchanges::SET_INJECTORS, answer, length, 0x07));

    const auto log = sim.log().entries();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].command, CMD_TEST);
    EXPECT_EQ(log[1].command, CMD_DEVINFO);
    EXPECT_EQ(log[2].type, MSG_TYPE_SETUP);
    // Data requests log command 0, and reading 3000 back from the first word shows the logged
    // payload is in host order.
    EXPECT_EQ(log[2].command, 0);
    EXPECT_EQ(log[2].payload, settings);
    EXPECT_EQ(getWord(log[2].payload.data()), 3000);
    EXPECT_EQ(log[3].command, CMD_EEPROM);
    EXPECT_EQ(log[3].argument, 0x0230);
    // In a COMMAND payload the argument word sits at offset 2, so 0x0230 appears both as the
    // decoded argument and in the raw payload.
    EXPECT_EQ(getWord(&log[3].payload[2]), 0x0230);
    EXPECT_EQ(log[4].command, CMD_SET_INJECTORS);
    EXPECT_EQ(log[4].argument, 0x07);
}

}  // namespace
