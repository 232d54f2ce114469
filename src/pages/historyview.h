// The history page: the snapshots of the connected controller, newest first, each under the
// identifier it keeps for good (the first one marked as found) with how many settings differ
// from what the controller holds now; the chosen one's differences
// setting by setting (in the copy, in the controller now), the mounting data and the level
// sensor thresholds among them; and "Restore", which shows what the restore would change, asks,
// and puts back everything the copy holds.
#pragma once

#include <vector>

#include "data/settingshistory.h"
#include "ui/mainmenuview.h"

class QTableWidget;
class QPushButton;
class QLabel;

class CHistoryView : public CMainMenuView {
    Q_OBJECT

  public:
    explicit CHistoryView(QWidget* parent = nullptr);

    void activateView() override;
    // Lists the snapshots again and shows the chosen one's differences.
    void reload();
    void onRestore();

    QTableWidget* snapshotTable() const { return m_snapshots; }
    QTableWidget* changeTable() const { return m_changes; }
    QPushButton* restoreButton() const { return m_restore; }

  private:
    void showChanges();
    bool readChosen(snapshotContent_t& stored) const;

    std::vector<snapshot_t> m_list;
    // What the controller holds now, read once per reload.
    snapshotContent_t m_now;
    QLabel* m_folder;
    QTableWidget* m_snapshots;
    QTableWidget* m_changes;
    QPushButton* m_restore;
};
