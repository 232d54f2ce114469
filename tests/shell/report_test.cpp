// The installation report rendered offscreen to a PDF, its text read back with pdftotext: the
// report itself, the File menu's item after a session's autocalibration, clearing of the errors
// and injector test against a simulated controller, and the print path onto a PDF printer.
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "multilang/injectorsafetytexts.h"
#include "multilang/translate.h"
#include "pages/autosetupview.h"
#include "pages/errcodesview.h"
#include "pages/page_fixture.h"
#include "pages/servicetoolsview.h"
#include "report/handoverreport.h"
#include "shell/installationreport.h"
#include "sim/enginemodel.h"
#include "support/pdftext.h"

using namespace commands;

class TestInstallationReport : public CPageTestBase {
    Q_OBJECT

  private slots:
    void init() { setUpHome(); }
    void cleanup() {
        tearDown();
        setCurrentLanguage(LANG_PL);
    }
    void pdf_holdsTheIdentityCountersMountingDataAndSettingsInTheCurrentLanguage();
    void pdf_leavesOutTheSessionOfAnotherController();
    void fileMenu_reportsTheSessionsAutocalibrationClearingAndInjectorTest();
    void print_rendersOntoAPdfPrinterWithoutADialog();

  private:
    static QString textOf(const QString& pdf);
    QString pdfPath(const char* name) const {
        return QString::fromStdString((m_home->path() / name).string());
    }
    // The report written through the File menu's item, answering its file dialog.
    QString reportThroughTheMenu(const char* name);
    QStringList faultsOf(const deviceErrors_t& errors) {
        QStringList faults;
        for (const std::string& fault : CHandOverReport::faults(
                 errors,
                 [this](const deviceErrors_t& bytes) { return doc().decodeErrors(bytes); })) {
            faults << QString::fromStdString(fault);
        }
        return faults;
    }
    void runOnLpg();
    static QString inLanguage(const char* polish) {
        return QString::fromStdString(translate(polish));
    }
};

QString TestInstallationReport::textOf(const QString& pdf) {
    QProcess extractor;
    extractor.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!extractor.waitForFinished(30000) || extractor.exitCode() != 0) {
        return {};
    }
    // The font's ligatures ("ff", "fi") come back as single characters: compared as letters.
    return QString::fromUtf8(extractor.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

QString TestInstallationReport::reportThroughTheMenu(const char* name) {
    const QString path = pdfPath(name);
    m_pilot->fileToChoose = path;
    const int dialogs = m_pilot->fileDialogs;
    QAction* item = frame().menuCommand(INSTALLATION_REPORT);
    if (item == nullptr) {
        return {};
    }
    item->trigger();
    if (m_pilot->fileDialogs != dialogs + 1) {
        return {};
    }
    return textOf(path);
}

void TestInstallationReport::runOnLpg() {
    m_sim->model().update([](controllerState_t& s) {
        s.selection = controllerState_t::SELECT_LPG;
        s.fuelMode = controllerState_t::MODE_LPG;
    });
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            diag_t sample{};
            return doc().diagData().getLast(sample) && sample.mode == 3;
        }(),
        5000);
}

