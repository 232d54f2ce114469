/*
 * Builds and shows the device information text and handles the mounting data buttons. infoText
 * joins labelled lines and dash rules taken from the settings' device record. showInfo sets a tab
 * stop past the widest translated label so the values form one column. The counters are read again
 * through readStatistic as the page is shown and every REFRESH_TICKS updates, never while another
 * guarded command runs. Clearing or changing the mounting data edits the record, writes it with
 * writeMountData and redraws the text.
 */
#include "pages/devinfoview.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "data/devinfotext.h"
#include "data/mountdata.h"
#include "multilang/translate.h"
#include "pages/passwddlg.h"
#include "pages/textpagelayout.h"
#include "ui/commandguard.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"
#include "ui/mountdatadlg.h"
#include "ui/qttextwindow.h"

namespace {

// Shared by every showing of the page.
int refreshCountdown = CDevInfoView::REFRESH_TICKS;

// Lines are built with CR LF; showInfo strips the CRs before the text reaches the edit box.
const char* const LINE_END = "\r\n";
constexpr size_t DASH_LINE_LENGTH = 91;

// The labels of the text, for the column of values.
constexpr std::array<const char*, 9> LABELS = {"Wersja sterownika",
                                               "Ilość wtryskiwaczy",
                                               "Data produkcji",
                                               "Czas pracy - benzyna",
                                               "Czas pracy - LPG",
                                               "Data montażu",
                                               "Nazwa zakładu montującego",
                                               "Rozmiar wtryskiwaczy LPG [mm]",
                                               "Pojemność silnika [cm3]"};

// Only the label is translated; the value after the tab is used as given.
std::string labelled(const char* label, const std::string& value) {
    return translate(label) + "\t" + value;
}

}  // namespace

CDevInfoView::CDevInfoView(QWidget* parent)
    : CMainMenuView(parent),
      m_text(new QPlainTextEdit(this)),
      m_clear(new QPushButton(QStringLiteral("Kasuj dane montażowe"), this)),
      m_change(new QPushButton(QStringLiteral("Zmień dane montażowe"), this)) {
    CQtTextWindow::setCtrlId(*m_text, TEXT_ID);
    CQtTextWindow::setCtrlId(*m_clear, CLEAR_ID);
    CQtTextWindow::setCtrlId(*m_change, CHANGE_ID);
    CTextPageLayout::build(*this, *m_text, *m_clear, *m_change);
    connect(m_clear, &QPushButton::clicked, this, &CDevInfoView::onClearMountData);
    connect(m_change, &QPushButton::clicked, this, &CDevInfoView::onChangeMountData);
}

std::string CDevInfoView::versionText(uint32_t version) {
    return deviceVersionText(version);
}

std::string CDevInfoView::workingTime(uint32_t counter) {
    return workingTimeText(counter);
}

std::string CDevInfoView::infoText(const devInfo_t& info) {
    // Rules of 91 dashes split the text into the version, working-time and mounting groups.
    const std::string dashes(DASH_LINE_LENGTH, '-');
    // The empty strings make blank lines between entries; the labels here must match LABELS for
    // the tab stop to clear each of them.
    const std::vector<std::string> lines = {
        labelled("Wersja sterownika", versionText(info.m_version)),
        "",
        labelled("Ilość wtryskiwaczy", std::to_string(info.m_injCount)),
        "",
        labelled("Data produkcji", info.m_prodDate),
        dashes,
        labelled("Czas pracy - benzyna", workingTime(info.m_statistic.gas)),
        "",
        labelled("Czas pracy - LPG", workingTime(info.m_statistic.lpg)),
        dashes,
        labelled("Data montażu", info.m_mountDate),
        "",
        labelled("Nazwa zakładu montującego", info.m_mountService),
        "",
        labelled("Rozmiar wtryskiwaczy LPG [mm]", info.m_injSize),
        "",
        labelled("Pojemność silnika [cm3]", info.m_engine),
    };
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Separators go only between lines: the 17 lines get 16 CR LF pairs and no trailing one.
        text += i == 0 ? "" : LINE_END;
        text += lines[i];
    }
    return text;
}

void CDevInfoView::showInfo() {
    const CLPGDevDoc* doc = document();
    if (doc == nullptr) {
        return;
    }
    // The values stand in one column after the longest label of the language.
    const QFontMetrics metrics(m_text->font());
    // Measured in the edit box's font and in the current language, so the value column moves with
    // the language.
    int widest = 0;
    for (const char* label : LABELS) {
        widest =
            std::max(widest, metrics.horizontalAdvance(QString::fromStdString(translate(label))));
    }
    // The tab stop is the widest label plus the width of "MMM": a widest label of 200 px and "MMM"
    // of 30 px put the values at 230 px.
    m_text->setTabStopDistance(widest + metrics.horizontalAdvance(QStringLiteral("MMM")));
    m_text->setPlainText(
        QString::fromStdString(infoText(doc->settings().m_devInfo)).remove(QLatin1Char('\r')));
}

