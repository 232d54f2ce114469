/*
 * Builds eight injector cells, each an indicator above a button, and keeps m_mask as the page's
 * copy of the controller's injector mask. activateView and every REFRESH_TICKS-th updateView read
 * that mask through the document under CCommandGuard. A button click flips one bit of m_mask and
 * sends the whole mask back with setInjectors. The mask must have been read once (m_maskKnown)
 * before any flip is sent. Separately, showOffList writes the document's list of injectors that
 * are off in red under the group.
 */
#include "pages/servicetoolsview.h"

#include <QGroupBox>
#include <QPushButton>

#include "diag/diag.h"
#include "link/injectormask.h"
#include "multilang/injectorsafetytexts.h"
#include "multilang/translate.h"
#include "ui/commandguard.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"
#include "ui/pagecolours.h"
#include "ui/qttextwindow.h"
#include "widgets/colourfield.h"

namespace {

// onInjectorButton acts only while the newest diagnostic sample carries this mode; otherwise a
// click changes nothing and shows no message.
constexpr uint8_t MODE_LPG = 3;

// Design geometry (pixels of the 1024 x 746 screen model): the group in the middle of the page,
// the indicators above their buttons, the list of injectors that are off under the group.
const QRect GROUP_RECT(112, 100, 800, 240);
// Cell i starts at 30 + 95 * i: injector 1 at 30, injector 8 at 695 ending at 770, inside the
// 800-pixel group, with 20 pixels between cells.
constexpr int CELL_LEFT = 30;
constexpr int CELL_STEP = 95;
constexpr int CELL_WIDTH = 75;
// Both cells are moved only horizontally: indicators span rows 50 to 90 and buttons rows 110 to
// 174, inside the group's 240-pixel height.
const QRect INDICATOR_CELL(0, 50, CELL_WIDTH, 40);
const QRect BUTTON_CELL(0, 110, CELL_WIDTH, 64);
const QRect OFF_LIST_RECT(112, 360, 800, 90);

const QColor ALARM_RED(180, 0, 0);

// Gives 0 without a document, so enableControls then keeps buttons 5 to 8 disabled.
uint32_t injCountOf(const CLPGDevDoc* doc) {
    return doc != nullptr ? doc->settings().m_devInfo.m_injCount : 0;
}

}  // namespace

const QColor CServiceToolsView::ON_GREEN(0, 200, 0);
const QColor CServiceToolsView::OFF_GREY(90, 90, 90);

CServiceToolsView::CServiceToolsView(QWidget* parent) : CMainMenuView(parent) {
    createControls();
}

void CServiceToolsView::createControls() {
    m_group = new QGroupBox(QStringLiteral("Wyłączanie wtryskiwaczy LPG w trakcie pracy"), this);
    m_group->setGeometry(GROUP_RECT);
    CQtTextWindow::setCtrlId(*m_group, GROUP_ID);
    // Button i reports injector i + 1, so injectors are numbered from 1; button ids run from 1044
    // to 1051.
    for (int i = 0; i < INJECTOR_COUNT; ++i) {
        const int left = CELL_LEFT + i * CELL_STEP;
        auto* indicator = new CColourField(m_group);
        indicator->setGeometry(INDICATOR_CELL.translated(left, 0));
        indicator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Grey until the first read of the mask colours it.
        indicator->setColours(Qt::black, OFF_GREY);
        CQtTextWindow::setCtrlId(*indicator, INDICATOR_IDS[static_cast<size_t>(i)]);
        m_indicators[static_cast<size_t>(i)] = indicator;

        auto* button = new QPushButton(QString::number(i + 1), m_group);
        button->setGeometry(BUTTON_CELL.translated(left, 0));
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        CQtTextWindow::setCtrlId(*button, FIRST_BUTTON_ID + i);
        connect(button, &QPushButton::clicked, this, [this, i] { onInjectorButton(i + 1); });
        m_buttons[static_cast<size_t>(i)] = button;
    }
    m_offList = new CColourField(this);
    m_offList->setGeometry(OFF_LIST_RECT);
    m_offList->setWordWrap(true);
    QFont bold = m_offList->font();
    bold.setBold(true);
    m_offList->setFont(bold);
    CQtTextWindow::setCtrlId(*m_offList, OFF_LIST_ID);
    // Everything starts disabled until activateView or updateView sees a connection.
    enableControls(false);
}

// Takes a 1-based injector; at() throws std::out_of_range for 0 or anything above 8.
QPushButton* CServiceToolsView::injectorButton(int injector) const {
    return m_buttons.at(static_cast<size_t>(injector - 1));
}

CColourField* CServiceToolsView::indicator(int injector) const {
    return m_indicators.at(static_cast<size_t>(injector - 1));
}

QString CServiceToolsView::offList() const {
    return m_offList->text();
}

