// The JSON and text renderings of a result.
#include <gtest/gtest.h>

#include "cli/diagcommand.h"
#include "diag/samplecsv.h"
#include "cli/jsonwriter.h"
#include "cli/textwriter.h"
#include "jsoncheck.h"

namespace {

TEST(JsonWriter, escapesQuotesBackslashesAndEveryControlCharacter) {
    EXPECT_EQ(CJsonWriter::quote("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(CJsonWriter::quote("line\r\nnext\ttab"), R"("line\u000d\u000anext\u0009tab")");
    EXPECT_EQ(CJsonWriter::quote(std::string("nul\0x", 5)), R"("nul\u0000x")");
    EXPECT_EQ(CJsonWriter::quote("\x1b[31m\x7f"), R"("\u001b[31m\u007f")");
    EXPECT_EQ(CJsonWriter::quote("Zakład Łódź / Москва"), "\"Zakład Łódź / Москва\"");
}

// Each byte that cannot belong to valid UTF-8 becomes U+FFFD (EF BF BD). The overlong pair gives
// two replacements and the three-byte surrogate gives three. Every result must still parse as
// JSON.
TEST(JsonWriter, replacesBytesThatAreNotUtf8) {
    // A lone Windows-1250 byte, a cut sequence, an overlong form and a surrogate.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {{"a\xb3z", "\"a\xEF\xBF\xBDz\""},
                 {"a\xc5", "\"a\xEF\xBF\xBD\""},
                 {"\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
                 {"\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}};
    for (const auto& c : cases) {
        const std::string quoted = CJsonWriter::quote(c.in);
        EXPECT_EQ(quoted, c.out);
        EXPECT_TRUE(CJsonCheck::parse(quoted).has_value());
    }
}

// Members keep insertion order, with ", " and ": " as separators. 4294967295 is written as a whole
// number. 1.5e-7 appears as 1.5e-07. Infinity becomes null, because JSON has no such number.
TEST(JsonWriter, writesNestedValuesThatParseBack) {
    CCliValue value = CCliValue::object();
    CCliValue list = CCliValue::array();
    list.push(CCliValue::integer(0)).push(CCliValue::integer(255));
    value.add("bytes", std::move(list))
        .add("text", CCliValue::text("x\ny"))
        .add("big", CCliValue::integer(4294967295))
        .add("ms", CCliValue::number(0.025))
        .add("tiny", CCliValue::number(1.5e-7))
        .add("bad", CCliValue::number(1.0 / 0.0))
        .add("ok", CCliValue::boolean(true));
    const std::string json = CJsonWriter::write(value);
    EXPECT_EQ(json, R"({"bytes": [0, 255], "text": "x\u000ay", "big": 4294967295, "ms": 0.025, )"
                    R"("tiny": 1.5e-07, "bad": null, "ok": true})");
    const auto parsed = CJsonCheck::parse(json);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["text"].text, "x\ny");
}

TEST(TextWriter, alignsKeysFlattensNestingAndKeepsTheTerminalSafe) {
    CCliValue channels = CCliValue::array();
    CCliValue pair = CCliValue::object();
    pair.add("petrol_ms", CCliValue::number(2.5));
    channels.push(std::move(pair));
    CCliValue thresholds = CCliValue::array();
    thresholds.push(CCliValue::integer(1)).push(CCliValue::integer(2));
    CCliValue value = CCliValue::object();
    value.add("a", CCliValue::text("x\x1b[2Jy"))
        .add("longer", CCliValue::text("one\r\ntwo"))
        .add("thresholds", std::move(thresholds))
        .add("channels", std::move(channels));
    EXPECT_EQ(CTextWriter::write(value),
              "a:                     x\\u001b[2Jy\n"
              "longer:                one\n"
              "                       two\n"
              "thresholds:            1 2\n"
              "channels[1].petrol_ms: 2.5\n");
}

// Null members, empty arrays and nulls inside array objects produce no line. An empty text still
// gets its "key:" line, with nothing after the colon. An empty array alone gives no output at all.
// JSON keeps everything.
TEST(TextWriter, leavesOutWhatIsUnknownOrEmptyButKeepsItInJson) {
    CCliValue row = CCliValue::object();
    row.add("operation", CCliValue::text("load")).add("differences", CCliValue());
    CCliValue rows = CCliValue::array();
    rows.push(std::move(row));
    CCliValue value = CCliValue::object();
    value.add("advice", CCliValue())
        .add("empty", CCliValue::array())
        .add("rows", std::move(rows))
        .add("service", CCliValue::text(""));
    EXPECT_EQ(CTextWriter::write(value),
              "rows[1].operation: load\n"
              "service:\n");
    EXPECT_EQ(CTextWriter::write(CCliValue::array()), "");
    EXPECT_EQ(
        CJsonWriter::write(value),
        R"({"advice": null, "empty": [], "rows": [{"operation": "load", "differences": null}], )"
        R"("service": ""})");
}

// The expected values follow the comments on the sample fields. With a count of 2, the output
// holds two channels, and channel 1 is built from entries 2 and 3. The CSV line must carry the
// same readings in its fixed column order.
TEST(DiagCommand, convertsASampleAfterTheReadingRules) {
    diag_t sample{};
    sample.status = 1;
    sample.mode = 3;
    sample.period = 2000;  // 2400 rpm
    sample.pressure = 51;  // 40 kPa
    sample.reducerTempr = 61;
    sample.supply = 122;
    sample.inj[0] = {100, 40};     // 2.5 ms petrol, 3.5 ms LPG
    sample.inj[2] = {80, 0};       // channel 1: entry 2 ...
    sample.inj[3] = {120, 65534};  // ... or its longer pair entry 3
    const CCliValue value = CDiagCommand::sampleValue(sample, 2);
    EXPECT_EQ(value.find("rpm")->asInteger(), 2400);
    EXPECT_DOUBLE_EQ(value.find("petrol_ms")->asNumber(), 2.5);
    EXPECT_DOUBLE_EQ(value.find("lpg_ms")->asNumber(), 3.5);
    EXPECT_DOUBLE_EQ(value.find("pressure_kpa")->asNumber(), 40);
    EXPECT_EQ(value.find("reducer_c")->asInteger(), 70);
    EXPECT_DOUBLE_EQ(value.find("supply_v")->asNumber(), 14.35);
    const auto& channels = value.find("channels")->elements();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_DOUBLE_EQ(channels[1].find("petrol_ms")->asNumber(), 3);
    EXPECT_DOUBLE_EQ(channels[1].find("lpg_ms")->asNumber(), 2.98);
    EXPECT_EQ(CSampleCsv::valuesLine(sample, 2),
              "1,3,2.5,3.5,2400,40,0,70,209,209,14.35,0,0,2.5,3.5,3,2.98");
    EXPECT_EQ(CDiagCommand::channelCount(0), 4u);
    EXPECT_EQ(CDiagCommand::channelCount(12), 8u);
}

}  // namespace
