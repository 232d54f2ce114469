// A drop-down list of numbers: each entry keeps its value and the number of decimals to which it
// is shown, compared and read back, so that a list counted in steps of 0.1 gives 0.3 and never
// 0.30000000000000004.
#pragma once

#include <QString>
#include <functional>
#include <map>

#include "widgets/choicecmbbox.h"

struct CCmbBoxNumVal {
    double value = 0;
    int precision = 0;  // decimals shown and kept: 0 to 3
};

class CValueCmbBox : public CChoiceCmbBox {
    Q_OBJECT

  public:
    explicit CValueCmbBox(QWidget* parent = nullptr);

    // Empties the entries and the list.
    void clear();
    // Appends the value, shown rounded to the precision.
    void add(int precision, double value);
    // Selects the first entry whose rounded value equals value; without one nothing changes.
    // True when an entry was selected.
    bool select(double value);
    // Selects the first entry whose rounded value stands, and tells whether there was one.
    bool selectWhere(const std::function<bool(double)>& stands);
    // The value that no entry stands for, shown as "? (value)" to the entries' decimals.
    void showUnlisted(double value);
    // The rounded value of the selected entry; -1.0 without a selection.
    double get() const;

    // The value rounded to 0 to 3 decimals, halves away from zero; any other precision is 0.
    static double rounded(double value, int precision);
    // The rounded value as the list shows it: "%d", "%.1f", "%.2f" or "%.3f".
    static QString format(double value, int precision);

  private:
    std::map<int, CCmbBoxNumVal> m_values;
};
