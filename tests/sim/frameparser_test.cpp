/*
 * Tests of CFrameParser, which takes a byte stream one byte at a time and returns a frame from
 * feed once one is complete. The cases check that frames are found after noise and doubled or
 * broken start bytes, that the payload arrives big-endian and converts to host order, that a bad
 * checksum still closes its frame, that an empty payload is read, and how waiting and idle report
 * silence. Every stream is built from one flags request made with buildFrame.
 */
#include "sim/frameparser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using bytes_t = std::vector<uint8_t>;

// Collects the frames feed returns, in order; the parser keeps its state between calls, so a
// partial frame from one call continues in the next.
std::vector<receivedFrame_t> feedAll(CFrameParser& parser, const bytes_t& stream) {
    std::vector<receivedFrame_t> frames;
    for (const uint8_t byte : stream) {
        if (auto frame = parser.feed(byte)) {
            frames.push_back(*frame);
        }
    }
    return frames;
}

bytes_t concat(std::initializer_list<bytes_t> parts) {
    bytes_t all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A CMD_FLAGS request with the argument word 0x1234.
bytes_t flagsFrame() {
    // The request is zero apart from the command byte, with the argument word at offset 2.
    uint8_t request[COMMAND_LENGTH] = {CMD_FLAGS};
    setWord(&request[2], 0x1234);
    return buildFrame(MSG_TYPE_COMMAND, request, COMMAND_LENGTH);
}

// Built once and shared by every case, so all streams carry identical frame bytes.
const bytes_t FLAGS_FRAME = flagsFrame();

struct streamCase_t {
    const char* name;
    bytes_t stream;
    size_t frames;
};

// Test names and failure messages show the case by its name.
void PrintTo(const streamCase_t& c, std::ostream* os) {
    *os << c.name;
}

class ParserStream : public ::testing::TestWithParam<streamCase_t> {};

TEST_P(ParserStream, findsEveryFrameAndSkipsWhatIsNoFrame) {
    CFrameParser parser;
    const auto frames = feedAll(parser, GetParam().stream);
    // Each case states how many complete frames its stream holds; every one found must be the same
    // flags request.
    ASSERT_EQ(frames.size(), GetParam().frames);
    for (const auto& frame : frames) {
        EXPECT_EQ(frame.type, MSG_TYPE_COMMAND);
        EXPECT_TRUE(frame.checksumOk());
        EXPECT_EQ(frame.command(), CMD_FLAGS);
        EXPECT_EQ(frame.argument(), 0x1234);
    }
    // Noise before a frame is forgotten once the frame is complete.
    EXPECT_FALSE(parser.waiting());
}

// noiseFirst, doubledStart and brokenStart each put bytes before the frame that start no frame or
// a false one; backToBack checks that the next frame is read right after the first ends. The last
// argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Streams, ParserStream,
    ::testing::Values(streamCase_t{"plain", FLAGS_FRAME, 1},
                      streamCase_t{"noiseFirst", concat({{0x00, 0x13, 0x55}, FLAGS_FRAME}), 1},
                      streamCase_t{"doubledStart", concat({{0xAA}, FLAGS_FRAME}), 1},
                      streamCase_t{"brokenStart", concat({{0xAA, 0x00, 0xAA, 0xAA}, FLAGS_FRAME}),
                                   1},
                      streamCase_t{"backToBack", concat({FLAGS_FRAME, FLAGS_FRAME}), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameParserTest, payloadComesInWireOrderAndConvertsToHostOrder) {
    CFrameParser parser;
    const auto frames = feedAll(parser, FLAGS_FRAME);
    ASSERT_EQ(frames.size(), 1u);
    // Index 2 holds 0x12, the high byte of 0x1234.
    EXPECT_EQ(frames[0].payload[2], 0x12);  // big-endian on the line
    const auto host = frames[0].hostPayload();
    EXPECT_EQ(getWord(&host[2]), 0x1234);
}

TEST(FrameParserTest, wrongChecksumStillEndsTheFrame) {
    CFrameParser parser;
    bytes_t damaged = FLAGS_FRAME;
    // Flipping one bit inside the frame must not stop the parser from closing the frame and then
    // reading the intact one after it.
    damaged[5] ^= 0x01;
    const auto frames = feedAll(parser, concat({damaged, FLAGS_FRAME}));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(frames[0].checksumOk());
    EXPECT_TRUE(frames[1].checksumOk());
}

TEST(FrameParserTest, emptyPayloadFrameHasOnlyHeaderAndChecksum) {
    CFrameParser parser;
    // Six bytes: the start pair 0xAA 0x55, the header giving type 12 with no payload, then the
    // checksum.
    const auto frames = feedAll(parser, {0xAA, 0x55, 0x00, 0x0C, 0x00, 0x0C});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].type, 12);
    EXPECT_TRUE(frames[0].payload.empty());
    EXPECT_TRUE(frames[0].checksumOk());
}

TEST(FrameParserTest, silenceDropsPartialFrameQuietlyAndReportsStrayBytes) {
    CFrameParser parser;
    // A frame cut off by silence is dropped without complaint; the next one is read whole.
    feedAll(parser, bytes_t(FLAGS_FRAME.begin(), FLAGS_FRAME.begin() + 7));
    // Seven bytes leave the parser waiting for the rest, which is not the idle state.
    EXPECT_TRUE(parser.waiting());
    EXPECT_FALSE(parser.idle());
    EXPECT_EQ(feedAll(parser, FLAGS_FRAME).size(), 1u);

    // Bytes that started no frame count as a missing header, once.
    feedAll(parser, {0x01, 0x02, 0xAA});
    // idle reports the stray bytes only on its first call; the repeated call below returns false.
    EXPECT_TRUE(parser.idle());
    EXPECT_FALSE(parser.waiting());
    EXPECT_FALSE(parser.idle());
}

}  // namespace
