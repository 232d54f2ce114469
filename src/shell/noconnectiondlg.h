// The question asked at start-up when no port answered: demonstration mode (the default) or
// running without connection. Closing the dialog means no connection.
#pragma once

#include <QDialog>
#include <QStringList>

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

    // portReasons: why each port that was tried could not be used, one line each.
    explicit CNoConnectionDlg(QWidget* parent = nullptr, const QStringList& portReasons = {});

    QPushButton* demonstrationButton() const { return m_demonstration; }
    QPushButton* noConnectionButton() const { return m_noConnection; }
    // The reasons as shown; empty when none were given.
    QString portReasonsText() const;

  private:
    QPushButton* m_demonstration;
    QPushButton* m_noConnection;
    QLabel* m_reasons = nullptr;
};
