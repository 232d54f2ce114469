/*
 * Builds the access-code dialog in code: a fixed-width, wrapping prompt over a password field, and
 * a default OK button pushed to the right. It then applies the texts, the page colours and the
 * screen scaling. The OK button, or Enter through the default button, reaches accept(), which
 * hands over to QDialog only on a match.
 */
#include "pages/passwddlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/pagecolours.h"
#include "ui/qttextwindow.h"
#include "widgets/scaledform.h"
#include "widgets/screeninfo.h"

namespace {

// Design width of the dialog's text.
constexpr int WIDTH = 360;

}  // namespace

// The flags leave a title and a close button, with no minimise or maximise, and ask for a
// fixed-size dialog.
CPasswdDlg::CPasswdDlg(QWidget* parent, CAccessCode code)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_code(std::move(code)),
      m_field(new QLineEdit(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("ORVEN - Podaj hasło"));
    auto* label = new QLabel(QStringLiteral("Podaj hasło:"), this);
    label->setWordWrap(true);
    // The buddy lets a mnemonic in the label's text move focus to the field.
    label->setBuddy(m_field);
    label->setFixedWidth(CScreenInfo::instance().scaleX(WIDTH));
    // The control ids let applyTexts find the label and the field in the dialog's text tables.
    CQtTextWindow::setCtrlId(*label, LABEL_ID);
    CQtTextWindow::setCtrlId(*m_field, FIELD_ID);
    m_field->setEchoMode(QLineEdit::Password);
    // Neither the clipboard nor an input method ever sees the code.
    m_field->setContextMenuPolicy(Qt::NoContextMenu);
    m_field->setAttribute(Qt::WA_InputMethodEnabled, false);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CPasswdDlg::accept);

    CQtTextWindow window(*this);
    applyTexts(window);
    CPageColours::apply(*this);
    CScaledForm::scaleForm(*this);
    // Focus goes to the field last, so typing lands there at once.
    m_field->setFocus();
}

void CPasswdDlg::accept() {
    // The field's text is handed to matches as a UTF-8 std::string.
    if (m_code.matches(m_field->text().toStdString())) {
        QDialog::accept();
    }
}
