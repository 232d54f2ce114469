// The text table's view of a Qt menu bar: top-level entries by position, drop-down items by
// position with the command id each action carries as its data.
#pragma once

#include <cstdint>

#include "multilang/textwindow.h"

class QAction;
class QMenuBar;

class CQtTextMenuBar : public ITextMenuBar {
  public:
    explicit CQtTextMenuBar(QMenuBar& menuBar) : m_menuBar(menuBar) {}

    // Gives a drop-down item its command id.
    static void setCommandId(QAction& action, int32_t id);
    static int32_t commandId(const QAction& action);

    int entryCount() const override;
    void setEntryText(int entry, const std::string& text) override;
    int itemCount(int entry) const override;
    int32_t itemId(int entry, int item) const override;
    void setItemText(int entry, int item, const std::string& text) override;
    void redraw() override;

  private:
    QAction* entryAction(int entry) const;
    QAction* itemAction(int entry, int item) const;

    QMenuBar& m_menuBar;
};
