// The screen model, form scaling and control colours.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "widgets/ctrlcolormanager.h"
#include "widgets/scaledform.h"
#include "widgets/screeninfo.h"

// Each slot builds its own screen model except instance_isTheOneSetLast, which replaces the shared
// instance.
class TestScreenModel : public QObject {
    Q_OBJECT

  private slots:
    void usableSize_isLimitedToTheDesignRange_data();
    void usableSize_isLimitedToTheDesignRange();
    void scaling_followsTheScreenModelRules_data();
    void scaling_followsTheScreenModelRules();
    void nearestColor_matchesWhatTheScreenShows_data();
    void nearestColor_matchesWhatTheScreenShows();
    void instance_isTheOneSetLast();
    void scaledForm_movesChildrenAndScalesTheFont();
    void scaledForm_leavesAnUnscaledScreenAlone();
    void colourManager_coloursStaticsEditsAndListsOnly();
};

// The usable size is held to 800 to 1024 wide and 570 to 746 high: 640 x 480 becomes 800 x 570,
// 1920 x 1080 becomes 1024 x 746 and 1280 x 560 becomes 1024 x 570. In these rows only the
// 800-wide models scale.
void TestScreenModel::usableSize_isLimitedToTheDesignRange_data() {
    QTest::addColumn<int>("areaWidth");
    QTest::addColumn<int>("areaHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scales");
    QTest::newRow("800x600 work area") << 800 << 600 << 800 << 600 << true;
    QTest::newRow("below the minimum") << 640 << 480 << 800 << 570 << true;
    QTest::newRow("large screen") << 1920 << 1080 << 1024 << 746 << false;
    QTest::newRow("design size") << 1024 << 746 << 1024 << 746 << false;
    QTest::newRow("wide but short") << 1280 << 560 << 1024 << 570 << false;
}

void TestScreenModel::usableSize_isLimitedToTheDesignRange() {
    QFETCH(int, areaWidth);
    QFETCH(int, areaHeight);
    const CScreenInfo screen(areaWidth, areaHeight);
    QTEST(screen.width(), "width");
    QTEST(screen.height(), "height");
    QTEST(screen.scales(), "scales");
}

// x scales by width / 1024 and y by height / 746, rounded to nearest: 512 → 400, 15 x 0.78125 =
// 11.72 → 12, 580 x 570 / 746 = 443.2 → 443.
void TestScreenModel::scaling_followsTheScreenModelRules_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<char>("operation");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::newRow("x 512 on 800") << 800 << 600 << 'x' << 512 << 400;
    QTest::newRow("x 1024 on 800") << 800 << 600 << 'x' << 1024 << 800;
    QTest::newRow("x halves away") << 800 << 600 << 'x' << 15 << 12;  // 11.72
    QTest::newRow("x negative") << 800 << 600 << 'x' << -512 << -400;
    QTest::newRow("y 746 on 570") << 800 << 570 << 'y' << 746 << 570;
    QTest::newRow("y 580 on 570") << 800 << 570 << 'y' << 580 << 443;
    // Fonts scale by the height: -24 x 0.764 = -18.3 → -18; an odd result moves down one, so -17 →
    // -13 → -14 and 22 → 17 → 16.
    QTest::newRow("font -24 on 570") << 800 << 570 << 'f' << -24 << -18;
    QTest::newRow("font 24 on 570") << 800 << 570 << 'f' << 24 << 18;
    QTest::newRow("font odd negative goes down") << 800 << 570 << 'f' << -17 << -14;  // -13
    QTest::newRow("font odd positive goes down") << 800 << 570 << 'f' << 22 << 16;    // 17
    // At 746 high the factor is 1: -17 is kept, while 17 still drops to the even 16.
    QTest::newRow("font never grows") << 1000 << 746 << 'f' << -17 << -17;
    QTest::newRow("font odd positive at full height") << 1000 << 746 << 'f' << 17 << 16;
    // A 1024-wide model scales nothing even when it is short, and a larger screen is first held to
    // 1024 wide.
    QTest::newRow("no scaling at 1024 wide") << 1024 << 600 << 'y' << 300 << 300;
    QTest::newRow("no font scaling at 1024 wide") << 1024 << 600 << 'f' << -24 << -24;
    QTest::newRow("large screen x") << 1920 << 1200 << 'x' << 512 << 512;
}

void TestScreenModel::scaling_followsTheScreenModelRules() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(char, operation);
    QFETCH(int, in);
    const CScreenInfo screen(width, height);
    const int out = operation == 'x'   ? screen.scaleX(in)
                    : operation == 'y' ? screen.scaleY(in)
                                       : screen.scaleFont(in);
    QTEST(out, "out");
}

// The 24- and 16-bit rows keep the colour; the 8-bit rows land on multiples of 51, the 4-bit rows
// on the 16-colour set, and on a monochrome screen dark colours become black and light ones white.
void TestScreenModel::nearestColor_matchesWhatTheScreenShows_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<QColor>("in");
    QTest::addColumn<QColor>("out");
    QTest::newRow("true colour") << 24 << QColor(190, 0, 0) << QColor(190, 0, 0);
    QTest::newRow("high colour") << 16 << QColor(255, 250, 250) << QColor(255, 250, 250);
    QTest::newRow("256 colours") << 8 << QColor(190, 0, 0) << QColor(204, 0, 0);
    QTest::newRow("256 colours grey") << 8 << QColor(192, 192, 192) << QColor(204, 204, 204);
    QTest::newRow("16 colours red") << 4 << QColor(190, 0, 0) << QColor(128, 0, 0);
    QTest::newRow("16 colours grey") << 4 << QColor(192, 192, 192) << QColor(192, 192, 192);
    QTest::newRow("16 colours yellow") << 4 << QColor(255, 255, 0) << QColor(255, 255, 0);
    QTest::newRow("monochrome dark") << 1 << QColor(0, 0, 190) << QColor(Qt::black);
    QTest::newRow("monochrome light") << 1 << QColor(255, 250, 250) << QColor(Qt::white);
}

