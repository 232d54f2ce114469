// The access-code dialog that guards the clearing of the mounting data: one masked field. OK
// closes it only when the entered text is exactly the access code; otherwise it stays open,
// without a message and with the text kept. The code is never shown.
#pragma once

#include <QDialog>

#include "multilang/texttables.h"
#include "platform/accesscode.h"

class QLineEdit;
class QPushButton;

class CPasswdDlg : public QDialog, public CPasswdDlgTexts {
    Q_OBJECT

  public:
    static constexpr int LABEL_ID = 1237;
    static constexpr int FIELD_ID = 1156;

    explicit CPasswdDlg(QWidget* parent = nullptr, CAccessCode code = CAccessCode());

    QLineEdit* field() const { return m_field; }
    QPushButton* okButton() const { return m_ok; }

  public slots:
    void accept() override;

  private:
    CAccessCode m_code;
    QLineEdit* m_field;
    QPushButton* m_ok;
};
