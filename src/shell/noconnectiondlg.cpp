#include "shell/noconnectiondlg.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "shell/pagecolours.h"
#include "shell/qttextwindow.h"
#include "widgets/scaledform.h"

namespace {

// Design size of the dialog; its controls are placed in design pixels and scaled.
constexpr int WIDTH = 460;
constexpr int HEIGHT = 150;
// Design height of one line of port reasons.
constexpr int REASON_LINE = 16;

}  // namespace

CNoConnectionDlg::CNoConnectionDlg(QWidget* parent, const QStringList& portReasons)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_demonstration(new QPushButton(this)),
      m_noConnection(new QPushButton(this)) {
    setModal(true);
    // The reasons go between the question and the buttons; the dialog grows to hold them.
    // One spare line for a long reason that wraps.
    const int reasonsHeight =
        portReasons.isEmpty() ? 0 : static_cast<int>(portReasons.size() + 1) * REASON_LINE + 8;
    const int height = HEIGHT + reasonsHeight;
    resize(WIDTH, height);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setGeometry(18, 32, 36, 36);

    auto* text = new QLabel(this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setGeometry(68, 12, 376, 76);
    CQtTextWindow::setCtrlId(*text, TEXT_ID);

    if (!portReasons.isEmpty()) {
        m_reasons = new QLabel(this);
        m_reasons->setWordWrap(true);
        m_reasons->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_reasons->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_reasons->setText(portReasons.join(QLatin1Char('\n')));
        m_reasons->setGeometry(18, 94, 426, reasonsHeight);
    }
    m_demonstration->setGeometry(52, 102 + reasonsHeight, 196, 32);
    m_noConnection->setGeometry(256, 102 + reasonsHeight, 188, 32);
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
    setFixedSize(CScreenInfo::instance().scaleX(WIDTH), CScreenInfo::instance().scaleY(height));
    m_demonstration->setFocus();
}

QString CNoConnectionDlg::portReasonsText() const {
    return m_reasons ? m_reasons->text() : QString();
}
