// The progress bar, the waiting window and the composite-control base.
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "widgets/compctrl.h"
#include "widgets/progress.h"
#include "widgets/waitdlg.h"

// Each slot builds its own widget on the stack, so nothing carries over between tests; only the
// percentage test takes rows, from its _data slot.
class TestControls : public QObject {
    Q_OBJECT

  private slots:
    void progress_limitsAndPrintsThePercentage_data();
    void progress_limitsAndPrintsThePercentage();
    void progress_paintsTheDonePartOnLightGrey();
    void waitDlg_showsCentredAndPaintedAtOnce();
    void compCtrl_showsTheToolTipOfTheAreaUnderThePointer();
};

// Each row gives an input, the value the bar should keep and the text it should show: -5 is held
// at 0, 150 at 100, and 42 passes unchanged.
void TestControls::progress_limitsAndPrintsThePercentage_data() {
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("inside") << 42 << 42 << "42%";
    QTest::newRow("below") << -5 << 0 << "0%";
    QTest::newRow("above") << 150 << 100 << "100%";
}

void TestControls::progress_limitsAndPrintsThePercentage() {
    QFETCH(int, in);
    CProgress progress;
    progress.setValue(in);
    QTEST(progress.value(), "value");
    QTEST(progress.text(), "text");
    QVERIFY(progress.font().bold());
}

void TestControls::progress_paintsTheDonePartOnLightGrey() {
    CProgress progress;
    progress.resize(202, 20);
    progress.setValue(25);
    // With a 1-pixel border on each side the inner width is 202 - 2 = 200, so 25 % fills 50
    // pixels, and the inner height is 20 - 2 = 18.
    QCOMPARE(progress.doneRect(), QRect(1, 1, 50, 18));
    const QImage image = progress.grab().toImage();
    // x 190 lies past the done part, which ends at x 50, and x 5 lies inside it, so the two probes
    // read the two fill colours.
    QCOMPARE(image.pixelColor(190, 10), QColor(220, 220, 220));
    QCOMPARE(image.pixelColor(5, 10), QColor(0, 0, 150));
}

void TestControls::waitDlg_showsCentredAndPaintedAtOnce() {
    CWaitDlg wait(QStringLiteral("Proszę czekać"));
    wait.showWait();
    QVERIFY(wait.isVisible());
    QVERIFY(wait.isAnimating());
    QCOMPARE(wait.windowTitle(), QStringLiteral("ORVEN"));
    QCOMPARE(wait.text(), QStringLiteral("Proszę czekać"));
    QVERIFY(!(wait.windowFlags() & Qt::WindowCloseButtonHint));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // A distance of at most one pixel allows for halving an odd window or screen size.
    QVERIFY((wait.geometry().center() - screenCentre).manhattanLength() <= 1);
}

void TestControls::compCtrl_showsTheToolTipOfTheAreaUnderThePointer() {
    QWidget owner;
    CCompCtrl control(&owner);
    control.place(QRect(10, 10, 200, 100));
    control.setToolTip(QStringLiteral("panel"));
    control.addToolTip(QRect(0, 0, 50, 50), QStringLiteral("left"));
    control.addToolTip(QRect(100, 0, 50, 50), QStringLiteral("right"));
    QCOMPARE(control.geometry(), QRect(10, 10, 200, 100));
    QCOMPARE(control.toolTipAt(QPoint(10, 10)), QStringLiteral("left"));
    QCOMPARE(control.toolTipAt(QPoint(120, 10)), QStringLiteral("right"));
    // (70, 80) lies in neither area, so the control's own tooltip comes back; clearToolTips drops
    // only the areas, which is why (10, 10) then gets the same fallback.
    QCOMPARE(control.toolTipAt(QPoint(70, 80)), QStringLiteral("panel"));
    control.clearToolTips();
    QCOMPARE(control.toolTipAt(QPoint(10, 10)), QStringLiteral("panel"));
}

QTEST_MAIN(TestControls)
#include "widgets_controls_test.moc"
