// The installation report rendered offscreen to a PDF, its text read back with pdftotext: the
// report itself, the File menu's item after a session's autocalibration, clearing of the errors
// and injector test against a simulated controller, and the print path onto a PDF printer.
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "calibration/calibrationtexts.h"
#include "multilang/translate.h"
#include "page_fixture.h"
#include "pages/autosetupview.h"
#include "pages/errcodesview.h"
#include "pages/installationreport.h"
#include "pages/servicetoolsview.h"
#include "shell/injectorsafetytexts.h"
#include "sim/enginemodel.h"

using namespace commands;

// Renders the installation report to PDF and reads its text back with pdftotext, both for fixed
// settings records and for a session driven through the pages against a simulated controller.
// textOf returns an empty string when pdftotext fails or times out, so a missing tool makes the
// containment checks fail instead of passing. reportThroughTheMenu answers the file dialog through
// the pilot with a path under the test home and gives up unless exactly one dialog was shown. The
// session test relies on its order: the autocalibration, then the errors page's read and clear,
// then the injector toggling, all before reports are written in each language.
class TestInstallationReport : public CPageTestBase {
    Q_OBJECT

  private slots:
    void init() { setUpHome(); }
    // The tests change the current language, which outlives the application, so Polish is restored
    // after each one.
    void cleanup() {
        tearDown();
        setCurrentLanguage(LANG_PL);
    }
    void pdf_holdsTheIdentityCountersMountingDataAndSettingsInTheCurrentLanguage();
    void pdf_leavesOutTheSessionOfAnotherController();
    void fileMenu_reportsTheSessionsAutocalibrationClearingAndInjectorTest();
    void print_rendersOntoAPdfPrinterWithoutADialog();

  private:
    // Runs pdftotext in layout mode to standard output; an empty result means the extraction
    // failed.
    static QString textOf(const QString& pdf);
    QString pdfPath(const char* name) const {
        return QString::fromStdString((m_home->path() / name).string());
    }
    // The report written through the File menu's item, answering its file dialog.
    QString reportThroughTheMenu(const char* name);
    // Decodes the bytes with the document's own decoder in the current language and splits on any
    // run of CR and LF, dropping empty parts, so each item is one fault line to look for in the
    // PDF.
    QStringList faultsOf(const deviceErrors_t& errors) {
        return QString::fromStdString(doc().decodeErrors(errors))
            .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    }
    void runOnLpg();
    // Translates a Polish key into the current language, the way the report's own texts are
    // expected to read.
    static QString inLanguage(const char* polish) {
        return QString::fromStdString(translate(polish));
    }
};

QString TestInstallationReport::textOf(const QString& pdf) {
    QProcess extractor;
    extractor.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 s; a timeout or a non-zero exit code returns an empty string.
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
    // The dialog count is taken before the trigger, so a report written without asking for a file,
    // or not written at all, returns empty.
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
    // Both the selection and the fuel mode are set, then the wait below lasts until the document's
    // newest sample shows the mode change.
    m_sim->model().update([](controllerState_t& s) {
        s.selection = controllerState_t::SELECT_LPG;
        s.fuelMode = controllerState_t::MODE_LPG;
    });
    // The lambda is called again on each poll, so it reads the newest sample every time, for up to
    // 5 s.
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
    // The test expects 0x0103 to read as "1.03" in the PDF.
    record.m_devInfo.m_version = 0x0103;
    // The second counter, 7200 * 12, is expected to read "12.0 h" on the LPG working time line.
    record.m_devInfo.m_statistic = {7200 * 3, 7200 * 12};
    record.m_devInfo.m_mountDate = "14/06/2019";
    record.m_devInfo.m_engine = "1598";
    record.m_switchRPM = 1800;
    record.m_setupTimes[4] = -6;
    struct languageCase_t {
        int language;
        const char* title;
        const char* rpm;
        const char* lpgHours;
        const char* nothingDone;
    };
    const languageCase_t cases[] = {
        {LANG_PL, "Raport montażu instalacji LPG", "Obroty przełączania", "Czas pracy na LPG",
         "Nie wykonano w tej sesji."},
        {LANG_EN, "LPG installation report", "Switching RPM", "Working time on LPG",
         "Not done in this session."},
    };
    for (const languageCase_t& c : cases) {
        setCurrentLanguage(c.language);
        // The report is built after the language is set, and its texts follow that language.
        const CInstallationReport report(record, "Warsztat Test");
        // The suggested file name starts with the serial and an underscore.
        QVERIFY(report.fileName().startsWith(QStringLiteral("SIM000042_")));
        const QString path = pdfPath("r.pdf");
        QVERIFY(report.writePdf(path));
        const QString text = textOf(path);
        QVERIFY2(text.contains(QString::fromUtf8(c.title)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("SIM000042")));
        QVERIFY(text.contains(QStringLiteral("Warsztat Test")));
        QVERIFY(text.contains(QStringLiteral("1.03")));
        QVERIFY(text.contains(QString::fromUtf8(c.lpgHours)));
        QVERIFY(text.contains(QStringLiteral("12.0 h")));
        QVERIFY(text.contains(QStringLiteral("1598")));
        // Any whitespace may separate the label and its value, since layout mode pads the columns.
        const QRegularExpression rpm(QString::fromUtf8(c.rpm) + QStringLiteral("\\s+1800"));
        QVERIFY2(text.contains(rpm), qPrintable(text));
        // Nothing happened in a session: the autocalibration and the injector test say so.
        QCOMPARE(text.count(QString::fromUtf8(c.nothingDone)), 2);
    }
    setCurrentLanguage(LANG_PL);
    // A folder that does not exist takes no report.
    QVERIFY(!CInstallationReport(record, {}).writePdf(QStringLiteral("/nonexistent/dir/r.pdf")));
}

