/*
 * Builds a fixed-size question dialog with a warning icon, a text label and two buttons whose
 * clicks end exec with DEMONSTRATION or NO_CONNECTION. Controls are placed in design pixels. The
 * text table then fills the captions by control id, the page colours are applied and the whole
 * form is scaled to the screen. showDiagnosis may follow, any number of times. On first use it
 * creates one selectable label, places it below the scaled design height and grows the dialog to
 * fit. diagnosis reads that text back, or gives an empty string before any diagnosis.
 */
#include "shell/noconnectiondlg.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ui/pagecolours.h"
#include "ui/qttextwindow.h"
#include "widgets/scaledform.h"

namespace {

// Design size of the dialog; its controls are placed in design pixels and scaled.
constexpr int WIDTH = 460;
constexpr int HEIGHT = 150;

}  // namespace

CNoConnectionDlg::CNoConnectionDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_demonstration(new QPushButton(this)),
      m_noConnection(new QPushButton(this)) {
    setModal(true);
    resize(WIDTH, HEIGHT);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setGeometry(18, 32, 36, 36);

    auto* text = new QLabel(this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setGeometry(68, 12, 376, 76);
    // The label's text comes from the table by TEXT_ID when applyTexts runs below, so every id
    // must be set before that call.
    CQtTextWindow::setCtrlId(*text, TEXT_ID);

    m_demonstration->setGeometry(52, 102, 196, 32);
    m_noConnection->setGeometry(256, 102, 188, 32);
    CQtTextWindow::setCtrlId(*m_demonstration, DEMONSTRATION);
    CQtTextWindow::setCtrlId(*m_noConnection, NO_CONNECTION);
    m_demonstration->setDefault(true);
    m_demonstration->setAutoDefault(true);
    m_noConnection->setAutoDefault(false);
    connect(m_demonstration, &QPushButton::clicked, this, [this] { done(DEMONSTRATION); });
    connect(m_noConnection, &QPushButton::clicked, this, [this] { done(NO_CONNECTION); });

    CQtTextWindow window(*this);
    applyTexts(window);
    CPageColours::apply(*this);
    CScaledForm::scaleForm(*this);
    // Fixes the dialog at the scaled design size so it cannot be resized; showDiagnosis later
    // replaces this with a taller fixed size.
    setFixedSize(CScreenInfo::instance().scaleX(WIDTH), CScreenInfo::instance().scaleY(HEIGHT));
    m_demonstration->setFocus();
}

void CNoConnectionDlg::showDiagnosis(const std::string& text) {
    const CScreenInfo& screen = CScreenInfo::instance();
    if (m_diagnosis == nullptr) {
        m_diagnosis = new QLabel(this);
        m_diagnosis->setWordWrap(true);
        m_diagnosis->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_diagnosis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    m_diagnosis->setText(QString::fromStdString(text).trimmed());
    const int margin = screen.scaleX(18);
    const int width = screen.scaleX(WIDTH) - 2 * margin;
    const int height = m_diagnosis->heightForWidth(width);
    const int top = screen.scaleY(HEIGHT);
    m_diagnosis->setGeometry(margin, top, width, height);
    m_diagnosis->show();
    setFixedSize(screen.scaleX(WIDTH), top + height + margin);
}

QString CNoConnectionDlg::diagnosis() const {
    return m_diagnosis != nullptr ? m_diagnosis->text() : QString();
}