void CServiceToolsView::activateView() {
    CLPGDevDoc* doc = document();
    if (doc != nullptr) {
        doc->setTitle(QString::fromStdString(translate("Narzędzia serwisowe")));
    }
    CQtTextWindow window(*this);
    applyTexts(window);
    const bool connected = doc != nullptr && doc->isConnected();
    enableControls(connected);
    if (connected) {
        // The result is not checked: when the read fails, m_maskKnown and the indicators keep
        // their previous state.
        CCommandGuard::run(this, [this] { readMask(); });
    }
    showOffList();
}

// The recorded state lets updateView re-enable the controls only when the connection changes. With
// injCount 6, buttons 1 to 6 are enabled and 7 and 8 are not; with 4, only 1 to 4. Indicators
// follow the connection alone.
void CServiceToolsView::enableControls(bool connected) {
    m_shownConnected = connected;
    const uint32_t injCount = injCountOf(document());
    for (int injector = 1; injector <= INJECTOR_COUNT; ++injector) {
        bool enabled = connected;
        if (injector > 6) {
            enabled = connected && injCount > 6;
        } else if (injector > 4) {
            enabled = connected && injCount > 4;
        }
        injectorButton(injector)->setEnabled(enabled);
        indicator(injector)->setEnabled(connected);
    }
}

bool CServiceToolsView::readMask() {
    uint8_t mask = 0;
    // Every caller reaches this only with a document present.
    if (!document()->getInjectors(mask)) {
        return false;
    }
    m_maskKnown = true;
    showMask(mask);
    return true;
}

void CServiceToolsView::showMask(uint8_t mask) {
    // Repaints only when the reported mask differs from the stored one; the off list is refreshed
    // either way.
    if (mask != m_mask) {
        m_mask = CInjectorMask::shown(mask, injCountOf(document()));
        colourIndicators();
        repaint();
    }
    showOffList();
}

void CServiceToolsView::colourIndicators() {
    for (int injector = 1; injector <= INJECTOR_COUNT; ++injector) {
        // Injector n is bit n - 1: injector 3 is tested with 0x04.
        const bool on = (m_mask & (1u << (injector - 1))) != 0;
        indicator(injector)->setColours(Qt::black, on ? ON_GREEN : OFF_GREY);
    }
}

void CServiceToolsView::showOffList() {
    // What the device knows is what the program switches back on, also while the link is
    // lost (then as soon as it comes back).
    const CLPGDevDoc* doc = document();
    // Without a document the list is empty, so the text is cleared.
    const std::vector<int> off = doc != nullptr ? doc->injectorsOff() : std::vector<int>{};
    QString text;
    if (!off.empty()) {
        const CInjectorSafetyTexts texts;
        text = QString::fromStdString(texts.withNumbers(CInjectorSafetyTexts::OFF_LIST, off) +
                                      "\n" + texts.text(CInjectorSafetyTexts::ON_WHEN_LEFT));
    }
    // The text is set only when it differs; the colours are reapplied on every call.
    if (text != m_offList->text()) {
        m_offList->setText(text);
    }
    m_offList->setColours(ALARM_RED, CPageColours::background());
}

void CServiceToolsView::onInjectorButton(int injector) {
    CLPGDevDoc* doc = document();
    if (doc == nullptr || !doc->isConnected()) {
        return;
    }
    CCommandGuard::run(this, [this, doc, injector] {
        diag_t sample{};
        // No sample, or a mode other than LPG: the click is dropped.
        if (!doc->diagData().getLast(sample) || sample.mode != MODE_LPG) {
            return;
        }
        // Grey indicators that were never read are no mask: sending them would switch off
        // every other injector.
        if (!m_maskKnown && !readMask()) {
            CMessageBox::error(this,
                               CInjectorSafetyTexts().text(CInjectorSafetyTexts::MASK_UNKNOWN));
            return;
        }
        // XOR flips a single bit: mask 0x05 and injector 2 give 0x07.
        m_mask ^= static_cast<uint8_t>(1u << (injector - 1));
        colourIndicators();
        indicator(injector)->repaint();
        // Its result is not reported: the next refresh shows what the controller holds.
        doc->setInjectors(m_mask);
    });
    showOffList();
}

void CServiceToolsView::updateView() {
    CLPGDevDoc* doc = document();
    // A command on the line pumps the timers: the refresh waits for it.
    if (doc == nullptr || CCommandGuard::isRunning()) {
        return;
    }
    if (doc->isConnected() != m_shownConnected) {
        enableControls(doc->isConnected());
        showOffList();
    }
    // Only ticks that get past the guard count down, so the mask is read on every 20th of those;
    // the connection check above runs on each one.
    if (--m_countdown > 0) {
        return;
    }
    // The countdown restarts even while disconnected, so a reconnection waits up to 20 ticks for
    // its first read.
    m_countdown = REFRESH_TICKS;
    if (!doc->isConnected()) {
        return;
    }
    CCommandGuard::runQuiet(this, [this] {
        try {
            readMask();
        } catch (...) {
            // A refresh reports nothing: the next one corrects the indicators, and the reader
            // notices a lost line.
        }
    });
}
