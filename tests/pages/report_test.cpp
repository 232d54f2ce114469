// The installation report rendered offscreen to a PDF, its text read back with pdftotext.
#include <QProcess>
#include <QtTest>

#include "multilang/translate.h"
#include "pages/installationreport.h"
#include "shell/shell_fixture.h"

class TestInstallationReport : public QObject {
    Q_OBJECT

  private slots:
    void pdf_holdsTheIdentityCountersMountingDataAndSettingsInTheCurrentLanguage();

  private:
    static QString textOf(const QString& pdf);
};

QString TestInstallationReport::textOf(const QString& pdf) {
    QProcess extractor;
    extractor.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!extractor.waitForFinished(30000) || extractor.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(extractor.readAllStandardOutput());
}

void TestInstallationReport::
    pdf_holdsTheIdentityCountersMountingDataAndSettingsInTheCurrentLanguage() {
    CTempDir dir;
    settings_t record;
    record.m_devInfo.m_serial = "SIM000042";
    record.m_devInfo.m_version = 0x0103;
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
    };
    const languageCase_t cases[] = {
        {LANG_PL, "Raport montażu instalacji LPG", "Obroty przełączania", "Czas pracy na LPG"},
        {LANG_EN, "LPG installation report", "Switching RPM", "Working time on LPG"},
    };
    for (const languageCase_t& c : cases) {
        setCurrentLanguage(c.language);
        const CInstallationReport report(record, "Warsztat Test");
        QVERIFY(report.fileName().startsWith(QStringLiteral("SIM000042_")));
        const QString path = QString::fromStdString((dir.path() / "r.pdf").string());
        QVERIFY(report.writePdf(path));
        const QString text = textOf(path);
        QVERIFY2(text.contains(QString::fromUtf8(c.title)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("SIM000042")));
        QVERIFY(text.contains(QStringLiteral("Warsztat Test")));
        QVERIFY(text.contains(QStringLiteral("1.03")));
        QVERIFY(text.contains(QString::fromUtf8(c.lpgHours)));
        QVERIFY(text.contains(QStringLiteral("12.0 h")));
        QVERIFY(text.contains(QStringLiteral("1598")));
        const QRegularExpression rpm(QString::fromUtf8(c.rpm) + QStringLiteral("\\s+1800"));
        QVERIFY2(text.contains(rpm), qPrintable(text));
    }
    setCurrentLanguage(LANG_PL);
    // A folder that does not exist takes no report.
    QVERIFY(!CInstallationReport(record, {}).writePdf(QStringLiteral("/nonexistent/dir/r.pdf")));
}

ORVEN_SHELL_TEST_MAIN(TestInstallationReport)
#include "report_test.moc"
