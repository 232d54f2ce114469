// The manual correction page against a simulated controller: dragging and the arrow keys write
// the setup times at once, within the limits, and only what changed; without a connection the
// chart changes but nothing is stored.
#include <QtTest>

#include "page_fixture.h"
#include "pages/corrview.h"

using namespace commands;

// Each test starts on the home page through setUpHome and ends with tearDown. The checks then read
// the chart, the document's settings, the simulator's table writes and the pilot's collected
// messages, all after mouse and key events sent one by one.
class TestCorrView : public CPageTestBase {
    Q_OBJECT

  private slots:
    void init() { setUpHome(); }
    void cleanup() { tearDown(); }
    void drag_beyondThePlot_storesTheLimitAndWritesIt_data();
    void drag_beyondThePlot_storesTheLimitAndWritesIt();
    void drag_endingAtTheTablesValue_writesNothing();
    void clickBetweenPoints_selectsNothing();
    void arrows_stopOnlyAtTheExactLimits_data();
    void arrows_stopOnlyAtTheExactLimits();
    void arrows_selectTheNeighbours();
    void withoutConnection_editsAreNotStored();
    void failedWrite_keepsTheValueAndSaysSo();

  private:
    // Fixes the chart at 600 by 400, so the plot rectangle and point positions used by the drags
    // are the same in every test. Returns null when the page cannot be shown.
    CCorrView* showPage();
    // The entry the simulated controller holds (its table keeps each entry + 100).
    int controllerEntry(int index) const {
        // Example: a stored table byte of 107 reads here as 7.
        return int{m_sim->model().state().setupTable[static_cast<size_t>(index)]} - 100;
    }
    void drag(CTimeCorrChart& chart, int index, double toY);
};

CCorrView* TestCorrView::showPage() {
    auto* page = show<CCorrView>(VIEW_CORRECTIONS);
    if (page != nullptr) {
        page->chart()->resize(600, 400);
    }
    return page;
}

// Pressing 3 pixels right of and above the point still grabs it, since the tests expect that point
// selected afterwards. The move and the release share one vertical position, so the stored value
// is whatever that row maps to.
void TestCorrView::drag(CTimeCorrChart& chart, int index, double toY) {
    const QPointF from = chart.pointPosition(index);
    mouse(chart, QEvent::MouseButtonPress, from + QPointF(3, -3));
    mouse(chart, QEvent::MouseMove, QPointF(from.x(), toY));
    mouse(chart, QEvent::MouseButtonRelease, QPointF(from.x(), toY));
}

// Each row drags point 7 past one edge of the plot. The expected value is the limit the chart
// keeps on that side.
void TestCorrView::drag_beyondThePlot_storesTheLimitAndWritesIt_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");
    QTest::newRow("above the top") << true << 25;
    QTest::newRow("below the bottom") << false << -25;
}

