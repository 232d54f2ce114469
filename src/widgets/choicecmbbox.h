// The base of the program's drop-down lists whose every change goes to the controller: the list
// acts only on a choice the user completes in its open drop-down (a click on an entry, Enter).
// Over the closed list the mouse wheel and the arrow, page and typing keys change nothing, so
// that scrolling the page or moving the focus never writes; Space, F4 and Alt+Up/Down open it.
// A value that no entry stands for is shown as "? (value)" rather than as another entry.
#pragma once

#include <QComboBox>
#include <QString>

class CChoiceCmbBox : public QComboBox {
    Q_OBJECT

  public:
    explicit CChoiceCmbBox(QWidget* parent = nullptr);

    // No entry selected, the closed list showing "? (valueText)".
    void showUnlisted(const QString& valueText);
    // What the closed list shows: the selected entry, or the unlisted value.
    QString shownText() const;

  protected:
    // Both clear the unlisted value with the selection they replace.
    void clearEntries();
    void selectEntry(int index);

    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
