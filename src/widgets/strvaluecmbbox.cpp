/*
 * Keeps each list entry's numeric value in a map keyed by its list index, so the text shown and
 * the value read stay paired; values read back are rounded by CValueCmbBox's rules.
 */
#include "widgets/strvaluecmbbox.h"

#include "widgets/valuecmbbox.h"

CStrValueCmbBox::CStrValueCmbBox(QWidget* parent) : CChoiceCmbBox(parent) {}

void CStrValueCmbBox::clear() {
    m_values.clear();
    clearEntries();
}

void CStrValueCmbBox::add(int precision, double value, const QString& text) {
    // count() before addItem is the index the new item will take.
    m_values[count()] = CCmbBoxStrVal{value, text, precision};
    addItem(text);
}

bool CStrValueCmbBox::select(double value) {
    for (const auto& [index, entry] : m_values) {
        // The stored value is compared exactly, without rounding.
        if (entry.value == value) {
            selectEntry(index);
            return true;
        }
    }
    return false;
}

void CStrValueCmbBox::showUnlisted(double value) {
    CChoiceCmbBox::showUnlisted(QString::number(value, 'g', 10));
}

double CStrValueCmbBox::get() const {
    const auto found = m_values.find(currentIndex());
    if (found == m_values.end()) {
        return -1.0;
    }
    return CValueCmbBox::rounded(found->second.value, found->second.precision);
}
