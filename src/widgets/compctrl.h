// The base of the program's composite controls: a child window placed on its owner at a
// rectangle, with tool tips for areas of itself.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class CCompCtrl : public QWidget {
    Q_OBJECT

  public:
    explicit CCompCtrl(QWidget* owner = nullptr);

    // Places the control on its owner at the rectangle (owner coordinates) and shows it.
    void place(const QRect& rect);

    // The first area that holds a point shows its text; elsewhere the control's own tool tip.
    void addToolTip(const QRect& area, const QString& text);
    void clearToolTips();
    QString toolTipAt(const QPoint& pos) const;

  protected:
    bool event(QEvent* event) override;

  private:
    struct toolTip_t {
        QRect area;
        QString text;
    };
    std::vector<toolTip_t> m_toolTips;
};
