// The history page: the snapshots of the connected controller, newest first, each with how
// many settings differ from what the controller holds now; the chosen one's differences
// setting by setting (in the copy, in the controller now); and "Restore", which shows what the
// write would change, asks, and writes the copy through the same sequence as loading a file.
#pragma once

#include <vector>

#include "data/settingshistory.h"
#include "shell/mainmenuview.h"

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
    bool readChosen(settings_t& stored) const;

    std::vector<snapshot_t> m_list;
    QLabel* m_folder;
    QTableWidget* m_snapshots;
    QTableWidget* m_changes;
    QPushButton* m_restore;
};
