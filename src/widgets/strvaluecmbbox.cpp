#include "widgets/strvaluecmbbox.h"

#include "widgets/valuecmbbox.h"

CStrValueCmbBox::CStrValueCmbBox(QWidget* parent) : QComboBox(parent) {}

void CStrValueCmbBox::clear() {
    m_values.clear();
    QComboBox::clear();
}

void CStrValueCmbBox::add(int precision, double value, const QString& text) {
    m_values[count()] = CCmbBoxStrVal{value, text, precision};
    addItem(text);
}

void CStrValueCmbBox::select(double value) {
    for (const auto& [index, entry] : m_values) {
        if (entry.value == value) {
            setCurrentIndex(index);
            return;
        }
    }
}

double CStrValueCmbBox::get() const {
    const auto found = m_values.find(currentIndex());
    if (found == m_values.end()) {
        return -1.0;
    }
    return CValueCmbBox::rounded(found->second.value, found->second.precision);
}
