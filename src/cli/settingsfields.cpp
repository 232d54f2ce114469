/*
 * Builds a fixed table of descriptors, once, for every key of the settings record, and answers
 * questions about it: lookup by key, checking a typed value, and rendering a record either as a
 * CCliValue object or as an aligned text table. CFieldTable registers the fields in the order that
 * all() returns them. Identity texts and counters get only readers, while plain numbers, byte
 * codes and setup times also get a writer and the limits from CSettingsLimits, which marks them
 * settable. checkValue runs parseDecimal, the whole-number test, then either the choice list or
 * checkRange, and sets value only when nothing was refused.
 */
#include "cli/settingsfields.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "cli/textwriter.h"
#include "data/settingschoices.h"
#include "data/settingsdiff.h"
#include "data/settingsfile.h"
#include "data/settingslimits.h"
#include "data/units.h"
#include "multilang/translate.h"

namespace {

using number_t = double settings_t::*;
using byte_t = uint8_t settings_t::*;

// Fills m_fields in its constructor and never changes them afterwards, so pointers and references
// into the vector stay valid for as long as the table lives.
class CFieldTable {
  public:
    // The order of these calls is the order of all(), toValue and toText, so a new field goes
    // where its line sits in the settings file.
    CFieldTable() {
        text("m_timeStamp", [](const settings_t& s) { return s.m_timeStamp; });
        count("m_devInfo.m_version", [](const settings_t& s) { return s.m_devInfo.m_version; });
        count("m_devInfo.m_injCount", [](const settings_t& s) { return s.m_devInfo.m_injCount; });
        text("m_devInfo.m_serial", [](const settings_t& s) { return s.m_devInfo.m_serial; });
        text("m_devInfo.m_prodDate", [](const settings_t& s) { return s.m_devInfo.m_prodDate; });
        text("m_devInfo.m_mountDate", [](const settings_t& s) { return s.m_devInfo.m_mountDate; });
        text("m_devInfo.m_mountService",
             [](const settings_t& s) { return s.m_devInfo.m_mountService; });
        text("m_devInfo.m_injSize", [](const settings_t& s) { return s.m_devInfo.m_injSize; });
        text("m_devInfo.m_engine", [](const settings_t& s) { return s.m_devInfo.m_engine; });
        count("m_devInfo.m_flags.flags1",
              [](const settings_t& s) { return s.m_devInfo.m_flags.flags1; });
        count("m_devInfo.m_flags.flags2",
              [](const settings_t& s) { return s.m_devInfo.m_flags.flags2; });
        count("m_devInfo.m_flags.clock",
              [](const settings_t& s) { return s.m_devInfo.m_flags.clock; });
        count("m_devInfo.m_statistic.gas",
              [](const settings_t& s) { return s.m_devInfo.m_statistic.gas; });
        count("m_devInfo.m_statistic.lpg",
              [](const settings_t& s) { return s.m_devInfo.m_statistic.lpg; });
        number("m_switchRPM", &settings_t::m_switchRPM);
        number("m_switchTempr", &settings_t::m_switchTempr);
        byte("m_rpmDivider", &settings_t::m_rpmDivider);
        number("m_switchDelay", &settings_t::m_switchDelay);
        number("m_mainCorr", &settings_t::m_mainCorr);
        number("m_pressureGain", &settings_t::m_pressureGain);
        number("m_pressureRef", &settings_t::m_pressureRef);
        number("m_switchPressure", &settings_t::m_switchPressure);
        number("m_pressAverageCount", &settings_t::m_pressAverageCount);
        byte("m_engineSignalBehavior", &settings_t::m_engineSignalBehavior);
        byte("m_behaviorFlags", &settings_t::m_behaviorFlags);
        number("m_pwmOffset", &settings_t::m_pwmOffset);
        number("m_pwm", &settings_t::m_pwm);
        number("m_injectorWarmingImpulse", &settings_t::m_injectorWarmingImpulse);
        number("m_minLPGTime", &settings_t::m_minLPGTime);
        byte("m_injectorType", &settings_t::m_injectorType);
        byte("m_lambdaType", &settings_t::m_lambdaType);
        number("m_minVCC", &settings_t::m_minVCC);
        number("m_maxTemprInside", &settings_t::m_maxTemprInside);
        for (size_t i = 0; i < SETUP_TIMES_COUNT; ++i) {
            settingsField_t field;
            // Setup times are numbered from 1 in their keys while the array index starts at 0: i
            // == 0 gives "m_setupTimes[1]", which reads s.m_setupTimes[0]. The key is set before
            // limit() because limit() looks the field up by that key.
            field.key = "m_setupTimes[" + std::to_string(i + 1) + "]";
            field.setupTime = true;
            limit(field);
            field.read = [i](const settings_t& s) { return s.m_setupTimes[i]; };
            field.write = [i](settings_t& s, double v) { s.m_setupTimes[i] = v; };
            m_fields.push_back(std::move(field));
        }
    }

