// The hand-over report's content in every language, and where its fields are kept between
// reports.
#include <gtest/gtest.h>

#include <set>

#include "data/settingshistory.h"
#include "link/deviceerr.h"
#include "multilang/translate.h"
#include "report/handoverreport.h"
#include "report/handoverstore.h"
#include "support/scopedenv.h"

namespace {

using journal_t = CSessionJournal;

class CLanguage {
  public:
    explicit CLanguage(int language) { setCurrentLanguage(language); }
    ~CLanguage() { setCurrentLanguage(LANG_PL); }
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;
};

settings_t sampleRecord() {
    settings_t record;
    record.m_devInfo.m_serial = "SIM000042";
    record.m_devInfo.m_version = 0x0103;
    // 3 h 5 min on petrol, 12 h on LPG, in half seconds.
    record.m_devInfo.m_statistic = {(3 * 3600 + 5 * 60) * 2, 12 * 3600 * 2};
    record.m_devInfo.m_mountDate = "14/06/2019";
    record.m_devInfo.m_engine = "1598";
    record.m_setupTimes[0] = 3;
    record.m_setupTimes[4] = -6;
    record.m_setupTimes[19] = 12;
    return record;
}

// A session that did everything the report names: an idle autocalibration, a clearing of the
// errors with faults before and after, and an injector switched off and on.
journal_t::contents_t fullSession() {
    journal_t journal;
    journal.setController("SIM000042");
    journal_t::calibrationEntry_t calibration;
    calibration.correctionKnown = true;
    calibration.mainCorrectionMs = 2.35;
    calibration.correctionBeforeKnown = true;
    calibration.mainCorrectionBeforeMs = 1.2;
    journal.noteCalibration(calibration);
    journal.noteErrorsRead({0x03, 0x08, 0xC1, 0x00});
    journal.noteErrorsCleared();
    journal.noteErrorsRead({0x00, 0x00, 0x00, 0x80});
    journal.noteInjectorsSending(0x0B, 4);
    journal.noteInjectorsTaken();
    journal.noteInjectorsSending(0x0F, 4);
    journal.noteInjectorsTaken();
    return journal.contents();
}

handOverInput_t sampleInput(const CLPGDeviceErr& decoders) {
    handOverInput_t input;
    input.record = sampleRecord();
    input.session = fullSession();
    input.handOver = {"WX 1234A", "WVWZZZ1JZXW000001", "Škoda Octavia",
                      "123456",   "Jan Kowalski",      "13/12/2027"};
    input.workshop = {"Auto-Gaz", "ul. Łąkowa 5, Kraków", "+48 22 123 45 67"};
    input.decoder = [&decoders](const journal_t::errorBytes_t& bytes) {
        return decoders.decodeErrors(bytes);
    };
    input.date = "2026-12-13";
    return input;
}

// The value of the row with this label; empty when there is none.
std::string valueOf(const CReportDocument& doc, const std::string& label) {
    for (const reportBlock_t& block : doc.blocks()) {
        if (block.kind == reportBlock_t::kind_t::row && block.text == label) {
            return block.value;
        }
    }
    return {};
}

bool hasRow(const CReportDocument& doc, const std::string& text) {
    for (const reportBlock_t& block : doc.blocks()) {
        if (block.text == text) {
            return true;
        }
    }
    return false;
}

const reportBlock_t* chartOf(const CReportDocument& doc) {
    for (const reportBlock_t& block : doc.blocks()) {
        if (block.kind == reportBlock_t::kind_t::chart) {
            return &block;
        }
    }
    return nullptr;
}

TEST(HandOverReport, ShowsTheControllerTheCarAndTheSignaturesLikeTheProgramsPages) {
    CLPGDeviceErr decoders;
    decoders.buildDecoders();
    const CReportDocument doc = CHandOverReport::build(sampleInput(decoders));
    // The version and the working time as the device-information page writes them.
    EXPECT_EQ(valueOf(doc, "Wersja sterownika"), "1.3");
    EXPECT_EQ(valueOf(doc, "Czas pracy - benzyna"), "3 godz : 05 min");
    EXPECT_EQ(valueOf(doc, "Czas pracy - LPG"), "12 godz : 00 min");
    // The hand-over fields.
    EXPECT_EQ(valueOf(doc, "Numer rejestracyjny"), "WX 1234A");
    EXPECT_EQ(valueOf(doc, "Numer VIN"), "WVWZZZ1JZXW000001");
    EXPECT_EQ(valueOf(doc, "Marka i model"), "Škoda Octavia");
    EXPECT_EQ(valueOf(doc, "Stan licznika [km]"), "123456");
    EXPECT_EQ(valueOf(doc, "Klient"), "Jan Kowalski");
    EXPECT_EQ(valueOf(doc, "Następny przegląd"), "13/12/2027");
    EXPECT_EQ(valueOf(doc, "Warsztat montujący"), "Auto-Gaz");
    EXPECT_EQ(valueOf(doc, "Adres"), "ul. Łąkowa 5, Kraków");
    EXPECT_EQ(valueOf(doc, "Telefon"), "+48 22 123 45 67");
    // The main correction before and after the autocalibration.
    EXPECT_EQ(valueOf(doc, "Dodatek przed autokalibracją"), "1.200 ms");
    EXPECT_EQ(valueOf(doc, "Dodatek po autokalibracji"), "2.350 ms");
    // Both signatures close the report.
    const reportBlock_t& last = doc.blocks().back();
    EXPECT_EQ(last.kind, reportBlock_t::kind_t::signatures);
    EXPECT_EQ(last.text, "Podpis warsztatu");
    EXPECT_EQ(last.value, "Podpis klienta");

    // A field not filled in is a line to write on by hand.
    handOverInput_t blank = sampleInput(decoders);
    blank.handOver = {};
    EXPECT_EQ(valueOf(CHandOverReport::build(blank), "Klient"), std::string(24, '_'));
}

TEST(HandOverReport, ChartIsTheCorrectionsPagesNumberedOneToTwentyWithEachValue) {
    CLPGDeviceErr decoders;
    for (int language : {LANG_PL, LANG_DE}) {
        const CLanguage in(language);
        const CReportDocument doc = CHandOverReport::build(sampleInput(decoders));
        const reportBlock_t* chart = chartOf(doc);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->chart.title, translate("Poprawki [%] dla czasów wtrysków"));
        EXPECT_EQ(chart->chart.xCaption, translate("Czasy wtrysków [ms]"));
        ASSERT_EQ(chart->chart.labels.size(), SETUP_TIMES_COUNT);
        EXPECT_EQ(chart->chart.labels.front(), "1");
        EXPECT_EQ(chart->chart.labels.back(), "20");
        const settings_t record = sampleRecord();
        ASSERT_EQ(chart->chart.values.size(), SETUP_TIMES_COUNT);
        for (size_t i = 0; i < SETUP_TIMES_COUNT; ++i) {
            EXPECT_EQ(chart->chart.values[i], record.m_setupTimes[i]);
        }
    }
}

