// The service tools page against a simulated controller: enabling by injector count, the mask
// with the 4/6 reduction, a flip only on LPG, and every injector back on when the page is left,
// the program closes or the link comes back.
#include <QPushButton>
#include <QtTest>

#include "multilang/translate.h"
#include "page_fixture.h"
#include "pages/servicetoolsview.h"
#include "shell/bottomview.h"
#include "shell/mainframe.h"
#include "shell/shell_fixture.h"
#include "shell/toolbarbutton.h"
#include "ui/lpgdevdoc.h"
#include "ui/qttextwindow.h"
#include "widgets/colourfield.h"

using namespace commands;

// Qt Test runs init before each test slot and cleanup after it, and calls each test ending in
// _data first so that its rows feed the test of the same name, one run per row.
class TestServiceTools : public CPageTestBase {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void injectorCount_enablesButtons_andMaskIsShownReduced_data();
    void injectorCount_enablesButtons_andMaskIsShownReduced();
    void button_flipsAnInjectorOnlyOnLpg_data();
    void button_flipsAnInjectorOnlyOnLpg();
    void leavingThePage_withInjectorThreeOff_switchesEveryInjectorOn();
    void closingTheProgram_withInjectorThreeOff_switchesEveryInjectorOn();
    void linkComingBack_withInjectorThreeOff_switchesEveryInjectorOn();
    void withoutConnection_everythingIsDisabled();
    void demonstration_showsTheSimulatedMaskAndSwitchesItOnWhenLeft();

  private:
    void startConnected(uint8_t injCount, uint8_t mask);
    CServiceToolsView& showPage();
    void runOnLpg();
    // The masks the program sent, in order.
    std::vector<uint16_t> masksSent() const;
};

void TestServiceTools::init() {
    setUpHome();
    // Polish is set before every test, so the window titles and off-list texts that the connected
    // tests expect are compared in Polish.
    setCurrentLanguage(LANG_PL);
}

void TestServiceTools::cleanup() {
    tearDown();
}

// The callback writes the injector count and mask into the simulated controller, so these are the
// values the program sees when it connects; a failed QVERIFY here returns only from this helper.
void TestServiceTools::startConnected(uint8_t injCount, uint8_t mask) {
    QVERIFY(CPageTestBase::startConnected(makeSample(100, 40, 2000), quickTiming(),
                                          [&](CSimRunner& sim) {
                                              sim.model().update([&](controllerState_t& s) {
                                                  s.injCount = injCount;
                                                  s.injectorMask = mask;
                                              });
                                          }));
}

CServiceToolsView& TestServiceTools::showPage() {
    auto* page = show<CServiceToolsView>(VIEW_SERVICE_TOOLS);
    Q_ASSERT(page != nullptr);
    return *page;
}

// Selection and fuel mode both become LPG in the simulator. The program only learns of this
// through its own diagnostic samples, so the method waits until the newest stored sample reports
// mode 3, for up to 5 s.
void TestServiceTools::runOnLpg() {
    m_sim->model().update([](controllerState_t& s) {
        s.selection = controllerState_t::SELECT_LPG;
        s.fuelMode = controllerState_t::MODE_LPG;
    });
    // The newest sample in the buffer says LPG.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            // QTRY_VERIFY_WITH_TIMEOUT re-evaluates the whole expression on each poll, so this
            // immediately called lambda fetches a fresh last sample every time.
            diag_t sample{};
            return doc().diagData().getLast(sample) && sample.mode == 3;
        }(),
        5000);
}

// Every request in the simulator's log is scanned, and only set-injectors commands are kept, with
// their argument, in the order sent; all other traffic is skipped.
std::vector<uint16_t> TestServiceTools::masksSent() const {
    std::vector<uint16_t> masks;
    for (const auto& request : m_sim->log().entries()) {
        if (request.type == MSG_TYPE_COMMAND && request.command == CMD_SET_INJECTORS) {
            masks.push_back(request.argument);
        }
    }
    return masks;
}