void TestInstallationReport::
    pdf_holdsTheIdentityCountersMountingDataAndSettingsInTheCurrentLanguage() {
    settings_t record;
    record.m_devInfo.m_serial = "SIM000042";
    record.m_devInfo.m_version = 0x0103;
    record.m_devInfo.m_statistic = {7200 * 3, 7200 * 12 + 120 * 5};
    record.m_devInfo.m_mountDate = "14/06/2019";
    record.m_devInfo.m_engine = "1598";
    record.m_switchRPM = 1800;
    record.m_setupTimes[4] = -6;
    record.m_setupTimes[19] = 14;
    struct languageCase_t {
        int language;
        const char* title;
        const char* rpm;
        const char* lpgHours;
        const char* working;  // the LPG counter as the device-information page shows it
        const char* nothingDone;
        const char* registration;
    };
    const languageCase_t cases[] = {
        {LANG_PL, "Raport montażu instalacji LPG", "Obroty przełączania", "Czas pracy - LPG",
         "12 godz : 05 min", "Nie wykonano w tej sesji.", "Numer rejestracyjny"},
        {LANG_EN, "LPG installation report", "Switching RPM", "Work on LPG", "12 h : 05 min",
         "Not done in this session.", "Registration number"},
        {LANG_DE, "LPG-Einbaubericht", "Umdrehungen des automatischen Umschaltens auf LPG",
         "Arbeitsdauer für LPG", "12 h : 05 min", "In dieser Sitzung nicht durchgeführt.",
         "Kennzeichen"},
    };
    for (const languageCase_t& c : cases) {
        setCurrentLanguage(c.language);
        handOverInput_t input;
        input.record = record;
        input.workshop.name = "Warsztat Test";
        input.handOver = {"WX 1234A", "WVWZZZ1JZXW000001", "Škoda Octavia",
                          "123456",   "Zażółć Gęślą",      "13/12/2027"};
        input.date = "2026-12-13";
        const CInstallationReport report(input);
        QCOMPARE(report.fileName(), QStringLiteral("SIM000042_2026-12-13.pdf"));
        const QString path = pdfPath("r.pdf");
        QVERIFY(report.writePdf(path));
        const QString text = textOf(path);
        QVERIFY2(text.contains(QString::fromUtf8(c.title)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("SIM000042")));
        QVERIFY(text.contains(QStringLiteral("Warsztat Test")));
        // The version and working time as on the device-information page.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\s1\\.3\\s"))),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("1.03")));
        QVERIFY(text.contains(QString::fromUtf8(c.lpgHours) + QStringLiteral(" ")));
        QVERIFY2(text.contains(QString::fromUtf8(c.working)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("1598")));
        const QRegularExpression rpm(QRegularExpression::escape(QString::fromUtf8(c.rpm)) +
                                     QStringLiteral("\\s+1800"));
        QVERIFY2(text.contains(rpm), qPrintable(text));
        // The hand-over fields, Polish letters as typed.
        QVERIFY(text.contains(QRegularExpression(QString::fromUtf8(c.registration) +
                                                 QStringLiteral("\\s+WX 1234A"))));
        QVERIFY(text.contains(QStringLiteral("Škoda Octavia")));
        QVERIFY(text.contains(QStringLiteral("Zażółć Gęślą")));
        QVERIFY(text.contains(inLanguage("Podpis klienta")));
        // The corrections chart titled as on its page, numbered 1 to 20, with the bars' values.
        QVERIFY(text.contains(inLanguage("Poprawki [%] dla czasów wtrysków")));
        QVERIFY2(
            text.contains(QRegularExpression(QStringLiteral("\\b1\\s+2\\s+3\\s.*\\s19\\s+20\\b"))),
            qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\s-6\\s"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\s14\\s"))));
        // Nothing happened in a session: the autocalibration and the injector test say so.
        QCOMPARE(text.count(QString::fromUtf8(c.nothingDone)), 2);
    }
    setCurrentLanguage(LANG_PL);
    // A folder that does not exist takes no report.
    handOverInput_t input;
    input.record = record;
    QVERIFY(!CInstallationReport(input).writePdf(QStringLiteral("/nonexistent/dir/r.pdf")));
}

void TestInstallationReport::pdf_leavesOutTheSessionOfAnotherController() {
    handOverInput_t input;
    input.record.m_devInfo.m_serial = "SIM000042";
    CSessionJournal journal;
    journal.setController("SIM000007");
    journal.noteCalibration({});
    journal.noteInjectorsSending(0x0B, 4);
    input.session = journal.contents();
    const QString path = pdfPath("other.pdf");
    QVERIFY(CInstallationReport(input).writePdf(path));
    const QString text = textOf(path);
    QCOMPARE(text.count(QStringLiteral("Nie wykonano w tej sesji.")), 2);
    QVERIFY(!text.contains(QStringLiteral("Autokalibracja na biegu jałowym")));

    // The same journal for this controller is reported.
    input.record.m_devInfo.m_serial = "SIM000007";
    QVERIFY(CInstallationReport(input).writePdf(path));
    const QString own = textOf(path);
    QVERIFY2(own.contains(QStringLiteral("Autokalibracja na biegu jałowym")), qPrintable(own));
    QVERIFY(own.contains(QStringLiteral("Wyłączone wtryskiwacze LPG: 3 (niepotwierdzone)")));
    // An unconfirmed mask may have been taken: the end does not claim every injector is on.
    QVERIFY(own.contains(QStringLiteral("Na koniec nie wszystkie wtryskiwacze LPG są włączone!")));
}

