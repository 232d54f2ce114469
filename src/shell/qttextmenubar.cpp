/*
 * Adapts a QMenuBar to the text table's menu interface, addressing top-level entries and their
 * drop-down items by position. An out-of-range position gives a null action. The setters ignore
 * it, and the readers report it as zero items or as SEPARATOR_ID. Command ids live in each
 * action's data, so an action without data reads as a separator.
 */
#include "shell/qttextmenubar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void CQtTextMenuBar::setCommandId(QAction& action, int32_t id) {
    action.setData(id);
}

int32_t CQtTextMenuBar::commandId(const QAction& action) {
    // An action never given an id has invalid data and reads as SEPARATOR_ID rather than as zero.
    return action.data().isValid() ? action.data().toInt() : SEPARATOR_ID;
}

QAction* CQtTextMenuBar::entryAction(int entry) const {
    const auto actions = m_menuBar.actions();
    return entry >= 0 && entry < actions.size() ? actions.at(entry) : nullptr;
}

QAction* CQtTextMenuBar::itemAction(int entry, int item) const {
    const QAction* top = entryAction(entry);
    if (top == nullptr || top->menu() == nullptr) {
        return nullptr;
    }
    const auto items = top->menu()->actions();
    return item >= 0 && item < items.size() ? items.at(item) : nullptr;
}

int CQtTextMenuBar::entryCount() const {
    return static_cast<int>(m_menuBar.actions().size());
}

void CQtTextMenuBar::setEntryText(int entry, const std::string& text) {
    if (QAction* action = entryAction(entry)) {
        action->setText(QString::fromStdString(text));
    }
}

int CQtTextMenuBar::itemCount(int entry) const {
    const QAction* top = entryAction(entry);
    return top != nullptr && top->menu() != nullptr
               ? static_cast<int>(top->menu()->actions().size())
               : 0;
}

int32_t CQtTextMenuBar::itemId(int entry, int item) const {
    const QAction* action = itemAction(entry, item);
    if (action == nullptr || action->isSeparator()) {
        return SEPARATOR_ID;
    }
    // An item that opens a submenu reports SUBMENU_ID whatever data it carries.
    if (action->menu() != nullptr) {
        return SUBMENU_ID;
    }
    return commandId(*action);
}

void CQtTextMenuBar::setItemText(int entry, int item, const std::string& text) {
    if (QAction* action = itemAction(entry, item)) {
        action->setText(QString::fromStdString(text));
    }
}

void CQtTextMenuBar::redraw() {
    m_menuBar.update();
}
