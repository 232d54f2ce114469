// The question asked at start-up when no port answered: demonstration mode (the default) or
// running without connection. Closing the dialog means no connection.
#pragma once

#include <QDialog>

#include "multilang/texttables.h"

class QLabel;
class QPushButton;

class CNoConnectionDlg : public QDialog, public CNoConnectionDlgTexts {
    Q_OBJECT

  public:
    // Results of exec; the button ids of the table.
    static constexpr int DEMONSTRATION = 1;
    static constexpr int NO_CONNECTION = 2;
    static constexpr int TEXT_ID = 1290;

    explicit CNoConnectionDlg(QWidget* parent = nullptr);

    QPushButton* demonstrationButton() const { return m_demonstration; }
    QPushButton* noConnectionButton() const { return m_noConnection; }
    // The port doctor's findings below the buttons; the dialog grows to hold them.
    void showDiagnosis(const std::string& text);
    QString diagnosis() const;

  private:
    QLabel* m_diagnosis = nullptr;
    QPushButton* m_demonstration;
    QPushButton* m_noConnection;
};
