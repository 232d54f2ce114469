// The history page against a simulated controller: a change made on the configuration side
// shows as one snapshot with its differences, and "Restore" writes exactly the snapshot back
// after asking, through the load sequence.
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "calibration/levelsensor.h"
#include "data/settingsframe.h"
#include "multilang/translate.h"
#include "page_fixture.h"
#include "pages/historyview.h"
#include "shell/mainframe.h"
#include "shell/shell_fixture.h"
#include "ui/lpgdevdoc.h"

using namespace commands;

// Each test compares the history page's tables with the simulator's controller state. page()
// fetches the frame's current view on every call, so the reference it returns stays up to date
// after reloads.
class TestHistoryView : public CPageTestBase {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void aChange_showsAsOneSnapshotWithItsDifferences_andRestoreWritesItBack();
    void restoreRefused_sendsNothing();
    void mountingAndThresholds_showAsRows_andRestoreBringsThemBack();
    void copies_keepTheirIdentifierAfterLaterWrites_andTheFirstIsMarkedAsFound();
    void theFileMenuOpensThePage();

  private:
    void startConnected();
    void changeSwitchRpm();
    int changeRow(const QString& field);
    CHistoryView& page();
};

void TestHistoryView::init() {
    setUpHome();
}

void TestHistoryView::cleanup() {
    tearDown();
    setCurrentLanguage(LANG_PL);
}

// Connects and opens the history page; a failure of either step fails the check here.
void TestHistoryView::startConnected() {
    QVERIFY(CPageTestBase::startConnected());
    QVERIFY(show<CHistoryView>(VIEW_HISTORY) != nullptr);
}

// Changes two values, the switch RPM and setup time 2, and writes them as one record, expecting
// writeStep_t::none. The reload then lists the snapshot this write made, which is why that
// snapshot counts two changes.
void TestHistoryView::changeSwitchRpm() {
    doc().settings().m_switchRPM = 2000;
    doc().settings().m_setupTimes[2] = 12;
    QCOMPARE(doc().writeRecord(doc().settings(), settingsWrite_t{}), writeStep_t::none);
    page().reload();
}

// Asserts that the current view is the history page.
CHistoryView& TestHistoryView::page() {
    auto* view = qobject_cast<CHistoryView*>(frame().currentView());
    Q_ASSERT(view != nullptr);
    return *view;
}

void TestHistoryView::aChange_showsAsOneSnapshotWithItsDifferences_andRestoreWritesItBack() {
    startConnected();
    // Before any write there are no snapshots and Restore is disabled.
    QCOMPARE(page().snapshotTable()->rowCount(), 0);
    QVERIFY(!page().restoreButton()->isEnabled());
    // Saved for comparison after the restore: the controller must end exactly as it was before the
    // change.
    const auto heldSettings = m_sim->model().state().settings;
    const auto heldTable = m_sim->model().state().setupTable;
    changeSwitchRpm();

    QCOMPARE(page().snapshotTable()->rowCount(), 1);
    // Column 1 holds the kind of snapshot and column 2 its number of changes. In the change table,
    // column 0 names the field and column 2 holds the new value.
    QCOMPARE(page().snapshotTable()->item(0, 1)->text(), QStringLiteral("Zmiana ustawień"));
    QCOMPARE(page().snapshotTable()->item(0, 2)->text(), QStringLiteral("2"));
    QTableWidget& changes = *page().changeTable();
    QCOMPARE(changes.rowCount(), 2);
    QCOMPARE(changes.item(0, 0)->text(), QStringLiteral("Obroty przełączania"));
    QCOMPARE(changes.item(0, 2)->text(), QStringLiteral("2000"));

    m_pilot->questionAnswer = QMessageBox::Yes;
    page().restoreButton()->click();
    // The single message lists the differences the restore will undo, with 2000 for the switch RPM
    // on the left of the arrow.
    QCOMPARE(m_pilot->messages.size(), 1);
    QVERIFY(m_pilot->messages[0].contains(QStringLiteral("2000 -> ")));
    // Exactly the snapshot is in the controller again.
    QCOMPARE(m_sim->model().state().settings, heldSettings);
    QCOMPARE(m_sim->model().state().setupTable, heldTable);
    // The restore kept what it replaced.
    QCOMPARE(page().snapshotTable()->rowCount(), 2);
    QCOMPARE(page().snapshotTable()->item(0, 1)->text(), QStringLiteral("Przywrócenie kopii"));
}

void TestHistoryView::restoreRefused_sendsNothing() {
    startConnected();
    changeSwitchRpm();
    const auto changed = m_sim->model().state().settings;
    // With No as the answer, the restore stops after its one message.
    m_pilot->questionAnswer = QMessageBox::No;
    m_sim->log().clear();
    page().restoreButton()->click();
    QCOMPARE(m_pilot->messages.size(), 1);
    // The differences are worked out against the controller: it was read, and nothing else.
    for (const operation_t& op : operationsOf(m_sim->log())) {
        QCOMPARE(op.type, uint8_t{MSG_TYPE_COMMAND});
        QVERIFY(op.command == CMD_SETUP || op.command == CMD_SETUP_TABLE ||
                op.command == CMD_MOUNT_DATA);
    }
    // The controller keeps the changed settings, and no restore snapshot appears.
    QCOMPARE(m_sim->model().state().settings, changed);
    QCOMPARE(page().snapshotTable()->rowCount(), 1);
}