void TestInstallationReport::fileMenu_reportsTheSessionsAutocalibrationClearingAndInjectorTest() {
    // A warm idle engine whose LPG injectors need 2.35 ms more, and a fault in the memory.
    engineConfig_t engine;
    engine.warm = true;
    engine.mismatch.offsetMs = 2.35;
    engine.mismatch.bandPercent = injectorMismatch_t::filledBands(0);
    m_sim = std::make_unique<CSimRunner>(simOptions_t{115200});
    m_sim->model().setSampleSource(std::make_unique<CEngineModel>(engine));
    // The I2C bus' fault is a code name on the error codes page: the report says it in words.
    const deviceErrors_t before{0x01, 0x02, 0, 0};
    const deviceErrors_t after{0, 0, 0x01, 0};
    m_sim->model().update([&](controllerState_t& s) {
        s.errors = before;
        s.injCount = 4;
    });
    m_sim->start();
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = LANG_PL;
    options.timing = runTiming();
    application().initInstance(options);
    QVERIFY(doc().isConnected());

    // Nothing done yet: the report says so. The car's fields are typed into the dialog.
    const handOver_t car{"KR 5T0P", "WVWZZZ1JZXW000001", "Škoda Octavia",
                         "123456",  "Zażółć Gęślą",      "13/12/2027"};
    m_pilot->reportFields = car;
    m_pilot->workshopFields = workshop_t{"Auto-Gaz Łódź", "ul. Łąkowa 5", "+48 22 123 45 67"};
    const QString untouched = reportThroughTheMenu("untouched.pdf");
    QCOMPARE(m_pilot->reportDialogs, 1);
    QCOMPARE(m_pilot->proposedFields, handOver_t{});
    // The dialog fits the smallest screen the program runs on.
    QVERIFY(m_pilot->reportDialogSize.width() <= 800 && m_pilot->reportDialogSize.height() <= 560);
    QVERIFY2(untouched.contains(QStringLiteral("Zażółć Gęślą")), qPrintable(untouched));
    QVERIFY(untouched.contains(QStringLiteral("Auto-Gaz Łódź")));
    QVERIFY(untouched.contains(QStringLiteral("+48 22 123 45 67")));
    m_pilot->reportFields.reset();
    m_pilot->workshopFields.reset();
    QVERIFY2(untouched.contains(QStringLiteral("SIM000001")), qPrintable(untouched));
    QCOMPARE(untouched.count(QStringLiteral("Nie wykonano w tej sesji.")), 2);
    QVERIFY(untouched.contains(QStringLiteral("Błędów nie kasowano w tej sesji.")));

    // The whole autocalibration at idle, as the page runs it.
    CAutoSetupView* autocal = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(autocal != nullptr);
    const double initial = doc().settings().m_mainCorr;
    autocal->onStart();
    const double correction = doc().settings().m_mainCorr;
    QVERIFY(std::abs(correction - 2.35) <= 0.025 + 1e-9);

    // The errors page reads the memory, clears it, and the fault comes back at once.
    CErrCodesView* errors = show<CErrCodesView>(VIEW_ERROR_CODES);
    QVERIFY(errors != nullptr);
    errors->readButton()->click();
    errors->clearButton()->click();
    QVERIFY(!m_sim->model().holdsErrors());
    m_sim->model().update([&](controllerState_t& s) { s.errors = after; });

    // Injector 3 off and on again on the service page.
    CServiceToolsView* service = show<CServiceToolsView>(VIEW_SERVICE_TOOLS);
    QVERIFY(service != nullptr);
    runOnLpg();
    service->injectorButton(3)->click();
    QCOMPARE(m_sim->model().injectorMask(), uint8_t{0x0B});
    service->injectorButton(3)->click();
    QCOMPARE(m_sim->model().injectorMask(), uint8_t{0x0F});

    struct languageCase_t {
        int language;
        const char* file;
        const char* rpm;  // a setting under the configuration page's name
    };
    for (const languageCase_t& c :
         {languageCase_t{LANG_PL, "session-pl.pdf", "Obroty przełączania"},
          languageCase_t{LANG_DE, "session-de.pdf",
                         "Umdrehungen des automatischen Umschaltens auf LPG"}}) {
        doc().onLanguageCommand(c.language);
        const QString text = reportThroughTheMenu(c.file);
        // This controller's last report proposed its car's fields.
        QCOMPARE(m_pilot->proposedFields, car);
        QCOMPARE(m_pilot->proposedWorkshop.name, std::string("Auto-Gaz Łódź"));
        QVERIFY(text.contains(QStringLiteral("WVWZZZ1JZXW000001")));
        QVERIFY2(text.contains(QStringLiteral("SIM000001")), qPrintable(text));
        QVERIFY(text.contains(QString::fromUtf8(c.rpm)));
        // The autocalibration, how it ended and the correction it left.
        const QRegularExpression idle(
            QRegularExpression::escape(inLanguage("Autokalibracja na biegu jałowym")) +
            QStringLiteral("\\s+") + QRegularExpression::escape(inLanguage("Zakończona")));
        QVERIFY2(text.contains(idle), qPrintable(text));
        // The main correction before and after it.
        const auto corrected = [&text](const char* label, double value) {
            return text.contains(QRegularExpression(
                QRegularExpression::escape(inLanguage(label)) + QStringLiteral("\\s+") +
                QRegularExpression::escape(QString::asprintf("%.3f ms", value))));
        };
        QVERIFY2(corrected("Dodatek przed autokalibracją", initial), qPrintable(text));
        QVERIFY2(corrected("Dodatek po autokalibracji", correction), qPrintable(text));
        // Faults in words of the report's language, never a code name.
        QVERIFY(!text.contains(QStringLiteral("ERR_I2C")));
        QVERIFY(text.contains(inLanguage("Układ na magistrali I2C nie odpowiada")));
        // The memory before the clearing, then after it, each decoded in the current language.
        const qsizetype beforeAt = text.indexOf(inLanguage("Przed kasowaniem"));
        const qsizetype afterAt = text.indexOf(inLanguage("Po kasowaniu"));
        QVERIFY(beforeAt > 0);
        QVERIFY(afterAt > beforeAt);
        const QStringList beforeFaults = faultsOf(before);
        const QStringList afterFaults = faultsOf(after);
        QVERIFY(!beforeFaults.isEmpty() && !afterFaults.isEmpty());
        for (const QString& fault : beforeFaults) {
            const qsizetype at = text.indexOf(fault, beforeAt);
            QVERIFY2(at > beforeAt && at < afterAt, qPrintable(fault + "\n" + text));
        }
        for (const QString& fault : afterFaults) {
            QVERIFY2(text.indexOf(fault, afterAt) > afterAt, qPrintable(fault + "\n" + text));
        }
        // Injector 3 off, then all of them on, and on at the end.
        const QString offThree = QString::fromStdString(
            CInjectorSafetyTexts().withNumbers(CInjectorSafetyTexts::OFF_LIST, {3}));
        QVERIFY2(text.contains(offThree), qPrintable(text));
        QVERIFY(text.indexOf(inLanguage("Wszystkie wtryskiwacze LPG włączone")) >
                text.indexOf(offThree));
        QVERIFY(text.contains(inLanguage("Na koniec wszystkie wtryskiwacze LPG włączone.")));
        QVERIFY(!text.contains(inLanguage("Nie wykonano w tej sesji.")));
    }
    QVERIFY(m_pilot->messages.size() <= 1);  // the autocalibration's "stable RPM" only
}