    const std::vector<settingsField_t>& fields() const { return m_fields; }

  private:
    // Text fields are identity only: they get no writer and no limits, settable stays false and
    // read stays empty, so valueOf must use readText for them.
    void text(std::string key, std::function<std::string(const settings_t&)> read) {
        settingsField_t field;
        field.key = std::move(key);
        field.type = fieldType_t::text;
        field.readText = std::move(read);
        m_fields.push_back(std::move(field));
    }

    // Counts are read as doubles, which hold every uint32_t exactly; like text fields they get no
    // writer and are not settable.
    void count(std::string key, std::function<uint32_t(const settings_t&)> read) {
        settingsField_t field;
        field.key = std::move(key);
        field.type = fieldType_t::count;
        field.read = [read = std::move(read)](const settings_t& s) {
            return static_cast<double>(read(s));
        };
        m_fields.push_back(std::move(field));
    }

    // The limits are the core's, shared with the desktop program's file load.
    static void limit(settingsField_t& field) {
        // Sets settable as a side effect, so every field that passes through here can be changed;
        // the text and count fields never come here.
        const settingLimit_t* limit = CSettingsLimits::find(field.key);
        field.settable = true;
        field.wholeNumbers = limit->wholeNumbers;
        field.minimum = limit->minimum;
        field.maximum = limit->maximum;
    }

    // Physical values are stored as double, so read and write go straight through the member
    // pointer, and the type stays the default number.
    void number(std::string key, number_t member) {
        settingsField_t field;
        field.key = std::move(key);
        limit(field);
        field.read = [member](const settings_t& s) { return s.*member; };
        field.write = [member](settings_t& s, double v) { s.*member = v; };
        m_fields.push_back(std::move(field));
    }

    void byte(std::string key, byte_t member) {
        settingsField_t field;
        field.key = std::move(key);
        field.type = fieldType_t::byte;
        limit(field);
        field.read = [member](const settings_t& s) { return static_cast<double>(s.*member); };
        // Rounds to the nearest whole number before narrowing, so 2.6 is stored as 3 and 2.4 as 2.
        field.write = [member](settings_t& s, double v) {
            s.*member = static_cast<uint8_t>(std::lround(v));
        };
        m_fields.push_back(std::move(field));
    }

    std::vector<settingsField_t> m_fields;
};

// Only the ASCII digits '0' to '9'.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Scans the text first, accepting only a sign, digits, an optional point and fraction, and an
// optional exponent; from_chars then converts the part after the sign, and the sign is applied by
// hand. Example: "-1.5e3" passes the scan with k reaching 6, the text's length, so from_chars
// reads "1.5e3" as 1500 and value becomes -1500.
bool parseDecimal(std::string_view text, double& value) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only the plain forms: from_chars alone would also take "inf", "nan" and hexadecimal.
    bool digits = false;
    size_t k = i;
    for (; k < text.size() && isDigit(text[k]); ++k) {
        digits = true;
    }
    if (k < text.size() && text[k] == '.') {
        for (++k; k < text.size() && isDigit(text[k]); ++k) {
            digits = true;
        }
    }
    // A text with no digit at all, such as "+" or ".", is refused here.
    if (!digits) {
        return false;
    }
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
            ++k;
        }
        const size_t exponentStart = k;
        while (k < text.size() && isDigit(text[k])) {
            ++k;
        }
        // An exponent marker needs at least one digit after it, so "1e" and "1e+" are refused.
        if (k == exponentStart) {
            return false;
        }
    }
    // Anything left over, such as a blank or a unit after the number, refuses the whole text.
    if (k != text.size()) {
        return false;
    }
    double parsed = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), parsed,
                                        std::chars_format::general);
    // Since the scan has already fixed the form, this catches a value too large for a double
    // (from_chars reports it as out of range) and any stop before the end.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(parsed)) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

// A function-local static, so the table is built on the first call, and C++ guarantees that this
// initialization happens once even when several threads call.
const std::vector<settingsField_t>& CSettingsFields::all() {
    static const CFieldTable table;
    return table.fields();
}

// Linear search in table order; the returned pointer stays valid because the table is never
// changed after it is built.
const settingsField_t* CSettingsFields::find(std::string_view key) {
    for (const settingsField_t& field : all()) {
        if (field.key == key) {
            return &field;
        }
    }
    return nullptr;
}

