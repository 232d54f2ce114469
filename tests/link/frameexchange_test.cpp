/*
 * Checks the frame layer byte by byte over a pseudo-terminal, with the test thread playing the
 * controller. A frame, as these tests build it, is 0xAA 0x55, a length, a type, that many payload
 * bytes and a two-byte big-endian sum of length, type and payload. exchange sends a request and
 * hands the answer's length and type back through its in-out arguments. It fails on a bad header,
 * a wrong checksum, a short answer or some status bits. perform runs a named exchange and returns
 * the payload.
 */
#include "link/frameexchange.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>
#include <vector>

#include "sim/ptyendpoint.h"

namespace {

using bytes = std::vector<uint8_t>;

// The program's port on one end of a pseudo-terminal; the test plays the controller: it waits for
// the first request, keeps its bytes and answers with a canned frame.
class FrameExchangeOverPty : public ::testing::Test {
  protected:
    void SetUp() override {
        port.openPath(pty.slavePath(), 1);
        lineSettings_t line;
        line.baudRate = 14400;
        port.setState(line);
        commTimeouts_t t;
        t.readTotalTimeoutMultiplier = 1;
        // Long enough for the responder thread to be scheduled on a loaded machine.
        t.readTotalTimeoutConstant = 400;
        port.setTimeout(t);
        link.setTiming(linkTiming_t::scaled(0.02));
    }

    // Joining here keeps a still-joinable thread from reaching its destructor, which would end the
    // program.
    void TearDown() override {
        if (responder.joinable()) {
            responder.join();
        }
    }

    void answerWith(const bytes& answer) {
        // Waits up to 2 s for the first bytes, then reads on until 30 ms pass without any, so a
        // request split over several reads is kept whole before the canned answer goes out.
        responder = std::thread([this, answer] {
            uint8_t chunk[300];
            long n = pty.read(chunk, sizeof chunk, 2000);
            while (n > 0) {
                request.insert(request.end(), chunk, chunk + n);
                n = pty.read(chunk, sizeof chunk, 30);
            }
            pty.write(answer.data(), answer.size());
        });
    }

    bytes sentRequest() {
        responder.join();
        return request;
    }

    // length and type go in as the request's 6 bytes and command type and come back as the
    // answer's.
    bool command(uint8_t code, uint8_t& length, uint8_t& type) {
        buffer.fill(0);
        buffer[0] = code;
        length = 6;
        type = MSG_TYPE_COMMAND;
        return link.exchange(buffer, length, type);
    }