TEST(HandOverReport, FaultsAreWordsOfTheReportsLanguageNeverCodeNames) {
    struct languageCase_t {
        int language;
        std::vector<std::string> expected;
    };
    const languageCase_t cases[] = {
        {LANG_PL,
         {"Układ na magistrali I2C nie odpowiada", "Przekroczony czas transmisji na magistrali I2C",
          "Nieprawidłowy format pamięci EEPROM", "Brak sygnału RPM",
          "Za wysoka temperatura LPG (powyżej 90 °C)",
          "Za niska temperatura ogrzewacza LPG (poniżej 20 °C)"}},
        {LANG_EN,
         {"A chip on the I2C bus does not answer", "Invalid format of the EEPROM memory",
          "No RPM signal", "LPG temperature too high (above 90 °C)"}},
        {LANG_DE,
         {"Ein Baustein am I2C-Bus antwortet nicht", "Ungültiges Format des EEPROM-Speichers",
          "Kein RPM-Signal", "LPG-Temperatur zu hoch (über 90 °C)",
          "Temperatur des LPG-Verdampfers zu niedrig (unter 20 °C)"}},
    };
    for (const languageCase_t& c : cases) {
        const CLanguage in(c.language);
        CLPGDeviceErr decoders;
        decoders.buildDecoders();
        const auto decoder = [&decoders](const journal_t::errorBytes_t& bytes) {
            return decoders.decodeErrors(bytes);
        };
        const auto faults = CHandOverReport::faults({0x03, 0x08, 0xC1, 0x00}, decoder);
        EXPECT_EQ(faults.size(), 6u);
        for (const std::string& expected : c.expected) {
            EXPECT_NE(std::find(faults.begin(), faults.end(), expected), faults.end())
                << c.language << ": " << expected;
        }
        const std::string text = CHandOverReport::build(sampleInput(decoders)).plainText();
        for (const char* code : {"ERR_I2C", "ERROR_EEPROM", "(powyżej 90 °C\n"}) {
            EXPECT_EQ(text.find(code), std::string::npos) << c.language << ": " << code;
        }
        // A bit no decoder knows is left out, as on the error codes page.
        EXPECT_TRUE(CHandOverReport::faults({0x04, 0, 0, 0}, decoder).empty());
    }
}

