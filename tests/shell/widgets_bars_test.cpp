// The injection-time bars: layout, the range rule, partial repaints and what is drawn.
#include <QtTest>
#include <memory>

#include "widgets/injtimesbardisplay.h"
#include "widgets_paintspy.h"

// Each test gets a 1024 x 580 owner window with four channels at (150, 340, 724, 165), and 0 and
// 30 are passed as the value range.
class TestInjTimesBars : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void create_laysChannelsOutWithGapsAndLabels();
    void create_withoutChannels_drawsNoBars();
    void setValues_outsideTheRangeOrChannels_changesNothing_data();
    void setValues_outsideTheRangeOrChannels_changesNothing();
    void setValues_roundsToTwoDecimals();
    void heightOf_scalesTheRangeOntoTheBar();
    void changedValue_repaintsOnlyItsStripAndTheLabels();
    void changedValue_leavesThePanelUnderneathUnpainted();
    void paint_fillsPetrolRedAndLpgBlueFromTheirHeights();

  private:
    std::unique_ptr<QWidget> m_owner;
    // create() makes the owner the bars' parent, so resetting m_owner in cleanup also deletes the
    // bars.
    CInjTimesBarDisplay* m_bars = nullptr;
};

void TestInjTimesBars::init() {
    m_owner = std::make_unique<QWidget>();
    m_owner->resize(1024, 580);
    m_bars = new CInjTimesBarDisplay(CScreenInfo(1024, 746));
    // The bars are given a parent here, and the test waits until the window is exposed so that
    // later repaints can be observed.
    m_bars->create(m_owner.get(), QRect(150, 340, 724, 165), 4, 0, 30);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
}

void TestInjTimesBars::cleanup() {
    m_owner.reset();
}

void TestInjTimesBars::create_laysChannelsOutWithGapsAndLabels() {
    QCOMPARE(m_bars->parentWidget(), m_owner.get());
    QCOMPARE(m_bars->geometry(), QRect(150, 340, 724, 165));
    QCOMPARE(m_bars->channelCount(), 4);
    // w = (724 - 5 x 15) / 4 = 162.25 -> 162; bars from 5 to 165 - 5 - 60, labels 105..160.
    const int lefts[] = {15, 192, 369, 546};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(m_bars->channel(k).bar, QRect(lefts[k], 5, 162, 95));
        QCOMPARE(m_bars->channel(k).label, QRect(lefts[k], 105, 162, 55));
        QCOMPARE(m_bars->channel(k).petrol, 0.0);
        QCOMPARE(m_bars->channel(k).lpg, 0.0);
    }
    QCOMPARE(m_bars->valueFont().pixelSize(), 24);

    // Scaled to 800 x 570: gap 12, margin 4, label height 46.
    CInjTimesBarDisplay small(CScreenInfo(800, 570));
    small.create(m_owner.get(), QRect(117, 260, 566, 126), 8, 0, 30);
    QCOMPARE(small.channel(0).bar, QRect(12, 4, 57, 72));  // (566 - 9 x 12) / 8 = 57.25
    // Each left edge steps 69 pixels, which is the width of 57 plus the gap of 12.
    QCOMPARE(small.channel(7).label, QRect(12 + 7 * 69, 80, 57, 42));
    QCOMPARE(small.valueFont().pixelSize(), 18);
}

void TestInjTimesBars::create_withoutChannels_drawsNoBars() {
    CInjTimesBarDisplay none(CScreenInfo(1024, 746));
    none.create(m_owner.get(), QRect(0, 0, 300, 100), 0, 0, 30);
    QCOMPARE(none.channelCount(), 0);
    // A value for a channel that does not exist is ignored, and drawing still works with no bars.
    none.setValues(0, 1, 1);
    QVERIFY(!none.grab().isNull());
}

void TestInjTimesBars::setValues_outsideTheRangeOrChannels_changesNothing_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("petrol");
    QTest::addColumn<double>("lpg");
    QTest::newRow("petrol above the range") << 1 << 31.0 << 5.0;
    // 30 itself is accepted, as the rounding test shows, so 30.01 is the first value past the
    // range.
    QTest::newRow("LPG above the range") << 1 << 5.0 << 30.01;
    QTest::newRow("negative LPG") << 1 << 5.0 << -0.5;
    QTest::newRow("channel below") << -1 << 5.0 << 5.0;
    // With four channels, 4 is one past the last index.
    QTest::newRow("channel past the last") << 4 << 5.0 << 5.0;
}

void TestInjTimesBars::setValues_outsideTheRangeOrChannels_changesNothing() {
    QFETCH(int, channel);
    QFETCH(double, petrol);
    QFETCH(double, lpg);
    // Channel 1 is given known values first. The values checked below must stay as they are even
    // when only one of the two new values is out of range.
    m_bars->setValues(1, 2.5, 3.5);
    CPaintSpy spy(*m_bars);
    spy.settle();
    m_bars->setValues(channel, petrol, lpg);
    spy.flush();
    // No repaint was queued, because a rejected call changes nothing.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_bars->channel(1).petrol, 2.5);
    QCOMPARE(m_bars->channel(1).lpg, 3.5);
}