    CPtyEndpoint pty;
    CSerialPort port;
    CMutex mutex;
    CFrameExchange link{port, mutex};
    frameBuffer_t buffer{};
    std::thread responder;
    bytes request;
};

TEST_F(FrameExchangeOverPty, settingsRequestBytesAreExact) {
    answerWith({});
    frameBuffer_t request{};
    request[0] = CMD_SETUP;
    uint8_t length = SETUP_REQUEST_LENGTH;
    uint8_t type = MSG_TYPE_COMMAND;
    // No answer comes, so the exchange fails; only the bytes sent are checked.
    EXPECT_FALSE(link.exchange(request, length, type));
    // Length 0x14 is 20 payload bytes, the command 0x08 and 19 zeros; the checksum is 0x14 + 0x03
    // + 0x08 = 0x1F.
    bytes expected = {0xAA, 0x55, 0x14, 0x03, 0x08};
    expected.resize(5 + 19, 0);
    expected.push_back(0x00);
    expected.push_back(0x1F);
    const bytes sent = sentRequest();
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(bytes(sent.begin(), sent.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(FrameExchangeOverPty, commandChecksumIsAPlainByteSum) {
    uint8_t payload[6] = {0x08, 0, 0, 0, 0, 0};
    // 0x06 + 0x03 + 0x08 = 0x11.
    EXPECT_EQ(frameChecksum(6, MSG_TYPE_COMMAND, payload), 0x0011);
    EXPECT_EQ(buildFrame(MSG_TYPE_COMMAND, payload, 6),
              (bytes{0xAA, 0x55, 0x06, 0x03, 0x08, 0, 0, 0, 0, 0, 0x00, 0x11}));
}

struct answerCase_t {
    const char* name;
    bytes answer;
    bool ok;
};

// ctest names a case by its name rather than by its bytes.
void PrintTo(const answerCase_t& c, std::ostream* os) {
    *os << c.name;
}

class ExchangeAnswers : public FrameExchangeOverPty,
                        public ::testing::WithParamInterface<answerCase_t> {};

TEST_P(ExchangeAnswers, answerIsAcceptedOrRejected) {
    answerWith(GetParam().answer);
    uint8_t length = 0;
    uint8_t type = 0;
    EXPECT_EQ(command(CMD_TEST, length, type), GetParam().ok);
}

// Accepted cases carry matching sums, e.g. cmdDone 0x06 + 0x03 + 0x04 = 0x0D. alteredPayloadByte
// keeps that sum over a changed byte. The status cases differ in the last payload byte: 0x10 alone
// passes, 0x11 or 0x08 fail. The zero-length answer passes although its type differs from the
// request's.
INSTANTIATE_TEST_SUITE_P(
    FrameChecks, ExchangeAnswers,
    ::testing::Values(
        answerCase_t{"cmdDone", {0xAA, 0x55, 0x06, 0x03, 0x04, 0, 0, 0, 0, 0, 0x00, 0x0D}, true},
        answerCase_t{"statusDeviceErrorsOnly",
                     {0xAA, 0x55, 0x06, 0x03, 0x04, 0, 0, 0, 0x00, 0x10, 0x00, 0x1D},
                     true},
        answerCase_t{"statusDeviceErrorsAndUnknownCommand",
                     {0xAA, 0x55, 0x06, 0x03, 0x04, 0, 0, 0, 0x00, 0x11, 0x00, 0x1E},
                     false},
        answerCase_t{"statusChecksumBit",
                     {0xAA, 0x55, 0x06, 0x03, 0x04, 0, 0, 0, 0x00, 0x08, 0x00, 0x15},
                     false},
        answerCase_t{
            "alteredPayloadByte", {0xAA, 0x55, 0x06, 0x03, 0x04, 0, 0, 1, 0, 0, 0x00, 0x0D}, false},
        answerCase_t{"shortAnswer", {0xAA, 0x55, 0x06, 0x03, 0x04, 0, 0}, false},
        answerCase_t{"nothing", {}, false},
        answerCase_t{"zeroLength", {0xAA, 0x55, 0x00, 0x07, 0x00, 0x07}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameExchangeOverPty, badHeaderFailsWithoutReadingFurther) {
    const bytes rest = {0x06, 0x03, 0x04, 0, 0, 0, 0, 0, 0x00, 0x0D};
    bytes answer = {0xAB, 0x55};
    answer.insert(answer.end(), rest.begin(), rest.end());
    answerWith(answer);
    uint8_t length = 0;
    uint8_t type = 0;
    EXPECT_FALSE(command(CMD_TEST, length, type));
    // Only the four header bytes were consumed.
    bytes left(16);
    // After the header fails, the eight bytes following length and type are still waiting on the
    // port.
    EXPECT_EQ(port.read(left.data(), left.size()), rest.size() - 2);
}

TEST_F(FrameExchangeOverPty, zeroLengthAnswerHandsBackItsLengthAndType) {
    answerWith({0xAA, 0x55, 0x00, 0x07, 0x00, 0x07});
    uint8_t length = 0;
    uint8_t type = 0;
    ASSERT_TRUE(command(CMD_DEVINFO, length, type));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(type, MSG_TYPE_DEVINFO);
}

TEST_F(FrameExchangeOverPty, errorBytesAnswerCarriesTheFourBytes) {
    // Length 4, type 5, checksum 4 + 5 + 0x01 + 0x80 = 0x8A.
    answerWith({0xAA, 0x55, 0x04, 0x05, 0x00, 0x00, 0x01, 0x80, 0x00, 0x8A});
    frameBuffer_t answer{};
    uint8_t length = 0;
    ASSERT_TRUE(link.perform(exchanges::READ_ERRORS, answer, length));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(bytes(answer.begin(), answer.begin() + 4), (bytes{0x00, 0x00, 0x01, 0x80}));
}

TEST_F(FrameExchangeOverPty, flagsWordsArriveInHostOrder) {
    bytes answer = {0xAA, 0x55, 0x0C, 0x09, 0x00, 0x01, 0x86, 0xA0,
                    0,    0,    0,    0,    0x00, 0x00, 0x9C, 0x40};
    // The checksum is computed here over length, type and the twelve payload bytes rather than
    // written out.
    uint16_t sum = 0x0C + 0x09;
    for (size_t i = 4; i < answer.size(); ++i) {
        sum = static_cast<uint16_t>(sum + answer[i]);
    }
    answer.push_back(static_cast<uint8_t>(sum >> 8));
    answer.push_back(static_cast<uint8_t>(sum));
    answerWith(answer);
    frameBuffer_t flags{};
    uint8_t length = 0;
    ASSERT_TRUE(link.perform(exchanges::READ_FLAGS, flags, length));
    // Sent as 00 01 86 A0 and 00 00 9C 40, that is 100000 and 40000 big-endian, which getDword is
    // expected to read back.
    EXPECT_EQ(getDword(flags.data()), 100000u);
    EXPECT_EQ(getDword(flags.data() + 8), 40000u);
}

TEST_F(FrameExchangeOverPty, commandWordsAreSentBigEndianAndAnswersConvertedBack) {
    // Answer word 0x0055 (diagnostics available) and status 0.
    answerWith({0xAA, 0x55, 0x06, 0x03, 0x04, 0x00, 0x00, 0x55, 0x00, 0x00, 0x00, 0x62});
    frameBuffer_t answer{};
    uint8_t length = 0;
    // 0x0102 goes out as payload bytes 2 and 3 in the order 0x01, 0x02, at frame offsets 6 and 7
    // after the four header bytes and the command's two.
    ASSERT_TRUE(link.perform(exchanges::SET_INJECTORS, answer, length, 0x0102));
    EXPECT_EQ(getWord(answer.data() + 2), 0x0055);
    const bytes sent = sentRequest();
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent[4], CMD_SET_INJECTORS);
    EXPECT_EQ(sent[6], 0x01);
    EXPECT_EQ(sent[7], 0x02);
}

}  // namespace