// Every text of the report exists in every language: the report built in another language has
// no line left in Polish, but for the few that are the same words there (or that the
// program's tables give as they are).
TEST(HandOverReport, OwnTextsAreCompleteInEveryLanguage) {
    std::vector<std::string> polish;
    {
        CLPGDeviceErr decoders;
        decoders.buildDecoders();
        const CReportDocument doc = CHandOverReport::build(sampleInput(decoders));
        for (const reportBlock_t& block : doc.blocks()) {
            polish.push_back(block.text + "\t" + block.value);
        }
    }
    // What legitimately reads the same in one of the languages.
    const std::set<std::pair<int, std::string>> same = {{LANG_IT, "Data\t2026-12-13"},
                                                        {LANG_DE, "Telefon\t+48 22 123 45 67"}};
    for (int language : {LANG_EN, LANG_RU, LANG_IT, LANG_DE}) {
        const CLanguage in(language);
        CLPGDeviceErr decoders;
        decoders.buildDecoders();
        std::vector<std::string> shown;
        const CReportDocument doc = CHandOverReport::build(sampleInput(decoders));
        for (const reportBlock_t& block : doc.blocks()) {
            shown.push_back(block.text + "\t" + block.value);
        }
        ASSERT_EQ(shown.size(), polish.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            if (same.count({language, polish[i]}) != 0) {
                continue;
            }
            EXPECT_NE(shown[i], polish[i]) << "language " << language;
        }
    }
}

TEST(HandOverReport, OnlyThisControllersSessionIsReported) {
    CLPGDeviceErr decoders;
    handOverInput_t input = sampleInput(decoders);
    input.record.m_devInfo.m_serial = "SIM000007";
    const CReportDocument doc = CHandOverReport::build(input);
    EXPECT_FALSE(hasRow(doc, "Dodatek przed autokalibracją"));
    EXPECT_EQ(
        std::count_if(doc.blocks().begin(), doc.blocks().end(),
                      [](const reportBlock_t& b) { return b.text == "Nie wykonano w tej sesji."; }),
        2);
}

TEST(HandOverStore, ProposesTheLastReportOfTheSameControllerAndKeepsTheWorkshopOnce) {
    const CTempDir dir;
    const CUserStore user(dir.path() / "config" / "ORVEN.conf");
    const auto root = dir.path() / "History";
    const CHandOverStore first("SIM000042", root, user);
    EXPECT_EQ(first.last(), handOver_t{});
    const handOver_t car{"WX 1234A", "VIN1", "Škoda Octavia", "123456", "Jan\nKowalski", ""};
    ASSERT_TRUE(first.keep(car));
    ASSERT_TRUE(first.keepWorkshop({"Auto-Gaz", "ul. Łąkowa 5", "22 123"}));
    EXPECT_EQ(first.file().parent_path(), CSettingsHistory("SIM000042", root).folder());

    handOver_t expected = car;
    expected.customer = "Jan Kowalski";  // one line
    EXPECT_EQ(CHandOverStore("SIM000042", root, user).last(), expected);
    // Another controller has its own last report; the workshop is the same for all.
    const CHandOverStore other("SIM000007", root, user);
    EXPECT_EQ(other.last(), handOver_t{});
    EXPECT_EQ(other.workshop(), (workshop_t{"Auto-Gaz", "ul. Łąkowa 5", "22 123"}));
    // The workshop's name is the one the mounting data propose.
    EXPECT_EQ(user.get("Mount Service Name"), "Auto-Gaz");
    // The history's snapshots are not disturbed by the file beside them.
    EXPECT_TRUE(CSettingsHistory("SIM000042", root).list().empty());
}

}  // namespace
