// Asks for the hand-over report's fields before it is made: the car and its owner (proposed
// from this controller's last report) and the workshop's name, address and phone (proposed from
// what was typed last time). The texts follow the current language.
#pragma once

#include <QDialog>
#include <array>

#include "report/handoverreport.h"

class QLineEdit;
class QPushButton;

class CReportFieldsDlg : public QDialog {
    Q_OBJECT

  public:
    enum field_t {
        REGISTRATION,
        VIN,
        MAKE_MODEL,
        ODOMETER,
        CUSTOMER,
        NEXT_SERVICE,
        WORKSHOP_NAME,
        WORKSHOP_ADDRESS,
        WORKSHOP_PHONE,
        FIELD_COUNT
    };

    // proposedFromLast: the car's fields are those of an earlier report (the dialog says so).
    CReportFieldsDlg(const handOver_t& handOver, const workshop_t& workshop, bool proposedFromLast,
                     QWidget* parent = nullptr);

    handOver_t handOver() const;
    workshop_t workshop() const;

    QLineEdit* field(field_t id) const { return m_fields[id]; }
    QPushButton* okButton() const { return m_ok; }

  private:
    std::array<QLineEdit*, FIELD_COUNT> m_fields{};
    QPushButton* m_ok = nullptr;
};