void TestInstallationReport::pdf_leavesOutTheSessionOfAnotherController() {
    settings_t record;
    record.m_devInfo.m_serial = "SIM000042";
    // The journal belongs to SIM000007 while the record's serial is SIM000042, so the first report
    // must leave the journal out.
    CSessionJournal journal;
    journal.setController("SIM000007");
    journal.noteCalibration({});
    // Mask 0x0B over 4 injectors has bit 2 clear, so injector 3 is the one expected to be listed
    // as off.
    journal.noteInjectorsSending(0x0B, 4);
    const QString path = pdfPath("other.pdf");
    QVERIFY(CInstallationReport(record, {}, journal.contents()).writePdf(path));
    const QString text = textOf(path);
    QCOMPARE(text.count(QStringLiteral("Nie wykonano w tej sesji.")), 2);
    QVERIFY(!text.contains(QStringLiteral("Autokalibracja na biegu jałowym")));

    // The same journal for this controller is reported.
    record.m_devInfo.m_serial = "SIM000007";
    // With a matching serial the same journal appears, with the unconfirmed mask and the warning
    // about the end state.
    QVERIFY(CInstallationReport(record, {}, journal.contents()).writePdf(path));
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
    // Built directly with an engine model as its sample source, so the autocalibration sees the
    // warm engine's mismatch.
    m_sim = std::make_unique<CSimRunner>(simOptions_t{115200});
    m_sim->model().setSampleSource(std::make_unique<CEngineModel>(engine));
    // The two memories differ, so the report's sections from before and after the clearing can be
    // told apart.
    const deviceErrors_t before{0, 0x02, 0, 0};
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

    // Nothing done yet: the report says so.
    const QString untouched = reportThroughTheMenu("untouched.pdf");
    QVERIFY2(untouched.contains(QStringLiteral("SIM000001")), qPrintable(untouched));
    QCOMPARE(untouched.count(QStringLiteral("Nie wykonano w tej sesji.")), 2);
    QVERIFY(untouched.contains(QStringLiteral("Błędów nie kasowano w tej sesji.")));

    // The whole autocalibration at idle, as the page runs it.
    CAutoSetupView* autocal = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(autocal != nullptr);
    // After the run the correction must lie within 0.025 ms of the 2.35 ms offset, with 1e-9 of
    // slack for floating-point rounding.
    autocal->onStart();
    const double correction = doc().settings().m_mainCorr;
    QVERIFY(std::abs(correction - 2.35) <= 0.025 + 1e-9);

    // The errors page reads the memory, clears it, and the fault comes back at once.
    CErrCodesView* errors = show<CErrCodesView>(VIEW_ERROR_CODES);
    QVERIFY(errors != nullptr);
    errors->readButton()->click();
    errors->clearButton()->click();
    // The clear empties the simulator's memory before the new fault is stored in it.
    QVERIFY(!m_sim->model().holdsErrors());
    m_sim->model().update([&](controllerState_t& s) { s.errors = after; });

    // Injector 3 off and on again on the service page.
    CServiceToolsView* service = show<CServiceToolsView>(VIEW_SERVICE_TOOLS);
    QVERIFY(service != nullptr);
    runOnLpg();
    service->injectorButton(3)->click();
    // Clicking injector 3 clears bit 2, giving 0x0B from 0x0F; a second click sets it again.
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
          languageCase_t{LANG_EN, "session-en.pdf", "Switching RPM"}}) {
        // The language is switched through the document; both reports describe the same session.
        doc().onLanguageCommand(c.language);
        const QString text = reportThroughTheMenu(c.file);
        QVERIFY2(text.contains(QStringLiteral("SIM000001")), qPrintable(text));
        QVERIFY(text.contains(QString::fromUtf8(c.rpm)));
        // The autocalibration, how it ended and the correction it left.
        const QRegularExpression idle(
            QRegularExpression::escape(inLanguage("Autokalibracja na biegu jałowym")) +
            QStringLiteral("\\s+") + QRegularExpression::escape(inLanguage("Zakończona")));
        QVERIFY2(text.contains(idle), qPrintable(text));
        // The correction appears with three decimals and " ms" after the translated label.
        QVERIFY(text.contains(
            QString::fromStdString(calibrationTranslate("Dodatek obowiązujący w sterowniku")) +
            QStringLiteral(": ") + QString::asprintf("%.3f", correction) + QStringLiteral(" ms")));
        // The memory before the clearing, then after it, each decoded in the current language.
        const qsizetype beforeAt = text.indexOf(inLanguage("Przed kasowaniem"));
        const qsizetype afterAt = text.indexOf(inLanguage("Po kasowaniu"));
        QVERIFY(beforeAt > 0);
        QVERIFY(afterAt > beforeAt);
        const QStringList beforeFaults = faultsOf(before);
        const QStringList afterFaults = faultsOf(after);
        QVERIFY(!beforeFaults.isEmpty() && !afterFaults.isEmpty());
        for (const QString& fault : beforeFaults) {
            // Each fault of the first memory must fall between the two headings, so it is not
            // merely printed in the later section.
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
        // Every section was done in this session, so the "not done" text may not appear anywhere.
        QVERIFY(!text.contains(inLanguage("Nie wykonano w tej sesji.")));
    }
    QVERIFY(m_pilot->messages.size() <= 1);  // the autocalibration's "stable RPM" only
}

