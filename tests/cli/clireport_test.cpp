// orven-cli report against the simulated controller: the hand-over PDF read back with pdftotext,
// the fields kept for the next report of the same controller, and the refusals.
#include <gtest/gtest.h>

#include <regex>

#include "cliprocess.h"
#include "jsoncheck.h"
#include "sim/simrunner.h"
#include "support/pdftext.h"
#include "support/scopedenv.h"

namespace {

// Each test gets a fresh temporary directory, shared by the CLI process and the PDFs it writes,
// and its own simulated controller. The error memory is set before start so that the controller
// already holds it when the CLI first connects.
class CliReport : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fault the controller names by a code, and one it names in Polish only.
        sim.model().update([](controllerState_t& s) { s.errors = {0x01, 0x00, 0x40, 0x00}; });
        sim.start();
    }
    void TearDown() override { sim.stop(); }

    // The caller's arguments follow the fixture's --port, so global options such as --lang come
    // after it and every run talks to this test's simulator.
    cliRun_t cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", sim.slavePath()});
        return process.run(args);
    }
    // Only builds a path inside the temporary directory and creates nothing, so a test can later
    // check whether the CLI itself wrote the file.
    std::string pdf(const char* name) const { return (dir.path() / name).string(); }

    // Returns true at the first logged request whose type is not MSG_TYPE_COMMAND, so a report
    // that only sent command requests leaves it false.
    bool sentAWrite() const {
        for (const loggedRequest_t& request : sim.log().entries()) {
            if (request.type != MSG_TYPE_COMMAND) {
                return true;
            }
        }
        return false;
    }

    CTempDir dir;
    CCliProcess process{dir.path()};
    CSimRunner sim;
};

// The run asks for JSON on stdout, so the reported file and customer can be checked exactly before
// the PDF text is read back. In the patterns, " +" accepts whatever run of spaces pdftotext puts
// between a label and its value.
TEST_F(CliReport, writesTheHandOverDocumentWithTheFieldsGivenInPolishLetters) {
    const cliRun_t run = cli({"--lang",
                              "pl",
                              "--json",
                              "report",
                              "--out",
                              pdf("pl.pdf"),
                              "--registration",
                              "KR 5T0P",
                              "--vin",
                              "WVWZZZ1JZXW000001",
                              "--make-model=Škoda Octavia",
                              "--odometer",
                              "123456",
                              "--customer",
                              "Zażółć Gęślą-Jaźń",
                              "--next-service",
                              "13/12/2027",
                              "--workshop-address",
                              "ul. Łąkowa 5, Kraków",
                              "--workshop-phone",
                              "+48 22 123"});
    // The error stream is printed on failure, and the test stops here because there would be no
    // JSON or PDF to inspect.
    ASSERT_EQ(run.status, 0) << run.err;
    const auto result = CJsonCheck::parse(run.out);
    ASSERT_TRUE(result.has_value()) << run.out;
    EXPECT_EQ((*result)["file"].text, pdf("pl.pdf"));
    EXPECT_EQ((*result)["customer"].text, "Zażółć Gęślą-Jaźń");
    EXPECT_FALSE(sentAWrite());

    // Each call to has compiles its pattern afresh and searches the whole extracted text.
    const std::string text = pdfText(pdf("pl.pdf"));
    const auto has = [&text](const std::string& pattern) {
        return std::regex_search(text, std::regex(pattern));
    };
    EXPECT_TRUE(has("Raport montażu instalacji LPG")) << text;
    EXPECT_TRUE(has("Numer rejestracyjny +KR 5T0P")) << text;
    EXPECT_TRUE(has("Marka i model +Škoda Octavia"));
    EXPECT_TRUE(has("Klient +Zażółć Gęślą-Jaźń"));
    EXPECT_TRUE(has("Następny przegląd +13/12/2027"));
    // The workshop's name from the per-user store's mounting data proposal, address and phone.
    EXPECT_TRUE(has("Adres +ul. Łąkowa 5, Kraków"));
    // The controller as its information page shows it.
    EXPECT_TRUE(has("Wersja sterownika +1\\.3\\s")) << text;
    EXPECT_TRUE(has("Czas pracy - benzyna +0 godz : 11 min"));
    EXPECT_TRUE(has("Czas pracy - LPG +6 godz : 24 min"));
    // The error memory read now, in words.
    EXPECT_TRUE(has("Układ na magistrali I2C nie odpowiada")) << text;
    EXPECT_TRUE(has("Za wysoka temperatura LPG \\(powyżej 90 °C\\)"));
    // Only the description may reach the document. The code's name must not appear anywhere in it.
    EXPECT_FALSE(has("ERR_I2C"));
    // The corrections as on their page, numbered 1 to 20, and the signatures.
    EXPECT_TRUE(has("Poprawki \\[%\\] dla czasów wtrysków"));
    // The word boundaries keep "1" from matching the end of "11" and "20" from matching the start
    // of "200". Because '.' does not cross a line break in std::regex, 1 to 4 and 19, 20 must sit
    // on one line of the text.
    EXPECT_TRUE(has("\\b1 +2 +3 +4 .* 19 +20\\b"));
    EXPECT_TRUE(has("Podpis warsztatu +Podpis klienta"));
}

