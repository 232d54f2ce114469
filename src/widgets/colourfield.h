// A static text field that draws its own colours (the status bar's state and value fields);
// the control colours of the window leave it alone.
#pragma once

#include <QColor>
#include <QLabel>

class CColourField : public QLabel {
    Q_OBJECT

  public:
    explicit CColourField(QWidget* parent = nullptr);

    // Colours pass through the screen's nearest colour; the field repaints.
    void setColours(const QColor& text, const QColor& background);
    QColor textColour() const;
    QColor backgroundColour() const;
};
