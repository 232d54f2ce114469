/*
 * Pairs each list index with a value and its decimals, and routes showing, matching and reading
 * through one rounding rule so the three agree. format rounds, then prints that many decimals.
 * rounded chooses the rounding by precision. select, selectWhere and get all compare or return the
 * rounded value, not the stored one.
 */
#include "widgets/valuecmbbox.h"

#include <cmath>

#include "data/units.h"

namespace {

int shownPrecision(int precision) {
    // Precisions outside 0..3 count as 0.
    return precision >= 0 && precision <= 3 ? precision : 0;
}

double round3(double value) {
    const double s = value < 0 ? -1.0 : 1.0;
    // Works on the magnitude and restores the sign afterwards, so halves go away from zero for
    // negative values too.
    return s * std::floor((std::fabs(value) + 0.0005) * 1000) / 1000;
}

}  // namespace

CValueCmbBox::CValueCmbBox(QWidget* parent) : CChoiceCmbBox(parent) {}

void CValueCmbBox::clear() {
    m_values.clear();
    clearEntries();
}

void CValueCmbBox::add(int precision, double value) {
    // count() before addItem is the new item's index.
    m_values[count()] = CCmbBoxNumVal{value, precision};
    addItem(format(value, precision));
}

bool CValueCmbBox::select(double value) {
    return selectWhere([value](double entry) { return entry == value; });
}

bool CValueCmbBox::selectWhere(const std::function<bool(double)>& stands) {
    for (const auto& [index, entry] : m_values) {
        // Map order is index order, so the first match in the list wins.
        if (stands(rounded(entry.value, entry.precision))) {
            selectEntry(index);
            return true;
        }
    }
    return false;
}

void CValueCmbBox::showUnlisted(double value) {
    // With an empty list the value is shown with no decimals.
    const int precision = m_values.empty() ? 0 : m_values.begin()->second.precision;
    // More decimals than the entries have are shown rather than rounded into an entry's text.
    QString text = format(value, precision);
    // Example with precision 0: 2.5 rounds to 3, which differs, so the text shows 2.5 rather than
    // 3.
    if (rounded(value, precision) != value) {
        text = QString::number(value, 'g', 10);
    }
    CChoiceCmbBox::showUnlisted(text);
}

double CValueCmbBox::get() const {
    const auto found = m_values.find(currentIndex());
    if (found == m_values.end()) {
        return -1.0;
    }
    return rounded(found->second.value, found->second.precision);
}

double CValueCmbBox::rounded(double value, int precision) {
    switch (shownPrecision(precision)) {
        case 1:
            return round1(value);
        case 2:
            return round2(value);
        case 3:
            return round3(value);
        default:
            // 0 and every out-of-range precision round to a whole number.
            return roundHalfAway(value);
    }
}

QString CValueCmbBox::format(double value, int precision) {
    const int decimals = shownPrecision(precision);
    return QString::number(rounded(value, decimals), 'f', decimals);
}