void TestCorrView::drag_beyondThePlot_storesTheLimitAndWritesIt() {
    QFETCH(bool, up);
    QFETCH(int, expected);
    QVERIFY(startConnected());
    CCorrView* page = showPage();
    QVERIFY(page != nullptr);
    CTimeCorrChart& chart = *page->chart();
    const QRect plot = chart.scale().plot();

    // The target is 60 pixels outside the plot, so only the limit can produce the expected value.
    drag(chart, 7, up ? plot.top() - 60 : plot.bottom() + 60);

    // The drag selects the point it grabbed and stops dragging on release. The limit then reaches
    // the chart, the settings, one table write and the controller, and no message is shown.
    QCOMPARE(chart.selected(), 7);
    QVERIFY(!chart.isDragging());
    QCOMPARE(chart.value(7), expected);
    QCOMPARE(doc().settings().m_setupTimes[7], double(expected));
    QCOMPARE(writesOf(MSG_TYPE_TABLE), size_t{1});
    QCOMPARE(controllerEntry(7), expected);
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestCorrView::drag_endingAtTheTablesValue_writesNothing() {
    QVERIFY(startConnected());
    // Set before showing, so the chart loads 4 for point 3.
    doc().settings().m_setupTimes[3] = 4;
    CCorrView* page = showPage();
    CTimeCorrChart& chart = *page->chart();
    const QRect plot = chart.scale().plot();

    // Away and back before the release: only the value at the release counts.
    const QPointF at = chart.pointPosition(3);
    mouse(chart, QEvent::MouseButtonPress, at);
    mouse(chart, QEvent::MouseMove, QPointF(at.x(), plot.top()));
    QCOMPARE(chart.value(3), 25);
    mouse(chart, QEvent::MouseMove, at);
    mouse(chart, QEvent::MouseButtonRelease, at);

    // Releasing back at the start gives 4, which equals what the settings already hold. So no
    // table write is sent, even though the value passed through 25 on the way.
    QCOMPARE(chart.value(3), 4);
    QCOMPARE(writesOf(MSG_TYPE_TABLE), size_t{0});

    // One row is 1 % here: a row between two values rounds half away from zero.
    drag(chart, 3, chart.scale().pixelY(6.5));
    // Row 6.5 rounds to 7, which differs from 4, so exactly one table write carries it to the
    // controller.
    QCOMPARE(chart.value(3), 7);
    QCOMPARE(writesOf(MSG_TYPE_TABLE), size_t{1});
    QCOMPARE(controllerEntry(3), 7);
}

void TestCorrView::clickBetweenPoints_selectsNothing() {
    QVERIFY(startConnected());
    CCorrView* page = showPage();
    CTimeCorrChart& chart = *page->chart();
    // The midpoint of points 4 and 5 is equally far from both horizontally. Checking the distance
    // to point 5 against HIT_DISTANCE therefore shows the press misses both.
    const QPointF between = (chart.pointPosition(4) + chart.pointPosition(5)) / 2;
    QVERIFY(chart.pointPosition(5).x() - between.x() > CTimeCorrChart::HIT_DISTANCE);

    mouse(chart, QEvent::MouseButtonPress, between);
    QVERIFY(!chart.isDragging());
    // Had a point been grabbed, this move to the plot top would set it to 25; the all-zero check
    // below shows none was.
    mouse(chart, QEvent::MouseMove, QPointF(between.x(), chart.scale().plot().top()));
    mouse(chart, QEvent::MouseButtonRelease, between);
    // Just above a point, more than 8 pixels off, misses it as well.
    mouse(chart, QEvent::MouseButtonPress, chart.pointPosition(9) - QPointF(0, 9));
    mouse(chart, QEvent::MouseButtonRelease, chart.pointPosition(9));

    // The selection stays at its initial index 0 and every point keeps 0, so neither press changed
    // or wrote anything.
    QCOMPARE(chart.selected(), 0);
    for (int i = 0; i < CTimeCorrChart::POINT_COUNT; ++i) {
        QCOMPARE(chart.value(i), 0);
    }
    QCOMPARE(writesOf(MSG_TYPE_TABLE), size_t{0});
}

// The limits stop a step only when the value sits exactly at 25 or -25. A value already outside
// that range still steps by one, and each step that changes the value makes one table write.
void TestCorrView::arrows_stopOnlyAtTheExactLimits_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("writes");
    QTest::newRow("up at 25") << 25.0 << int{Qt::Key_Up} << 25 << 0;
    QTest::newRow("down at -25") << -25.0 << int{Qt::Key_Down} << -25 << 0;
    QTest::newRow("up at 24") << 24.0 << int{Qt::Key_Up} << 25 << 1;
    QTest::newRow("down at 25") << 25.0 << int{Qt::Key_Down} << 24 << 1;
    QTest::newRow("up beyond the limit moves on") << 30.0 << int{Qt::Key_Up} << 31 << 1;
    QTest::newRow("down below the limit moves on") << -27.0 << int{Qt::Key_Down} << -28 << 1;
}

