// A result of orven-cli as a small document: null, a truth value, a whole number, a number, a
// text, an array or an object whose keys keep their order. The JSON and the text writers both
// render it, so that every command builds its result once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CCliValue {
  public:
    enum class kind_t { null, boolean, integer, number, text, array, object };
    using member_t = std::pair<std::string, CCliValue>;

    CCliValue() = default;
    static CCliValue boolean(bool value);
    static CCliValue integer(int64_t value);
    // A number that is not finite is rendered as null.
    static CCliValue number(double value);
    static CCliValue text(std::string value);
    static CCliValue array();
    static CCliValue object();

    kind_t kind() const { return m_kind; }
    bool asBoolean() const { return m_boolean; }
    int64_t asInteger() const { return m_integer; }
    double asNumber() const { return m_number; }
    const std::string& asText() const { return m_text; }
    const std::vector<CCliValue>& elements() const { return m_elements; }
    const std::vector<member_t>& members() const { return m_members; }

    // Appends to an array, or a member to an object; returns *this for chaining.
    CCliValue& push(CCliValue value);
    CCliValue& add(std::string key, CCliValue value);
    // The member of that key, or nullptr.
    const CCliValue* find(const std::string& key) const;

    // A scalar as the text writer shows it: numbers as in the settings file.
    std::string scalarText() const;

  private:
    kind_t m_kind = kind_t::null;
    bool m_boolean = false;
    int64_t m_integer = 0;
    double m_number = 0;
    std::string m_text;
    std::vector<CCliValue> m_elements;
    std::vector<member_t> m_members;
};
