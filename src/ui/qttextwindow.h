// The text tables' view of a Qt window: child controls are addressed by the numeric id each
// carries as a property, as the tables key their rows.
#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>

#include "multilang/textwindow.h"

class QWidget;

class CQtTextWindow : public ITextWindow {
  public:
    explicit CQtTextWindow(QWidget& window) : m_window(window) {}

    // Gives a control its id; a control without one is never found.
    static void setCtrlId(QWidget& control, int32_t id);
    // The id of a control, or 0 when it has none.
    static int32_t ctrlId(const QWidget& control);
    // The first descendant of window with this id, or nullptr.
    static QWidget* findControl(const QWidget& window, int32_t id);
    // A new control of parent at its design place, with its id.
    template <class TWidget>
    static TWidget* place(QWidget* parent, const QRect& rect, int32_t id) {
        auto* widget = new TWidget(parent);
        widget->setGeometry(rect);
        setCtrlId(*widget, id);
        return widget;
    }

    bool hasControl(int32_t id) const override;
    // Labels, buttons, edit fields and group boxes take the text; other controls ignore it.
    void setControlText(int32_t id, const std::string& text) override;
    void setCaption(const std::string& text) override;
    void repaint() override;

  private:
    QWidget& m_window;
};