void TestCorrView::arrows_stopOnlyAtTheExactLimits() {
    QFETCH(double, stored);
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(int, writes);
    QVERIFY(startConnected());
    doc().settings().m_setupTimes[0] = stored;
    CCorrView* page = showPage();
    CTimeCorrChart& chart = *page->chart();
    // The chart takes point 0 from the settings when the page is shown.
    QCOMPARE(chart.value(0), int(stored));

    // Only a key release is sent; the checks below show the chart acts on it.
    QTest::keyRelease(&chart, static_cast<Qt::Key>(key));

    QCOMPARE(chart.value(0), expected);
    QCOMPARE(doc().settings().m_setupTimes[0], double(expected));
    QCOMPARE(writesOf(MSG_TYPE_TABLE), size_t(writes));
}

// Left on the first point and repeated Right past the last one hold the selection at the ends
// rather than wrap. Up then raises the last point, index 19, from 0 to 1 and writes it to the
// controller.
void TestCorrView::arrows_selectTheNeighbours() {
    QVERIFY(startConnected());
    CTimeCorrChart& chart = *showPage()->chart();
    QTest::keyRelease(&chart, Qt::Key_Left);
    QCOMPARE(chart.selected(), 0);
    QTest::keyRelease(&chart, Qt::Key_Right);
    QTest::keyRelease(&chart, Qt::Key_Right);
    QCOMPARE(chart.selected(), 2);
    for (int i = 0; i < 30; ++i) {
        QTest::keyRelease(&chart, Qt::Key_Right);
    }
    QCOMPARE(chart.selected(), CTimeCorrChart::POINT_COUNT - 1);
    QTest::keyRelease(&chart, Qt::Key_Up);
    QCOMPARE(doc().settings().m_setupTimes[19], 1.0);
    QCOMPARE(controllerEntry(19), 1);
}

void TestCorrView::withoutConnection_editsAreNotStored() {
    // Starts with no controller, so edits can reach the chart only.
    QVERIFY(startWithoutController());
    doc().settings().m_setupTimes[2] = -3;
    CCorrView* page = showPage();
    CTimeCorrChart& chart = *page->chart();
    QCOMPARE(chart.value(2), -3);

    drag(chart, 2, chart.scale().plot().top());
    QTest::keyRelease(&chart, Qt::Key_Down);
    // The drag reaches the top limit of 25 and Down lowers it to 24. Yet the settings keep -3 and
    // no message appears.
    QCOMPARE(chart.value(2), 24);
    QCOMPARE(doc().settings().m_setupTimes[2], -3.0);
    QVERIFY(m_pilot->messages.isEmpty());

    // Activating the page again reloads the chart from the settings, which drops the unsaved 24.
    page->activateView();
    QCOMPARE(chart.value(2), -3);
}

void TestCorrView::failedWrite_keepsTheValueAndSaysSo() {
    QVERIFY(startConnected());
    // A noAnswer fault on table requests leaves the controller without the write, so the edit
    // fails at the device.
    fault_t refused;
    refused.kind = faultKind_t::noAnswer;
    refused.requestType = MSG_TYPE_TABLE;
    m_sim->faults().add(refused);
    CTimeCorrChart& chart = *showPage()->chart();

    // Point 0 starts at 0, so Up asks to store 1.
    QTest::keyRelease(&chart, Qt::Key_Up);

    QCOMPARE(m_pilot->messages, QStringList{QString::fromStdString(translate(
                                    "Nie powiodło się wpisanie ustawień do urządzenia!"))});
    // The settings keep the new 1 while the controller still holds 0, and one translated failure
    // message is shown.
    QCOMPARE(doc().settings().m_setupTimes[0], 1.0);
    QCOMPARE(controllerEntry(0), 0);
}

ORVEN_SHELL_TEST_MAIN(TestCorrView)
#include "corrview_test.moc"