// Order matters here: a number that does not parse or is not whole is refused before the list or
// range is looked at. A field with a choice list is checked only against its list, not against its
// range. On refusal, value is left untouched.
std::string CSettingsFields::checkValue(const settingsField_t& field, std::string_view text,
                                        double& value) {
    double parsed = 0;
    if (!parseDecimal(text, parsed)) {
        return translate("Nieprawidłowa liczba");
    }
    if (field.wholeNumbers && parsed != std::trunc(parsed)) {
        return translate("Wymagana liczba całkowita");
    }
    // A code that no entry of its list stands for would be stored and then shown as another one.
    std::string refused;
    if (const choiceList_t* list = CSettingsChoices::find(field.key);
        list && !CSettingsChoices::entryOf(list->entries, parsed)) {
        refused = translate("Wartość spoza listy") + ": " + describeValues(field);
    } else {
        refused = checkRange(field, parsed);
    }
    if (refused.empty()) {
        // parsed == 0 is also true for -0.0, so a typed "-0" is stored as 0.
        value = parsed == 0 ? 0 : parsed;  // no "-0"
    }
    return refused;
}

std::string CSettingsFields::checkRange(const settingsField_t& field, double value) {
    // Rebuilds a limit from the copies that the field holds, so that CSettingsLimits::inside makes
    // the decision.
    const settingLimit_t limit{field.key, field.minimum, field.maximum, field.wholeNumbers};
    if (!CSettingsLimits::inside(limit, value)) {
        return translate("Wartość poza zakresem") + " " + describeRange(field);
    }
    return {};
}

std::string CSettingsFields::describeRange(const settingsField_t& field) {
    return formatSettingsNumber(field.minimum) + ".." + formatSettingsNumber(field.maximum);
}

std::string CSettingsFields::describeValues(const settingsField_t& field) {
    if (const choiceList_t* list = CSettingsChoices::find(field.key)) {
        return CSettingsChoices::describe(list->entries);
    }
    return describeRange(field);
}

// Byte and count values are whole, so the cast to int64_t keeps them exactly. Number fields, setup
// times included, fall to the default and keep their fraction.
CCliValue CSettingsFields::valueOf(const settings_t& record, const settingsField_t& field) {
    switch (field.type) {
        case fieldType_t::text:
            return CCliValue::text(field.readText(record));
        case fieldType_t::byte:
        case fieldType_t::count:
            return CCliValue::integer(static_cast<int64_t>(field.read(record)));
        default:
            return CCliValue::number(field.read(record));
    }
}

// Keys are added in table order, so the object's members follow the settings file's lines.
CCliValue CSettingsFields::toValue(const settings_t& record) {
    CCliValue object = CCliValue::object();
    for (const settingsField_t& field : all()) {
        object.add(field.key, valueOf(record, field));
    }
    return object;
}

std::string CSettingsFields::label(const settings_t& record, const settingsField_t& field) {
    // The identity as the device information page names it; the rest as the configuration
    // page and the differences list do.
    static const std::pair<const char*, const char*> IDENTITY[] = {
        {"m_devInfo.m_version", "Wersja sterownika"},
        {"m_devInfo.m_injCount", "Ilość wtryskiwaczy"},
        {"m_devInfo.m_serial", "Numer seryjny"},
        {"m_devInfo.m_prodDate", "Data produkcji"},
        {"m_devInfo.m_statistic.gas", "Czas pracy - benzyna"},
        {"m_devInfo.m_statistic.lpg", "Czas pracy - LPG"},
    };
    // Each of the six identity keys in the table gets its translated name. The two statistic
    // counters, found by prefix (rfind at 0 is a starts-with test), also carry the half-second
    // unit.
    for (const auto& [key, polish] : IDENTITY) {
        if (field.key == key) {
            // The counters run in half seconds.
            const bool counter = field.key.rfind("m_devInfo.m_statistic.", 0) == 0;
            return translate(polish) + (counter ? " [0.5 s]" : "");
        }
    }
    // The clock flag gets only its unit, untranslated. Every other key, including identity texts
    // without an entry, is named by CSettingsDiff::explain.
    if (field.key == "m_devInfo.m_flags.clock") {
        return "[Hz]";
    }
    return CSettingsDiff::explain(record, field.key);
}

// One row per field, holding the key, its value as valueOf renders it, and its label;
// CTextWriter::table aligns the columns.
std::string CSettingsFields::toText(const settings_t& record) {
    std::vector<std::vector<std::string>> rows;
    for (const settingsField_t& field : all()) {
        rows.push_back({field.key, valueOf(record, field).scalarText(), label(record, field)});
    }
    return CTextWriter::table(rows);
}
