// What a text table needs of a window or of a menu bar to show its texts. The desktop program
// implements these on its toolkit's widgets; the tables never see the toolkit.
#pragma once

#include <cstdint>
#include <string>

// A window whose child controls are addressed by numeric id (a view, a dialog, the status bar).
class ITextWindow {
  public:
    virtual ~ITextWindow() = default;

    // True when the window has a child control with this id. Id -1 is the caption of a
    // dialog's table and never names a control.
    virtual bool hasControl(int32_t id) const = 0;
    // Sets the text of the child control with this id; an unknown id is ignored.
    virtual void setControlText(int32_t id, const std::string& text) = 0;
    // Sets the window's own caption.
    virtual void setCaption(const std::string& text) = 0;
    // Invalidates the whole window, background included, and repaints it at once.
    virtual void repaint() = 0;
};

// A menu bar: top-level entries by position, each with its drop-down menu.
class ITextMenuBar {
  public:
    // Command id of a drop-down item that is a separator, and of one that opens a submenu.
    static constexpr int32_t SEPARATOR_ID = 0;
    static constexpr int32_t SUBMENU_ID = -1;

    virtual ~ITextMenuBar() = default;

    virtual int entryCount() const = 0;
    // Replaces the text of top-level entry `entry`; the entry keeps its drop-down menu.
    virtual void setEntryText(int entry, const std::string& text) = 0;
    // Number of items in the drop-down menu of top-level entry `entry` (0 when it has none).
    virtual int itemCount(int entry) const = 0;
    // Command id of an item of that drop-down: SEPARATOR_ID, SUBMENU_ID or a command id above 0.
    virtual int32_t itemId(int entry, int item) const = 0;
    // Replaces the text of an item of that drop-down; its command id stays.
    virtual void setItemText(int entry, int item, const std::string& text) = 0;
    // Redraws the menu bar after its texts changed.
    virtual void redraw() = 0;
};
