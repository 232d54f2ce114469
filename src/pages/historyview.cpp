/*
 * Lists the settings snapshots kept in the document's history, each with how many settings differ
 * from what the controller holds now, and lists the chosen snapshot's differences setting by
 * setting. reload reads the list, the folder and, only when there are snapshots, the controller's
 * current content into m_now. It then refills the table, keeps the selected row and refreshes the
 * differences. Each selection change calls showChanges, which reads the chosen snapshot file again
 * and compares it with the cached m_now. onRestore prepares a restore from the chosen file, asks
 * for confirmation with its changes listed, applies it and then reloads.
 */
#include "pages/historyview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/settingsdiff.h"
#include "link/snapshotrestore.h"
#include "multilang/translate.h"
#include "ui/commandguard.h"
#include "ui/confirmchanges.h"
#include "ui/lpgdevdoc.h"
#include "widgets/screeninfo.h"

namespace {

constexpr int BUTTON_WIDTH = 220;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The table is read-only, with single whole-row selection, so currentRow always names at most one
// snapshot.
QTableWidget* makeTable(QWidget* parent, int columns) {
    auto* table = new QTableWidget(0, columns, parent);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The caller must set the row count first. Each cell gets a new item, which the table then owns.
void setRow(QTableWidget& table, int row, const std::vector<std::string>& cells) {
    for (size_t column = 0; column < cells.size(); ++column) {
        table.setItem(row, static_cast<int>(column), new QTableWidgetItem(qt(cells[column])));
    }
}

}  // namespace

CHistoryView::CHistoryView(QWidget* parent)
    : CMainMenuView(parent),
      m_folder(new QLabel(this)),
      m_snapshots(makeTable(this, 4)),
      m_changes(makeTable(this, 3)),
      m_restore(new QPushButton(this)) {
    const CScreenInfo& screen = CScreenInfo::instance();
    m_restore->setMinimumWidth(screen.scaleX(BUTTON_WIDTH));
    m_restore->setAutoDefault(false);
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* tables = new QHBoxLayout();
    // The copies' list is the wider: identifier, operation, count and mark side by side.
    tables->addWidget(m_snapshots, 3);
    tables->addWidget(m_changes, 2);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_folder);
    page->addLayout(tables, 1);
    page->addLayout(buttons);
    // The setting's name gives way on a narrow screen; both values stay whole.
    m_changes->horizontalHeader()->setStretchLastSection(false);
    m_changes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_changes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_changes->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The operation's name gives way; the identifier, the count and the mark stay whole.
    QHeaderView* copies = m_snapshots->horizontalHeader();
    copies->setStretchLastSection(false);
    copies->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    copies->setSectionResizeMode(1, QHeaderView::Stretch);
    copies->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    copies->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    connect(m_snapshots, &QTableWidget::itemSelectionChanged, this, &CHistoryView::showChanges);
    connect(m_restore, &QPushButton::clicked, this, &CHistoryView::onRestore);
}

void CHistoryView::activateView() {
    if (CLPGDevDoc* doc = document()) {
        doc->setTitle(qt(translate("Historia ustawień")));
    }
    // The identifier orven-cli history --restore takes: it names the copy for good.
    m_snapshots->setHorizontalHeaderLabels(
        {qt(translate("Kopia")), qt(translate("Operacja")), qt(translate("Różnice")), QString()});
    m_changes->setHorizontalHeaderLabels({qt(translate("Ustawienie")), qt(translate("W kopii")),
                                          qt(translate("W sterowniku teraz"))});
    m_restore->setText(qt(translate("Przywróć")));
    // The thresholds are read from the controller: a lost line shows its message.
    CCommandGuard::run(this, [this] { reload(); });
}

void CHistoryView::reload() {
    CLPGDevDoc* doc = document();
    // The row is taken before the table is refilled. With no selection, -1 becomes 0, so the first
    // snapshot gets chosen.
    const int chosen = std::max(0, m_snapshots->currentRow());
    m_list = doc != nullptr ? doc->history().list() : std::vector<snapshot_t>{};
    m_folder->setText(doc != nullptr ? qt(doc->history().folder().string()) : QString());
    // The controller is read only when there is a snapshot to compare against. Otherwise m_now is
    // an empty content.
    m_now = doc != nullptr && !m_list.empty() ? CSnapshotRestore::controllerNow(*doc)
                                              : snapshotContent_t{};
    m_snapshots->setRowCount(static_cast<int>(m_list.size()));
    for (size_t i = 0; i < m_list.size(); ++i) {
        snapshotContent_t stored;
        // A snapshot file that cannot be read shows "?" instead of a count.
        std::string count = "?";
        if (CSettingsHistory::read(m_list[i].path, stored)) {
            count = std::to_string(CSettingsDiff::compare(stored, m_now).size());
        }
        setRow(*m_snapshots, static_cast<int>(i),
               {m_list[i].id, CSettingsHistory::operationName(m_list[i].operation), count,
                m_list[i].asFound ? translate("stan zastany") : std::string()});
    }
    if (!m_list.empty()) {
        // The old row is clamped to the new list. For example, row 5 with a list that shrank to 3
        // selects row 2.
        m_snapshots->selectRow(std::min(chosen, static_cast<int>(m_list.size()) - 1));
    }
    // This explicit call covers two cases: an empty list, and a row that is selected again, where
    // no selection signal fires even though m_now has changed.
    showChanges();
}

bool CHistoryView::readChosen(snapshotContent_t& stored) const {
    const int row = m_snapshots->currentRow();
    // The bounds check keeps a stale currentRow from indexing past m_list.
    return row >= 0 && row < static_cast<int>(m_list.size()) &&
           CSettingsHistory::read(m_list[static_cast<size_t>(row)].path, stored);
}

void CHistoryView::showChanges() {
    const CLPGDevDoc* doc = document();
    snapshotContent_t stored;
    // With no document or no readable snapshot, the table empties and the restore button is
    // disabled.
    const bool chosen = doc != nullptr && readChosen(stored);
    std::vector<settingsChange_t> changes;
    if (chosen) {
        // The comparison uses m_now from the last reload, not a fresh read from the controller.
        changes = CSettingsDiff::compare(stored, m_now);
    }
    m_changes->setRowCount(static_cast<int>(changes.size()));
    for (size_t i = 0; i < changes.size(); ++i) {
        setRow(*m_changes, static_cast<int>(i),
               {changes[i].field, changes[i].before, changes[i].after});
    }
    // doc is not null here whenever chosen is true, because chosen already required it.
    m_restore->setEnabled(chosen && doc->isConnected());
}

void CHistoryView::onRestore() {
    CCommandGuard::runQuiet(this, [this] {
        CLPGDevDoc* doc = document();
        const int row = m_snapshots->currentRow();
        // Everything is checked again, because the link or the list may have changed since the
        // button was enabled.
        if (doc == nullptr || !doc->isConnected() || row < 0 ||
            row >= static_cast<int>(m_list.size())) {
            return;
        }
        CSnapshotRestore restore(*doc);
        bool prepared = false;
        {
            // The wait cursor lasts only for this block, so it is gone while the confirmation
            // dialog waits for the user.
            const CCommandGuard::CWaitCursor busy;
            prepared = restore.prepare(m_list[static_cast<size_t>(row)].path);
        }
        // Nothing is written when preparation fails or the user declines.
        if (!prepared || !confirmChanges(this, restore.changes(), restore.notes())) {
            return;
        }
        {
            const CCommandGuard::CWaitCursor busy;
            restore.apply();
        }
        // Reloading afterwards recounts the differences against what the controller now holds.
        reload();
    });
}
