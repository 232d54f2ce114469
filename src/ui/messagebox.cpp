/*
 * Every kind of box goes through one helper that builds a modal message box with the fixed
 * caption, sets its default button and runs it under an ask cursor, so a question raised during a
 * busy command shows the ordinary arrow. Only question reads the result.
 */
#include "ui/messagebox.h"

#include <QMessageBox>

#include "ui/commandguard.h"

namespace {

int show(QWidget* owner, QMessageBox::Icon icon, const std::string& text,
         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, QString::fromUtf8(CMessageBox::caption()), QString::fromStdString(text),
                    buttons, owner);
    box.setDefaultButton(defaultButton);
    // The guard lives until exec returns, so the wait cursor comes back as soon as the box closes.
    const CCommandGuard::CAskCursor ask;
    return box.exec();
}

}  // namespace

void CMessageBox::error(QWidget* owner, const std::string& text) {
    show(owner, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void CMessageBox::plain(QWidget* owner, const std::string& text) {
    show(owner, QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool CMessageBox::question(QWidget* owner, const std::string& text) {
    // Any result other than Yes, closing the box included, reads as false.
    return show(owner, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) == QMessageBox::Yes;
}

void CMessageBox::information(QWidget* owner, const std::string& text) {
    show(owner, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void CMessageBox::warning(QWidget* owner, const std::string& text) {
    show(owner, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}
