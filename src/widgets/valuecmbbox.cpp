#include "widgets/valuecmbbox.h"

#include <cmath>

#include "data/units.h"

namespace {

int shownPrecision(int precision) {
    return precision >= 0 && precision <= 3 ? precision : 0;
}

double round3(double value) {
    const double s = value < 0 ? -1.0 : 1.0;
    return s * std::floor((std::fabs(value) + 0.0005) * 1000) / 1000;
}

}  // namespace

CValueCmbBox::CValueCmbBox(QWidget* parent) : QComboBox(parent) {}

void CValueCmbBox::clear() {
    m_values.clear();
    QComboBox::clear();
}

void CValueCmbBox::add(int precision, double value) {
    m_values[count()] = CCmbBoxNumVal{value, precision};
    addItem(format(value, precision));
}

void CValueCmbBox::select(double value) {
    for (const auto& [index, entry] : m_values) {
        if (rounded(entry.value, entry.precision) == value) {
            setCurrentIndex(index);
            return;
        }
    }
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
            return roundHalfAway(value);
    }
}

QString CValueCmbBox::format(double value, int precision) {
    const int decimals = shownPrecision(precision);
    return QString::number(rounded(value, decimals), 'f', decimals);
}