void TestInstallationReport::print_rendersOntoAPdfPrinterWithoutADialog() {
    QVERIFY(startConnected());
    QAction* item = frame().menuCommand(INSTALLATION_REPORT_PRINT);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("Drukuj raport montażu..."));
    doc().onLanguageCommand(LANG_EN);
    QCOMPARE(item->text(), QStringLiteral("Print installation report..."));
    deviceErrors_t errors{};
    QVERIFY(doc().readErrors(errors));
    QVERIFY(doc().resetDevice());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = pdfPath("printed.pdf");
    printer.setOutputFileName(path);
    QVERIFY(frame().printReport(printer));
    const QString text = textOf(path);
    QVERIFY2(text.contains(QStringLiteral("LPG installation report")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("SIM000001")));
    QVERIFY(text.contains(QStringLiteral("Errors cleared")));
    QVERIFY(text.contains(QStringLiteral("After clearing")));
    QVERIFY(printer.docName().startsWith(QStringLiteral("SIM000001_")));
    QVERIFY(m_pilot->messages.isEmpty());
    QCOMPARE(m_pilot->reportDialogs, 1);

    // No word nearer than 15 mm to the paper's edges, whatever margins the printer had.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    const double margin = CInstallationReport::MARGIN_MM * 72 / 25.4 - 0.5;
    const auto words = pdfWords(path.toStdString());
    QVERIFY(words.size() > 100);
    for (const pdfWord_t& word : words) {
        QVERIFY2(word.xMin >= margin && word.yMin >= margin &&
                     word.xMax <= paper.width() - margin && word.yMax <= paper.height() - margin,
                 qPrintable(QString::fromStdString(word.text) +
                            QStringLiteral(" at %1, %2").arg(word.xMin).arg(word.yMin)));
    }

    // Cancelling the fields' dialog makes no report.
    m_pilot->cancelReport = true;
    QPrinter cancelled(QPrinter::HighResolution);
    cancelled.setOutputFormat(QPrinter::PdfFormat);
    cancelled.setOutputFileName(pdfPath("cancelled.pdf"));
    QVERIFY(!frame().printReport(cancelled));
    QVERIFY(!QFile::exists(pdfPath("cancelled.pdf")));
}

ORVEN_SHELL_TEST_MAIN(TestInstallationReport)
#include "report_test.moc"
