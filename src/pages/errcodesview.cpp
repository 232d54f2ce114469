#include "pages/errcodesview.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QVBoxLayout>

#include "multilang/translate.h"
#include "shell/commandguard.h"
#include "shell/lpgdevdoc.h"
#include "shell/messagebox.h"
#include "shell/qttextwindow.h"
#include "widgets/screeninfo.h"

namespace {

// Shared by every showing of the page: a page shown anew does not read at once.
int refreshCountdown = CErrCodesView::REFRESH_TICKS;

// Design width of the two buttons.
constexpr int BUTTON_WIDTH = 220;

}  // namespace

CErrCodesView::CErrCodesView(QWidget* parent)
    : CMainMenuView(parent),
      m_text(new QPlainTextEdit(this)),
      m_read(new QPushButton(QStringLiteral("Wczytaj"), this)),
      m_clear(new QPushButton(QStringLiteral("Kasuj"), this)) {
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    CQtTextWindow::setCtrlId(*m_text, TEXT_ID);
    CQtTextWindow::setCtrlId(*m_read, READ_ID);
    CQtTextWindow::setCtrlId(*m_clear, CLEAR_ID);

    const CScreenInfo& screen = CScreenInfo::instance();
    for (QPushButton* button : {m_read, m_clear}) {
        button->setMinimumWidth(screen.scaleX(BUTTON_WIDTH));
        button->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_read);
    buttons->addSpacing(screen.scaleX(16));
    buttons->addWidget(m_clear);
    buttons->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_text, 1);
    page->addLayout(buttons);

    connect(m_read, &QPushButton::clicked, this, &CErrCodesView::onRead);
    connect(m_clear, &QPushButton::clicked, this, &CErrCodesView::onClear);
}

void CErrCodesView::activateView() {
    if (CLPGDevDoc* doc = document()) {
        doc->setTitle(QString::fromStdString(translate("Kody błędów")));
    }
    CQtTextWindow window(*this);
    applyTexts(window);
    enableButtons();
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
    if (--refreshCountdown >= 1) {
        return;
    }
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
    if (doc == nullptr || !doc->isConnected()) {
        return;
    }
    deviceErrors_t errors{};
    if (!doc->readErrors(errors)) {
        CMessageBox::plain(this, translate("Nie można wczytać błędów urządzenia"));
        return;
    }
    const std::string description = doc->decodeErrors(errors);
    m_text->setPlainText(faultLines(description));
    doc->hooks().setErrorIndicator(!description.empty());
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
    m_text->clear();
}

QString CErrCodesView::faultLines(const std::string& description) {
    const QStringList lines =
        QString::fromStdString(description)
            .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    return lines.join(QLatin1Char('\n'));
}
