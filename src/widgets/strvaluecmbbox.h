// A drop-down list of texts, each carrying a numeric value: the list shows the text, the
// program reads and selects by the value.
#pragma once

#include <QString>
#include <map>

#include "widgets/choicecmbbox.h"

struct CCmbBoxStrVal {
    double value = 0;
    QString text;
    int precision = 0;  // decimals to which the value is rounded when read: 0 to 3
};

class CStrValueCmbBox : public CChoiceCmbBox {
    Q_OBJECT

  public:
    explicit CStrValueCmbBox(QWidget* parent = nullptr);

    // Empties the entries and the list.
    void clear();
    // Appends the text, carrying the value.
    void add(int precision, double value, const QString& text);
    // Selects the first entry whose value (as stored, not rounded) equals value; without one
    // nothing changes. True when an entry was selected.
    bool select(double value);
    // The value that no entry stands for, shown as "? (value)".
    void showUnlisted(double value);
    // The value of the selected entry rounded to its precision; -1.0 without a selection.
    double get() const;

  private:
    std::map<int, CCmbBoxStrVal> m_values;
};
