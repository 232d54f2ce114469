/*
 * Shows the controller's fault memory as text, with one button that reads it and one that clears
 * it. Every read goes through CCommandGuard::run: on the first update while connected, on the read
 * button, and from updateView when a countdown shared by all instances runs out. A successful read
 * is decoded into lines and kept in m_shown, so activateView can describe it again in the current
 * language, and it also switches the error indicator. Clearing resets the device and then empties
 * both the text and m_shown.
 */
#include "pages/errcodesview.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

#include "multilang/translate.h"
#include "pages/textpagelayout.h"
#include "ui/commandguard.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"
#include "ui/qttextwindow.h"

namespace {

// Shared by every showing of the page: a page shown anew does not read at once.
int refreshCountdown = CErrCodesView::REFRESH_TICKS;

}  // namespace

CErrCodesView::CErrCodesView(QWidget* parent)
    : CMainMenuView(parent),
      m_text(new QPlainTextEdit(this)),
      m_read(new QPushButton(QStringLiteral("Wczytaj"), this)),
      m_clear(new QPushButton(QStringLiteral("Kasuj"), this)) {
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CQtTextWindow::setCtrlId(*m_text, TEXT_ID);
    CQtTextWindow::setCtrlId(*m_read, READ_ID);
    CQtTextWindow::setCtrlId(*m_clear, CLEAR_ID);
    CTextPageLayout::build(*this, *m_text, *m_read, *m_clear);
    connect(m_read, &QPushButton::clicked, this, &CErrCodesView::onRead);
    connect(m_clear, &QPushButton::clicked, this, &CErrCodesView::onClear);
}

void CErrCodesView::activateView() {
    if (CLPGDevDoc* doc = document()) {
        doc->setTitle(QString::fromStdString(translate("Kody błędów")));
    }
    CQtTextWindow window(*this);
    applyTexts(window);
    // m_shown is set only by showErrors and emptied by onClear, so a page that has never read
    // anything shows nothing here.
    if (m_shown) {
        showErrors(*m_shown);
    }
    enableButtons();
}

void CErrCodesView::onInitialUpdate() {
    const CLPGDevDoc* doc = document();
    if (doc != nullptr && doc->isConnected()) {
        CCommandGuard::run(this, [this] { readErrors(); });
    }
}

void CErrCodesView::enableButtons() {
    const CLPGDevDoc* doc = document();
    const bool connected = doc != nullptr && doc->isConnected();
    m_read->setEnabled(connected);
    m_clear->setEnabled(connected);
}

void CErrCodesView::updateView() {
    // A lost or regained link shows at once in the buttons.
    enableButtons();
    // A worked count: the countdown starts at 40, and each tick decrements it before the test.
    // Ticks 1 to 39 leave 39 down to 1 and return. The 40th tick reaches 0 and goes on to read.
    if (--refreshCountdown >= 1) {
        return;
    }
    // Setting the countdown to 1 makes the next tick decrement it to 0, so the read is tried again
    // one tick later rather than 40.
    if (CCommandGuard::isRunning()) {
        // Never between the exchanges of a running command: try again on the next tick.
        refreshCountdown = 1;
        return;
    }
    refreshCountdown = REFRESH_TICKS;
    const CLPGDevDoc* doc = document();
    if (doc != nullptr && doc->isConnected()) {
        CCommandGuard::run(this, [this] { readErrors(); });
    }
}

void CErrCodesView::onRead() {
    CCommandGuard::run(this, [this] { readErrors(); });
}

void CErrCodesView::readErrors() {
    CLPGDevDoc* doc = document();
    // The link can drop between a click and the guarded run, so this check returns quietly in that
    // case.
    if (doc == nullptr || !doc->isConnected()) {
        return;
    }
    deviceErrors_t errors{};
    if (!doc->readErrors(errors)) {
        CMessageBox::plain(this, translate("Nie można wczytać błędów urządzenia"));
        return;
    }
    showErrors(errors);
    // The indicator turns on when the decoded description is not empty. The bytes are decoded a
    // second time here, after showErrors has already decoded them.
    doc->hooks().setErrorIndicator(!doc->decodeErrors(errors).empty());
}

void CErrCodesView::showErrors(const deviceErrors_t& errors) {
    // Without a document there is no decoder, so neither the text nor m_shown changes.
    if (const CLPGDevDoc* doc = document()) {
        m_text->setPlainText(faultLines(doc->decodeErrors(errors)));
        m_shown = errors;
    }
}

void CErrCodesView::onClear() {
    CCommandGuard::run(this, [this] {
        CLPGDevDoc* doc = document();
        if (doc == nullptr || !doc->isConnected()) {
            return;
        }
        if (!doc->resetDevice()) {
            CMessageBox::plain(this, translate("Nie można skasować błędów urządzenia"));
        }
    });
    // This runs after the guarded call whatever its outcome, and also when nothing was sent
    // because the link was down.
    m_text->clear();
    m_shown.reset();
}

// The pattern splits on runs of CR and LF, and empty pieces are dropped. For example,
// "A\r\n\r\nB\n" becomes "A\nB".
QString CErrCodesView::faultLines(const std::string& description) {
    const QStringList lines =
        QString::fromStdString(description)
            .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    return lines.join(QLatin1Char('\n'));
}