void TestScreenModel::nearestColor_matchesWhatTheScreenShows() {
    QFETCH(int, depth);
    QFETCH(QColor, in);
    // The third argument is the colour depth in bits; the 1024 x 746 size keeps scaling out of it.
    QTEST(CScreenInfo(1024, 746, depth).nearestColor(in), "out");
}

void TestScreenModel::instance_isTheOneSetLast() {
    CScreenInfo::setInstance(CScreenInfo(800, 600));
    QCOMPARE(CScreenInfo::instance().width(), 800);
    QCOMPARE(CScreenInfo::instance().height(), 600);
    // 2000 x 2000 is held to the design size like any other model, so the shared instance neither
    // grows nor scales.
    CScreenInfo::setInstance(CScreenInfo(2000, 2000));
    QCOMPARE(CScreenInfo::instance().width(), 1024);
    QVERIFY(!CScreenInfo::instance().scales());
}

void TestScreenModel::scaledForm_movesChildrenAndScalesTheFont() {
    const CScreenInfo screen(800, 570);
    QWidget form;
    QFont font = form.font();
    font.setPixelSize(24);
    form.setFont(font);
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(512, 373, 100, 50);
    auto* group = new QGroupBox(&form);
    group->setGeometry(0, 0, 400, 300);
    auto* inner = new QPushButton(group);
    inner->setGeometry(512, 200, 100, 40);

    CScaledForm::scaleForm(form, screen);

    // The 24-pixel font becomes a logical height of -18, the negative form the font rows use, and
    // the edit's font reads 18 pixels.
    QCOMPARE(CScaledForm::logicalHeightOf(form), -18);
    QCOMPARE(edit->font().pixelSize(), 18);
    // left 512 -> 400, top 373 -> 285, right 612 -> 478, bottom 423 -> 323
    QCOMPARE(edit->geometry(), QRect(400, 285, 78, 38));
    // The group's 400 x 300 becomes 400 x 0.78125 = 312.5 → 313 by 300 x 0.764 = 229.2 → 229.
    QCOMPARE(group->geometry(), QRect(0, 0, 313, 229));
    // Nested children are scaled too, in their parent's coordinates: 512 → 400 and 200 → 152.8 →
    // 153.
    QCOMPARE(inner->geometry().topLeft(), QPoint(400, 153));
}

void TestScreenModel::scaledForm_leavesAnUnscaledScreenAlone() {
    QWidget form;
    QFont font = form.font();
    font.setPixelSize(24);
    form.setFont(font);
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(512, 373, 100, 50);
    // 1280 x 1024 is held to 1024 x 746, which does not scale, so neither geometry nor font may
    // change.
    CScaledForm::scaleForm(form, CScreenInfo(1280, 1024));
    QCOMPARE(edit->geometry(), QRect(512, 373, 100, 50));
    QCOMPARE(form.font().pixelSize(), 24);
}

// Labels get a grey window with black text and must fill their background for it to show; edits,
// lists and combo boxes get a snow-white base; buttons stay on their inherited palette, and a
// label with a window colour of its own keeps it.
void TestScreenModel::colourManager_coloursStaticsEditsAndListsOnly() {
    const CScreenInfo screen(1024, 746);
    QWidget page;
    auto* label = new QLabel(QStringLiteral("Tekst"), &page);
    auto* edit = new QLineEdit(&page);
    auto* list = new QListWidget(&page);
    auto* combo = new QComboBox(&page);
    auto* button = new QPushButton(QStringLiteral("OK"), &page);
    auto* own = new QLabel(&page);
    QPalette ownPalette = own->palette();
    ownPalette.setColor(QPalette::Window, QColor(180, 0, 0));
    own->setPalette(ownPalette);
    const QColor buttonBefore = button->palette().color(QPalette::Button);

    CCtrlColorManager::applyColours(page, screen);
    CCtrlColorManager::applyColours(page, screen);  // a second time changes nothing

    const QColor grey(192, 192, 192);
    const QColor snow(255, 250, 250);
    QCOMPARE(label->palette().color(QPalette::Window), grey);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(label->autoFillBackground());
    QCOMPARE(edit->palette().color(QPalette::Base), snow);
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(list->palette().color(QPalette::Base), snow);
    QCOMPARE(combo->palette().color(QPalette::Base), snow);
    QCOMPARE(button->palette().color(QPalette::Button), buttonBefore);
    // The button must not even be given a palette of its own, not merely keep the same colours.
    QVERIFY(!button->testAttribute(Qt::WA_SetPalette));
    QCOMPARE(own->palette().color(QPalette::Window), QColor(180, 0, 0));
}

QTEST_MAIN(TestScreenModel)
#include "widgets_screen_test.moc"