void TestInstallationReport::print_rendersOntoAPdfPrinterWithoutADialog() {
    QVERIFY(startConnected());
    QAction* item = frame().menuCommand(INSTALLATION_REPORT_PRINT);
    QVERIFY(item != nullptr);
    // The menu item's text follows the language switch made through the document.
    QCOMPARE(item->text(), QStringLiteral("Drukuj raport montażu..."));
    doc().onLanguageCommand(LANG_EN);
    QCOMPARE(item->text(), QStringLiteral("Print installation report..."));
    deviceErrors_t errors{};
    // A read followed by resetDevice is what the "Errors cleared" and "After clearing" lines
    // checked below rely on.
    QVERIFY(doc().readErrors(errors));
    QVERIFY(doc().resetDevice());

    QPrinter printer(QPrinter::HighResolution);
    // A PDF printer with an output file, so printReport renders straight into that file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = pdfPath("printed.pdf");
    printer.setOutputFileName(path);
    QVERIFY(frame().printReport(printer));
    const QString text = textOf(path);
    QVERIFY2(text.contains(QStringLiteral("LPG installation report")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("SIM000001")));
    QVERIFY(text.contains(QStringLiteral("Errors cleared")));
    QVERIFY(text.contains(QStringLiteral("After clearing")));
    // The printer's document name takes the same serial-prefixed form as the report's file name.
    QVERIFY(printer.docName().startsWith(QStringLiteral("SIM000001_")));
    QVERIFY(m_pilot->messages.isEmpty());
}

ORVEN_SHELL_TEST_MAIN(TestInstallationReport)
#include "report_test.moc"
