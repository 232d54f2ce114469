// The fields of the settings record by their settings-file keys, in the file's line order, with
// what orven-cli accepts for each: which keys may be changed, whether only whole numbers are
// taken and the range a value must lie in. The ranges are what the controller's settings frame
// can carry without a value being clamped (and, for the switching speed, what an engine can
// reach), so that a value is never silently changed on its way to the controller.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/clivalue.h"
#include "data/settings.h"

enum class fieldType_t {
    text,    // a text of the identity
    byte,    // unsigned 8-bit code or bits
    count,   // unsigned 32-bit identity number
    number,  // a physical value
};

struct settingsField_t {
    std::string key;
    fieldType_t type = fieldType_t::number;
    bool settable = false;      // a setting or a setup time; the identity is not
    bool setupTime = false;     // written with the setup times table
    bool wholeNumbers = false;  // only whole values are accepted
    double minimum = 0;
    double maximum = 0;
    std::function<double(const settings_t&)> read;
    std::function<void(settings_t&, double)> write;
    std::function<std::string(const settings_t&)> readText;
};

class CSettingsFields {
  public:
    // The 53 keys of a settings file in their line order.
    static const std::vector<settingsField_t>& all();
    // nullptr for a key the file does not have (case-sensitive, as in the file).
    static const settingsField_t* find(std::string_view key);

    // A value typed for a settable field: a plain decimal number (sign, point and exponent
    // allowed, nothing else around it), whole when the field takes whole numbers, within the
    // range, and for a code chosen from a list one of the list's values. Returns the translated
    // reason when refused, empty when accepted (value set).
    static std::string checkValue(const settingsField_t& field, std::string_view text,
                                  double& value);
    // The range part of checkValue, for values that are numbers already.
    static std::string checkRange(const settingsField_t& field, double value);
    // The range as the usage text shows it: "0..255", "-100..155 (whole)".
    static std::string describeRange(const settingsField_t& field);
    // What a field takes: for a code chosen from a list its values with their meanings
    // ("1 (0 - 1 Volt), 4 (0.8 - 1.6 Volt), ..."), otherwise its range.
    static std::string describeValues(const settingsField_t& field);

    // The whole record as an object of the 53 keys: texts as texts, codes and identity numbers
    // as whole numbers, physical values as numbers.
    static CCliValue toValue(const settings_t& record);
    static CCliValue valueOf(const settings_t& record, const settingsField_t& field);
    // The record for people: per key its value and the name the program's pages give it, with
    // the unit, and choices and switches in words.
    static std::string toText(const settings_t& record);
    static std::string label(const settings_t& record, const settingsField_t& field);
};

// A plain decimal number filling the whole text: optional sign, digits with an optional point
// and fraction, optional exponent. False for anything else, also for infinities and NaN.
bool parseDecimal(std::string_view text, double& value);