void TestServiceTools::injectorCount_enablesButtons_andMaskIsShownReduced_data() {
    QTest::addColumn<int>("injCount");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("enabledButtons");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("offList");
    // 0xFF with 4 injectors is shown as 0x0F: only bits 0 to 3, for injectors 1 to 4, survive.
    // With 6 injectors it is shown as 0x3F.
    QTest::newRow("4 injectors, 0xFF") << 4 << 0xFF << 4 << 0x0F << QString();
    QTest::newRow("6 injectors, 0xFF") << 6 << 0xFF << 6 << 0x3F << QString();
    // With 5 injectors the mask is shown unreduced, yet six buttons are enabled. 0xEF has bit 4
    // clear, so injector 5 is the one listed as off.
    QTest::newRow("5 injectors, 0xEF: no reduction") << 5 << 0xEF << 6 << 0xEF << "5";
    // 0x7B is 0111 1011: bit 2 and bit 7 are clear, so injectors 3 and 8 are listed.
    QTest::newRow("8 injectors, 0x7B") << 8 << 0x7B << 8 << 0x7B << "3, 8";
}

void TestServiceTools::injectorCount_enablesButtons_andMaskIsShownReduced() {
    QFETCH(int, injCount);
    QFETCH(int, reported);
    QFETCH(int, enabledButtons);
    QFETCH(int, shown);
    QFETCH(QString, offList);
    startConnected(static_cast<uint8_t>(injCount), static_cast<uint8_t>(reported));
    QVERIFY(frame().toolButton(VIEW_SERVICE_TOOLS)->isEnabled());
    CServiceToolsView& page = showPage();

    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Narzędzia serwisowe"));
    QCOMPARE(page.indicatorMask(), static_cast<uint8_t>(shown));
    // All eight indicators stay enabled whatever the count; only the buttons follow the count.
    // Injector n is lit when bit n-1 of the shown mask is set. For example, injector 3 under 0x7B
    // tests 1<<2 = 4, and 0x7B & 4 = 0, so it is grey.
    for (int injector = 1; injector <= 8; ++injector) {
        QCOMPARE(page.injectorButton(injector)->isEnabled(), injector <= enabledButtons);
        QVERIFY(page.indicator(injector)->isEnabled());
        const bool on = (shown & (1 << (injector - 1))) != 0;
        QCOMPARE(page.indicator(injector)->backgroundColour(),
                 on ? CServiceToolsView::ON_GREEN : CServiceToolsView::OFF_GREY);
    }
    if (offList.isEmpty()) {
        QCOMPARE(page.offList(), QString());
    } else {
        // Only the start of the text is checked, up to and including the newline after the list of
        // injectors.
        QVERIFY2(page.offList().startsWith(QStringLiteral("Wyłączone wtryskiwacze LPG: ") +
                                           offList + "\n"),
                 qPrintable(page.offList()));
    }
    // Opening the page and drawing the mask must neither send a mask nor raise a message box.
    QVERIFY(masksSent().empty());
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestServiceTools::button_flipsAnInjectorOnlyOnLpg_data() {
    QTest::addColumn<bool>("onLpg");
    QTest::newRow("petrol: nothing") << false;
    QTest::newRow("LPG: injector 3 off") << true;
}

void TestServiceTools::button_flipsAnInjectorOnlyOnLpg() {
    QFETCH(bool, onLpg);
    startConnected(4, 0x0F);
    CServiceToolsView& page = showPage();
    if (onLpg) {
        runOnLpg();
    } else {
        // On petrol the test waits for at least one sample, so that the click is judged against a
        // real fuel state rather than an empty buffer.
        QTRY_VERIFY_WITH_TIMEOUT(doc().diagData().count() > 0, 15000);
    }
    page.injectorButton(3)->click();

    // Clicking injector 3 clears bit 2 on LPG: 0x0F & ~0x04 = 0x0B. On petrol the click changes
    // nothing and sends nothing.
    QCOMPARE(page.indicatorMask(), onLpg ? uint8_t{0x0B} : uint8_t{0x0F});
    QCOMPARE(page.indicator(3)->backgroundColour(),
             onLpg ? CServiceToolsView::OFF_GREY : CServiceToolsView::ON_GREEN);
    QCOMPARE(masksSent(), onLpg ? std::vector<uint16_t>{0x0B} : std::vector<uint16_t>{});
    QCOMPARE(m_sim->model().injectorMask(), onLpg ? uint8_t{0x0B} : uint8_t{0x0F});
    QCOMPARE(page.offList().startsWith(QStringLiteral("Wyłączone wtryskiwacze LPG: 3\n")), onLpg);

    if (onLpg) {
        // Pressed again: on again, and the page names nothing.
        page.injectorButton(3)->click();
        QCOMPARE(m_sim->model().injectorMask(), uint8_t{0x0F});
        QCOMPARE(page.offList(), QString());
    }
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestServiceTools::leavingThePage_withInjectorThreeOff_switchesEveryInjectorOn() {
    startConnected(4, 0x0F);
    CServiceToolsView& page = showPage();
    runOnLpg();
    page.injectorButton(3)->click();
    QCOMPARE(m_sim->model().injectorMask(), uint8_t{0x0B});

    // Leaving the page through the toolbar must send 0x0F after the earlier 0x0B, and must name
    // injector 3 in the bottom notice.
    frame().toolButton(VIEW_DISPLAY)->click();

    QCOMPARE(masksSent(), (std::vector<uint16_t>{0x0B, 0x0F}));
    QCOMPARE(m_sim->model().injectorMask(), uint8_t{0x0F});
    QCOMPARE(frame().bottomView()->notice(),
             QStringLiteral("Ponownie włączono wtryskiwacze LPG: 3"));
    QVERIFY(m_pilot->messages.isEmpty());

    // Nothing is off any more: the next page change sends nothing.
    frame().toolButton(VIEW_SERVICE_TOOLS)->click();
    frame().toolButton(VIEW_DISPLAY)->click();
    QCOMPARE(masksSent().size(), size_t{2});
}

void TestServiceTools::closingTheProgram_withInjectorThreeOff_switchesEveryInjectorOn() {
    startConnected(4, 0x0F);
    CServiceToolsView& page = showPage();
    runOnLpg();
    page.injectorButton(3)->click();

    // Exiting hides the frame, switches every injector back on and stops diagnostics. The later
    // exitInstance must not send a third mask.
    frame().menuCommand(APP_EXIT)->trigger();

    QVERIFY(!frame().isVisible());
    QCOMPARE(masksSent(), (std::vector<uint16_t>{0x0B, 0x0F}));
    QCOMPARE(m_sim->model().injectorMask(), uint8_t{0x0F});
    QVERIFY(!doc().diagnosticsRunning());
    // The end of the program has nothing more to switch on.
    application().exitInstance();
    QCOMPARE(masksSent().size(), size_t{2});
}

void TestServiceTools::linkComingBack_withInjectorThreeOff_switchesEveryInjectorOn() {
    startConnected(4, 0x0F);
    CServiceToolsView& page = showPage();
    runOnLpg();
    page.injectorButton(3)->click();
    QCOMPARE(m_sim->model().injectorMask(), uint8_t{0x0B});

    // The line goes dead for eight samples: the reader gives up and the program searches again.
    fault_t silence;
    silence.kind = faultKind_t::noAnswer;
    silence.command = CMD_DIAG;
    silence.first = 8;
    m_sim->faults().add(silence);
    // While the link is down the page keeps naming injector 3 and disables the buttons. After the
    // program finds the controller again, it sends 0x0F on its own.
    QTRY_VERIFY_WITH_TIMEOUT(!doc().isConnected(), 20000);
    // Without the link the page keeps naming the injector and disables its buttons.
    QTRY_VERIFY_WITH_TIMEOUT(!page.injectorButton(1)->isEnabled(), 15000);
    QVERIFY(page.offList().startsWith(QStringLiteral("Wyłączone wtryskiwacze LPG: 3\n")));
    QTRY_VERIFY_WITH_TIMEOUT(doc().isConnected(), 20000);

    QTRY_COMPARE_WITH_TIMEOUT(m_sim->model().injectorMask(), uint8_t{0x0F}, 15000);
    QCOMPARE(masksSent().back(), uint16_t{0x0F});
    QCOMPARE(frame().bottomView()->notice(),
             QStringLiteral("Ponownie włączono wtryskiwacze LPG: 3"));
    // The page follows at its next refresh.
    QTRY_COMPARE_WITH_TIMEOUT(page.indicatorMask(), uint8_t{0x0F},
                              (CServiceToolsView::REFRESH_TICKS + 5) * CMainFrame::REFRESH_MS);
    QVERIFY(page.injectorButton(1)->isEnabled());
    QCOMPARE(page.offList(), QString());
}

void TestServiceTools::withoutConnection_everythingIsDisabled() {
    // The dialog pilot answers the no-connection question with "without connection", so the
    // program starts in English with no link.
    m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::withoutConnection;
    startOptions_t options;
    options.language = LANG_EN;
    options.timing = quickTiming();
    application().initInstance(options);
    QVERIFY(!doc().isConnected());
    CServiceToolsView& page = showPage();
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Service tools"));
    QCOMPARE(CQtTextWindow::findControl(page, CServiceToolsView::GROUP_ID)->property("title"),
             QVariant(QStringLiteral("Turn off/on LPG injectors")));
    for (int injector = 1; injector <= 8; ++injector) {
        QVERIFY(!page.injectorButton(injector)->isEnabled());
        QVERIFY(!page.indicator(injector)->isEnabled());
    }
    // The handler is called directly, bypassing the disabled button, and still changes neither the
    // mask nor the list, and shows no message.
    page.onInjectorButton(1);
    QCOMPARE(page.indicatorMask(), uint8_t{0});
    QCOMPARE(page.offList(), QString());
    QVERIFY(m_pilot->messages.isEmpty());
    setCurrentLanguage(LANG_PL);
}

void TestServiceTools::demonstration_showsTheSimulatedMaskAndSwitchesItOnWhenLeft() {
    startOptions_t options;
    options.language = LANG_EN;
    options.timing = quickTiming();
    options.demonstration = true;
    // No port is given and demonstration is set, so the program runs against its own simulated
    // controller instead of m_sim.
    application().initInstance(options);
    QVERIFY(doc().isDemo());
    CServiceToolsView& page = showPage();
    // The simulated controller has eight injectors, all off.
    for (int injector = 1; injector <= 8; ++injector) {
        QVERIFY(page.injectorButton(injector)->isEnabled());
    }
    QCOMPARE(page.indicatorMask(), uint8_t{0});
    QVERIFY(page.offList().startsWith(
        QStringLiteral("LPG injectors switched off: 1, 2, 3, 4, 5, 6, 7, 8\n")));

    // showView changes the page without the toolbar button, and leaving still switches all eight
    // on: 0x00 becomes 0xFF.
    frame().showView(VIEW_DISPLAY);
    uint8_t mask = 0;
    QVERIFY(doc().getInjectors(mask));
    QCOMPARE(mask, uint8_t{0xFF});
    QCOMPARE(frame().bottomView()->notice(),
             QStringLiteral("LPG injectors switched back on: 1, 2, 3, 4, 5, 6, 7, 8"));
    setCurrentLanguage(LANG_PL);
}

ORVEN_SHELL_TEST_MAIN(TestServiceTools)
#include "servicetools_test.moc"