// Searches column 0 row by row for the field name and returns -1 when it is absent, which callers
// then verify.
int TestHistoryView::changeRow(const QString& field) {
    QTableWidget& changes = *page().changeTable();
    for (int row = 0; row < changes.rowCount(); ++row) {
        if (changes.item(row, 0)->text() == field) {
            return row;
        }
    }
    return -1;
}

void TestHistoryView::mountingAndThresholds_showAsRows_andRestoreBringsThemBack() {
    startConnected();
    const auto held = m_sim->model().state();
    {
        // The scope groups the mount-data and fuel-sensor writes under one change, so the reload
        // shows a single snapshot with five differences.
        CLPGDevice::CChangeScope change(doc(), "mounting", true);
        doc().settings().m_devInfo.m_engine = "1998";
        QVERIFY(doc().writeMountData());
        QVERIFY(doc().writeFuelSensor(CLevelSensor::toBlock({200, 150, 90, 30})));
    }
    page().reload();

    QCOMPARE(page().snapshotTable()->rowCount(), 1);
    QCOMPARE(page().snapshotTable()->item(0, 2)->text(), QStringLiteral("5"));
    QTableWidget& changes = *page().changeTable();
    const int engine = changeRow(QStringLiteral("Pojemność silnika [cm3]"));
    QVERIFY(engine >= 0);
    // Column 1 holds the value before the change and column 2 the one after: 1598 to 1998 for the
    // engine, 220 to 200 for T1.
    QCOMPARE(changes.item(engine, 1)->text(), QStringLiteral("1598"));
    QCOMPARE(changes.item(engine, 2)->text(), QStringLiteral("1998"));
    const int t1 = changeRow(QStringLiteral("Czujnik poziomu LPG T1"));
    QVERIFY(t1 >= 0);
    QCOMPARE(changes.item(t1, 1)->text(), QStringLiteral("220"));
    QCOMPARE(changes.item(t1, 2)->text(), QStringLiteral("200"));
    QVERIFY(changeRow(QStringLiteral("Czujnik poziomu LPG T4")) >= 0);

    m_pilot->questionAnswer = QMessageBox::Yes;
    page().restoreButton()->click();
    QCOMPARE(m_pilot->messages.size(), 1);
    // The restore message puts the current value first and the value it restores second.
    QVERIFY(m_pilot->messages[0].contains(QStringLiteral("1998 -> 1598")));
    QVERIFY(m_pilot->messages[0].contains(QStringLiteral("Czujnik poziomu LPG T1: 200 -> 220")));
    // Both the mount data and the sensor block are back as they were before the scope.
    QCOMPARE(m_sim->model().state().mountData, held.mountData);
    QCOMPARE(m_sim->model().state().fuelSensor, held.fuelSensor);
    QCOMPARE(page().snapshotTable()->rowCount(), 2);
    QCOMPARE(page().snapshotTable()->item(0, 1)->text(), QStringLiteral("Przywrócenie kopii"));
    // The copy the restore made holds what it replaced: the thresholds too.
    QCOMPARE(page().snapshotTable()->item(0, 2)->text(), QStringLiteral("5"));
}

void TestHistoryView::copies_keepTheirIdentifierAfterLaterWrites_andTheFirstIsMarkedAsFound() {
    startConnected();
    changeSwitchRpm();
    QTableWidget& copies = *page().snapshotTable();
    QCOMPARE(copies.rowCount(), 1);
    // Column 0 shows the snapshot identifier, which equals the id of the first entry in the
    // document's history list. Column 3 marks this first copy.
    const QString first = copies.item(0, 0)->text();
    QCOMPARE(first, QString::fromStdString(doc().history().list().front().id));
    QCOMPARE(copies.item(0, 3)->text(), QStringLiteral("stan zastany"));

    doc().settings().m_switchRPM = 2500;
    QCOMPARE(doc().writeRecord(doc().settings(), settingsWrite_t{}), writeStep_t::none);
    page().reload();
    // The newest comes first; the first copy is still named and marked as it was.
    QCOMPARE(copies.rowCount(), 2);
    // The newer copy gets a different identifier and no mark, while row 1 keeps the first copy's
    // identifier and mark.
    QVERIFY(copies.item(0, 0)->text() != first);
    QCOMPARE(copies.item(0, 3)->text(), QString());
    QCOMPARE(copies.item(1, 0)->text(), first);
    QCOMPARE(copies.item(1, 3)->text(), QStringLiteral("stan zastany"));
    QCOMPARE(copies.horizontalHeaderItem(0)->text(), QStringLiteral("Kopia"));
}

void TestHistoryView::theFileMenuOpensThePage() {
    // Starts the simulator and the application here, in English, instead of through
    // startConnected, so the page is opened only through the menu.
    m_sim = startSimulator(makeSample(100, 40, 2000));
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = LANG_EN;
    options.timing = quickTiming();
    application().initInstance(options);
    QAction* item = frame().menuCommand(VIEW_HISTORY_MENU);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("Settings history..."));
    item->trigger();
    // Triggering the menu item switches the frame to the history page, whose button label follows
    // the English language.
    QCOMPARE(frame().currentPage(), int{VIEW_HISTORY});
    QCOMPARE(page().restoreButton()->text(), QStringLiteral("Restore"));
}

ORVEN_SHELL_TEST_MAIN(TestHistoryView)
#include "history_test.moc"