void TestInjTimesBars::setValues_roundsToTwoDecimals() {
    m_bars->setValues(0, 2.345, 30);
    // 2.345 is kept as 2.35, and the top of the range, 30, is kept unchanged.
    QCOMPARE(m_bars->channel(0).petrol, 2.35);
    QCOMPARE(m_bars->channel(0).lpg, 30.0);
    m_bars->setValues(0, 0, 0);
    QCOMPARE(m_bars->channel(0).petrol, 0.0);
}

void TestInjTimesBars::heightOf_scalesTheRangeOntoTheBar() {
    // The result is a y coordinate: 0 maps to the bar's bottom edge at 100, 30 maps to its top at
    // 5, and 15 maps to 100 minus 47.5, rounded to 48, which is 52.
    const QRect bar = m_bars->channel(0).bar;  // top 5, height 95
    QCOMPARE(m_bars->heightOf(0, bar), 100);
    QCOMPARE(m_bars->heightOf(30, bar), 5);
    QCOMPARE(m_bars->heightOf(15, bar), 100 - 48);  // 47.5 rounds away
}

void TestInjTimesBars::changedValue_repaintsOnlyItsStripAndTheLabels() {
    CPaintSpy spy(*m_bars);
    spy.settle();
    m_bars->setValues(1, 15, 0);
    spy.flush();
    const CInjTimesBarDisplay::channel_t& channel = m_bars->channel(1);
    const QRect petrol = CInjTimesBarDisplay::petrolHalf(channel.bar);
    const QRegion expected =
        QRegion(QRect(petrol.left(), 52, petrol.width(), 100 - 52)) | QRegion(channel.label);
    QCOMPARE(spy.region(), expected);

    spy.settle();
    // Setting the same values again queues no repaint.
    m_bars->setValues(1, 15, 0);  // the same again
    spy.flush();
    QCOMPARE(spy.count(), 0);
}

// The bars cover every pixel of their rectangle: whatever lies under them is not painted
// again for a new value.
void TestInjTimesBars::changedValue_leavesThePanelUnderneathUnpainted() {
    CPaintSpy owner(*m_owner);
    CPaintSpy bars(*m_bars);
    owner.settle();
    bars.settle();
    m_bars->setValues(1, 15, 7);
    bars.flush();
    owner.flush();
    QVERIFY(bars.count() > 0);
    QCOMPARE(owner.count(), 0);
}

void TestInjTimesBars::paint_fillsPetrolRedAndLpgBlueFromTheirHeights() {
    m_bars->setValues(2, 15, 30);
    const QImage image = m_bars->grab().toImage();
    const CInjTimesBarDisplay::channel_t& channel = m_bars->channel(2);
    const QRect petrol = CInjTimesBarDisplay::petrolHalf(channel.bar);
    const QRect lpg = CInjTimesBarDisplay::lpgHalf(channel.bar);
    const QColor grey(192, 192, 192);
    // Petrol at 15 fills from 52 downwards, so row 60 is red and row 45 is grey. LPG at 30 fills
    // up to row 5, so row 6 is blue.
    QCOMPARE(image.pixelColor(petrol.center().x(), 60), QColor(190, 0, 0));
    QCOMPARE(image.pixelColor(petrol.center().x(), 45), grey);
    QCOMPARE(image.pixelColor(lpg.center().x(), 6), QColor(0, 0, 190));
    // The one-pixel seam between the halves stays grey.
    QCOMPARE(image.pixelColor(lpg.left() - 1, 60), grey);
    // The frame, its bottom two pixels above the control's.
    QCOMPARE(image.pixelColor(0, 80), QColor(Qt::black));
    // The frame's bottom edge is at row 162, and rows 163 and 164 of the 165-pixel control stay
    // grey.
    QCOMPARE(image.pixelColor(80, 162), QColor(Qt::black));
    QCOMPARE(image.pixelColor(80, 163), grey);

    // Both texts are written in their colours in the label area.
    bool redText = false;
    bool blueText = false;
    // Red pixels above the label's centre and blue ones below it show that both texts were drawn.
    for (int y = channel.label.top(); y <= channel.label.bottom(); ++y) {
        for (int x = channel.label.left(); x <= channel.label.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            redText |= c == QColor(190, 0, 0) && y < channel.label.center().y();
            blueText |= c == QColor(0, 0, 190) && y > channel.label.center().y();
        }
    }
    QVERIFY(redText);
    QVERIFY(blueText);
}

QTEST_MAIN(TestInjTimesBars)
#include "widgets_bars_test.moc"