void CDevInfoView::enableButtons() {
    const CLPGDevDoc* doc = document();
    // A recording's mounting data are shown, but there is no controller to change them in.
    const bool replay = doc != nullptr && doc->isReplay();
    // A replay counts as not connected even when the document reports a connection.
    const bool connected = doc != nullptr && doc->isConnected() && !replay;
    const QString reason =
        replay ? QString::fromStdString(
                     translate("Odtwarzanie nagrania: do sterownika nic nie jest wysyłane."))
               : QString();
    // Both buttons share one state; outside replay the tooltip is empty, which removes it.
    for (QPushButton* button : {m_clear, m_change}) {
        button->setEnabled(connected);
        button->setToolTip(reason);
    }
}

void CDevInfoView::activateView() {
    if (CLPGDevDoc* doc = document()) {
        doc->setTitle(QString::fromStdString(translate("Informacje o sterowniku")));
    }
    CQtTextWindow window(*this);
    applyTexts(window);
    showInfo();
    enableButtons();
}

void CDevInfoView::onShowView() {
    CLPGDevDoc* doc = document();
    if (doc != nullptr && doc->isConnected()) {
        // Reading the counters is an exchange with the controller, so it runs guarded, and the
        // text is redrawn only after it.
        CCommandGuard::run(this, [this, doc] {
            doc->readStatistic();
            showInfo();
        });
    }
}

void CDevInfoView::updateView() {
    enableButtons();
    // Counts down from REFRESH_TICKS: with 50, ticks 1 to 49 return and the 50th reads. The
    // counter is shared by every showing, so showing the page again does not restart it.
    if (--refreshCountdown >= 1) {
        return;
    }
    if (CCommandGuard::isRunning()) {
        // Never between the exchanges of a running command: try again on the next tick.
        refreshCountdown = 1;
        return;
    }
    // The countdown restarts even when not connected, so while disconnected the reads are simply
    // skipped.
    refreshCountdown = REFRESH_TICKS;
    CLPGDevDoc* doc = document();
    if (doc != nullptr && doc->isConnected()) {
        CCommandGuard::runQuiet(this, [this, doc] {
            doc->readStatistic();
            showInfo();
        });
    }
}

void CDevInfoView::onClearMountData() {
    CCommandGuard::runQuiet(this, [this] {
        CLPGDevDoc* doc = document();
        if (doc == nullptr || !doc->isConnected()) {
            return;
        }
        // A cancelled access code dialog leaves the record untouched.
        if (!doc->hiddenFeatures()) {
            CPasswdDlg dialog(this);
            if (dialog.exec() != QDialog::Accepted) {
                return;
            }
            doc->enableHiddenFeatures();
        }
        // The record is cleared before the write; if the write fails it stays cleared in the
        // settings while the text still shows the old data until the next showInfo.
        CMountData::clear(doc->settings().m_devInfo);
        bool written = false;
        {
            // The wait cursor lives only for the write, so it is gone before any error box
            // appears.
            const CCommandGuard::CWaitCursor busy;
            written = doc->writeMountData();
        }
        if (!written) {
            CMessageBox::error(this,
                               translate("Nie powiodło się wpisanie ustawień do urządzenia!"));
            return;
        }
        showInfo();
    });
}

void CDevInfoView::onChangeMountData() {
    CCommandGuard::runQuiet(this, [this] {
        CLPGDevDoc* doc = document();
        if (doc == nullptr || !doc->isConnected()) {
            return;
        }
        devInfo_t& info = doc->settings().m_devInfo;
        // The proposals reach the record only with the dialog's OK: a cancelled dialog leaves
        // the record as the controller holds it.
        mountData_t data = CMountData::of(info);
        // proposed carries propose's result to the dialog, and after a successful write it
        // decides, through rememberMountService, whether the name is remembered.
        const bool proposed =
            CMountData::propose(data, doc->getMountServiceName(), CMountData::today());
        CMountDataDlg dialog(proposed, data, this);
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        CMountData::store(dialog.data(), info);
        bool written = false;
        {
            const CCommandGuard::CWaitCursor busy;
            written = doc->writeMountData();
        }
        if (!written) {
            CMessageBox::error(this,
                               translate("Nie powiodło się wpisanie ustawień do urządzenia!"));
            return;
        }
        // Only a name entered here is remembered; a held one belongs to another workshop's car.
        doc->rememberMountService(info.m_mountService, proposed);
        showInfo();
    });
}
