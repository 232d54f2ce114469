/*
 * Builds CCliValue results. Each static factory starts from a default null value and sets the kind
 * plus the one field that kind uses, while push and add grow an array or object in place and
 * return it for chaining. find scans members in the order they were added, and scalarText renders
 * a scalar for the text writer.
 */
#include "cli/clivalue.h"

#include <cmath>

#include "data/settingsfile.h"

CCliValue CCliValue::boolean(bool value) {
    CCliValue v;
    v.m_kind = kind_t::boolean;
    v.m_boolean = value;
    return v;
}

CCliValue CCliValue::integer(int64_t value) {
    CCliValue v;
    v.m_kind = kind_t::integer;
    v.m_integer = value;
    return v;
}

CCliValue CCliValue::number(double value) {
    CCliValue v;
    // A NaN or an infinity leaves the kind null, so the value carries no number and scalarText
    // shows "null".
    if (std::isfinite(value)) {
        v.m_kind = kind_t::number;
        v.m_number = value;
    }
    return v;
}

CCliValue CCliValue::text(std::string value) {
    CCliValue v;
    v.m_kind = kind_t::text;
    v.m_text = std::move(value);
    return v;
}

CCliValue CCliValue::array() {
    CCliValue v;
    v.m_kind = kind_t::array;
    return v;
}

CCliValue CCliValue::object() {
    CCliValue v;
    v.m_kind = kind_t::object;
    return v;
}

CCliValue& CCliValue::push(CCliValue value) {
    m_elements.push_back(std::move(value));
    return *this;
}

CCliValue& CCliValue::add(std::string key, CCliValue value) {
    m_members.emplace_back(std::move(key), std::move(value));
    return *this;
}

const CCliValue* CCliValue::find(const std::string& key) const {
    // A linear scan in insertion order: if a key was added twice, the first member wins.
    for (const auto& [name, value] : m_members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

std::string CCliValue::scalarText() const {
    switch (m_kind) {
        case kind_t::boolean:
            return m_boolean ? "true" : "false";
        case kind_t::integer:
            return std::to_string(m_integer);
        case kind_t::number:
            return formatSettingsNumber(m_number);
        case kind_t::text:
            return m_text;
        // Null, array and object all land here and read "null".
        default:
            return "null";
    }
}
