// The mounting data dialog: date (read-only), workshop name, injector size and engine capacity.
// The workshop name may be edited only when it was proposed from the remembered one; a name the
// controller holds is changed only after the mounting data were cleared. OK closes the dialog
// only when the mounting data rules accept the fields, and is enabled only then.
#pragma once

#include <QDialog>

#include "data/mountdata.h"
#include "multilang/texttables.h"

class QLineEdit;
class QPushButton;

class CMountDataDlg : public QDialog, public CMountDataDlgTexts {
    Q_OBJECT

  public:
    // The fields and their labels.
    static constexpr int DATE_ID = 1039;
    static constexpr int SERVICE_ID = 1041;
    static constexpr int INJ_SIZE_ID = 1043;
    static constexpr int ENGINE_ID = 1169;
    static constexpr int DATE_LABEL_ID = 1040;
    static constexpr int SERVICE_LABEL_ID = 1042;
    static constexpr int INJ_SIZE_LABEL_ID = 1044;
    static constexpr int ENGINE_LABEL_ID = 1046;

    CMountDataDlg(bool nameProposed, const mountData_t& data, QWidget* parent = nullptr);

    // The four fields as they stand.
    mountData_t data() const;

    QLineEdit* field(int id) const;
    QPushButton* okButton() const { return m_ok; }

  public slots:
    // Closes with OK only when the fields are accepted; otherwise stays open.
    void accept() override;

  private:
    void updateOk();

    bool m_nameProposed;
    QPushButton* m_ok;
};