// The first run gives its fields in the default language. The second, in German, gives only the
// odometer, so every other value in the German PDF must come from what the first run kept for this
// controller.
TEST_F(CliReport, theNextReportOfTheControllerProposesTheLastOnesFieldsInAnyLanguage) {
    ASSERT_EQ(cli({"report", "--out", pdf("first.pdf"), "--registration", "KR 5T0P", "--customer",
                   "Jan Kowalski", "--workshop", "Auto-Gaz"})
                  .status,
              0);
    const cliRun_t run =
        cli({"--lang", "de", "report", "--out", pdf("de.pdf"), "--odometer", "130000"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = pdfText(pdf("de.pdf"));
    EXPECT_NE(text.find("LPG-Einbaubericht"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Kennzeichen +KR 5T0P")));
    EXPECT_TRUE(std::regex_search(text, std::regex("Kunde +Jan Kowalski")));
    EXPECT_TRUE(std::regex_search(text, std::regex("Kilometerstand \\[km\\] +130000")));
    EXPECT_TRUE(std::regex_search(text, std::regex("Einbauwerkstatt +Auto-Gaz")));
    EXPECT_NE(text.find("Ein Baustein am I2C-Bus antwortet nicht"), std::string::npos);
    EXPECT_NE(text.find("Unterschrift des Kunden"), std::string::npos);
}

// Rows with status 2 are refused while the arguments are read. The row with status 1 fails only
// when the file is created, because its parent folder does not exist.
TEST_F(CliReport, refusesWhatItCannotDoBeforeOrWithoutWritingAFile) {
    struct refusal_t {
        std::vector<std::string> args;
        int status;
    };
    const refusal_t refusals[] = {
        {{"report"}, 2},
        {{"report", "--out", pdf("a.pdf"), "--colour", "red"}, 2},
        {{"report", "--out", pdf("a.pdf"), "--vin", "A", "--vin", "B"}, 2},
        {{"report", "--out", pdf("a.pdf"), "extra"}, 2},
        {{"report", "--out", (dir.path() / "missing" / "a.pdf").string()}, 1},
    };
    for (const refusal_t& refusal : refusals) {
        const cliRun_t run = cli(refusal.args);
        // The last argument is printed to tell which row failed.
        EXPECT_EQ(run.status, refusal.status) << refusal.args.back() << "\n" << run.err;
        EXPECT_FALSE(run.err.empty());
    }
    // All four of the other rows name the same a.pdf, so this one check covers all of them.
    EXPECT_FALSE(std::filesystem::exists(pdf("a.pdf")));
    // The CLI must not create the missing parent folder to make the write succeed.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

}  // namespace
