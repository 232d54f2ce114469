/*
 * Builds the rows that a differences list is made of, each pairing a settings-file key, the label
 * a mechanic reads and a function that turns the record's field into text, and compares two
 * records row by row. Every public entry point first passes its records through asController, so
 * both sides are the values a write would leave in the controller. Then it renders each row for
 * both sides and keeps the rows whose texts differ. loadChanges adds raw byte values for flag bits
 * that no row shows. explain gathers the labels of every row sharing one key.
 */
#include "data/settingsdiff.h"

#include <functional>
#include <span>

#include "data/settingschoices.h"
#include "data/settingsdifftexts.h"
#include "data/settingsfile.h"
#include "data/settingsframe.h"
#include "multilang/texttables.h"
#include "multilang/translate.h"

namespace {

struct choice_t {
    double value;
    const char* polish;
};

// Values are codes, not counts: code 7 is the eight-cylinder choice, so a stored 8 matches no
// entry and choiceName shows it as the bare number.
constexpr choice_t RPM_SIGNALS[] = {
    {1, "1 cewka na 1 cylinder"},  {2, "1 cewka na 2 cylindry"},  {3, "1 cewka na 3 cylindry"},
    {4, "1 cewka na 4 cylindry"},  {5, "1 cewka na 5 cylindrów"}, {6, "1 cewka na 6 cylindrów"},
    {7, "1 cewka na 8 cylindrów"},
};
constexpr choice_t INJECTOR_TYPES[] = {
    {INJECTOR_VALTEK_3_OHM, "VALTEK 3 OHM"},
    {INJECTOR_MATRIX, "MATRIX"},
    {INJECTOR_VALTEK_1_OHM, "VALTEK 1 OHM"},
};
// Listed in the page's order rather than by value; choiceName searches the whole array, so the
// order affects nothing but readability.
constexpr choice_t LAMBDA_TYPES[] = {
    {1, "0 - 1 Volt"}, {4, "0.8 - 1.6 Volt"}, {2, "0 - 5 Volt"}, {3, "5 - 0 Volt"}};
constexpr choice_t PETROL_INJECTIONS[] = {
    {FULL_SEQUENCE, "Pełna sekwencja"},
    {HALF_SEQUENCE, "Półsekwencja"},
    {NON_SEQUENCE, "Niesekwencja"},
};
// Both values come from one bit of m_behaviorFlags, which the buzzer row turns into 0 or 1 before
// the lookup.
constexpr choice_t BUZZER_MODES[] = {{0, "Normalna"}, {1, "Rozszerzona"}};

// The configuration page's labels that its table leaves in English for some languages.
constexpr int MIN_LPG_TIME_ID = 1025;
// These ids are passed to label, which gives its own translated text for them instead of the page
// table's.
constexpr int BUZZER_ID = 1041;
constexpr int OVERCURRENT_ID = 1039;

std::string number(double value) {
    return formatSettingsNumber(value);
}

// Linear search with exact equality, e.g. RPM_SIGNALS and 2 give the translated second entry,
// while 2.5 or 9 match nothing and come back as "2.5" or "9" through number.
std::string choiceName(std::span<const choice_t> choices, double value) {
    for (const choice_t& choice : choices) {
        if (choice.value == value) {
            return settingsDiffTranslate(choice.polish);
        }
    }
    return number(value);
}

// Uses plain translate; these two words are not among the differences catalog's own entries.
std::string onOff(bool on) {
    return translate(on ? "włączone" : "wyłączone");
}

// One compared setting: the settings-file key it lives in, its label and its value as text.
struct row_t {
    std::string key;
    std::string label;
    std::function<std::string(const settings_t&)> show;
};

// The vector's order is the order of the differences list. Several rows share a key
// (m_engineSignalBehavior twice, m_behaviorFlags three times), which explain relies on to name
// every setting one byte holds.
std::vector<row_t> settingRows() {
    const CSettingsTexts page;
    // Captures page by reference, which is sound only because label is called while the vector
    // below is built and never stored in a row.
    const auto label = [&page](int id) {
        switch (id) {
            case MIN_LPG_TIME_ID:
                return settingsDiffTranslate("Minimalny czas wtrysku LPG [ms]");
            case BUZZER_ID:
                return settingsDiffTranslate("Sygnalizacja buzera");
            case OVERCURRENT_ID:
                return settingsDiffTranslate("Wykrywanie przekroczenia prądu wtryskiwaczy LPG");
            default:
                return page.text(id);
        }
    };
    // Builds a row function that shows on when any bit of mask is set in the byte at member, off
    // otherwise.
    const auto bit = [](uint8_t settings_t::*member, uint8_t mask) {
        return [member, mask](const settings_t& s) { return onOff((s.*member & mask) != 0); };
    };
    // Builds a row function for a double field, formatted to six significant digits, so two values
    // that agree in those digits show no difference.
    const auto value = [](double settings_t::*member) {
        return [member](const settings_t& s) { return number(s.*member); };
    };
    std::vector<row_t> rows = {
        {"m_switchRPM", label(1035), value(&settings_t::m_switchRPM)},
        {"m_switchTempr", label(1033), value(&settings_t::m_switchTempr)},
        {"m_switchDelay", label(1032), value(&settings_t::m_switchDelay)},
        {"m_rpmDivider", label(1034),
         [](const settings_t& s) { return choiceName(RPM_SIGNALS, s.m_rpmDivider); }},
        {"m_lambdaType", label(1036),
         [](const settings_t& s) { return choiceName(LAMBDA_TYPES, s.m_lambdaType); }},
        {"m_pressureRef", label(1031), value(&settings_t::m_pressureRef)},
        {"m_switchPressure", label(1030), value(&settings_t::m_switchPressure)},
        {"m_pressAverageCount", label(1029), value(&settings_t::m_pressAverageCount)},
        {"m_injectorType", label(1028),
         [](const settings_t& s) { return choiceName(INJECTOR_TYPES, s.m_injectorType); }},
        {"m_behaviorFlags", label(1019),
         bit(&settings_t::m_behaviorFlags, BEHAVIOR_INJECTOR_WARMING)},
        {"m_engineSignalBehavior", label(1037),
         [](const settings_t& s) {
             // petrolInjectionType folds the control-type bits into one of the three enum values,
             // so the lookup always finds a name.
             return choiceName(PETROL_INJECTIONS, petrolInjectionType(s.m_engineSignalBehavior));
         }},
        {"m_engineSignalBehavior", label(1027),
         bit(&settings_t::m_engineSignalBehavior, ENGINE_SIGNAL_PLUS_12V)},
        {"m_minLPGTime", label(MIN_LPG_TIME_ID), value(&settings_t::m_minLPGTime)},
        {"m_behaviorFlags", label(BUZZER_ID),
         [](const settings_t& s) {
             // Maps the mode bit to the BUZZER_MODES codes: set gives 1, clear gives 0.
             return choiceName(BUZZER_MODES, (s.m_behaviorFlags & BEHAVIOR_BUZZER_MODE1) ? 1 : 0);
         }},
        {"m_behaviorFlags", label(OVERCURRENT_ID),
         bit(&settings_t::m_behaviorFlags, BEHAVIOR_OVERCURRENT_DETECTION)},
        {"m_mainCorr", translate("Dodatek [ms]"), value(&settings_t::m_mainCorr)},
        {"m_pressureGain", translate("Wzmocnienie ciśnienia"), value(&settings_t::m_pressureGain)},
        {"m_pwmOffset", translate("Przesunięcie PWM [ms]"), value(&settings_t::m_pwmOffset)},
        {"m_pwm", translate("Wypełnienie PWM [%]"), value(&settings_t::m_pwm)},
        {"m_injectorWarmingImpulse", translate("Impuls rozgrzewania wtryskiwaczy [ms]"),
         value(&settings_t::m_injectorWarmingImpulse)},
        {"m_minVCC", translate("Minimalne napięcie zasilania [V]"), value(&settings_t::m_minVCC)},
        {"m_maxTemprInside", translate("Maksymalna temperatura sterownika [°C]"),
         value(&settings_t::m_maxTemprInside)},
    };
    // Ranges are labelled by index: i = 0 gives "0-1 ms", i = 1 gives "1-2 ms", and the last index
    // gives an open range such as "N+ ms".
    for (size_t i = 0; i < SETUP_TIMES_COUNT; ++i) {
        const std::string range = i + 1 < SETUP_TIMES_COUNT
                                      ? std::to_string(i) + "-" + std::to_string(i + 1) + " ms"
                                      : std::to_string(i) + "+ ms";
        // The key's index is one-based, as visitFields writes it to the file, so i = 0 is the key
        // m_setupTimes[1].
        rows.push_back({"m_setupTimes[" + std::to_string(i + 1) + "]",
                        translate("Korekta czasów [%]") + " " + range,
                        [i](const settings_t& s) { return number(s.m_setupTimes[i]); }});
    }
    return rows;
}

// Mounting texts are shown exactly as stored, so any difference in spelling or spaces counts as a
// change.
std::vector<row_t> mountingRows() {
    return {
        {"m_devInfo.m_mountDate", settingsDiffTranslate("Data montażu"),
         [](const settings_t& s) { return s.m_devInfo.m_mountDate; }},
        {"m_devInfo.m_mountService", translate("Warsztat montujący"),
         [](const settings_t& s) { return s.m_devInfo.m_mountService; }},
        {"m_devInfo.m_injSize", settingsDiffTranslate("Rozmiar wtryskiwaczy LPG [mm]"),
         [](const settings_t& s) { return s.m_devInfo.m_injSize; }},
        {"m_devInfo.m_engine", settingsDiffTranslate("Pojemność silnika [cm3]"),
         [](const settings_t& s) { return s.m_devInfo.m_engine; }},
    };
}

// The record as the controller would hold it after a write.
settings_t asController(const settings_t& record) {
    // held starts as a copy of record, so any field the frame readers leave untouched keeps the
    // record's value. The setup times are run through their own frame after the settings frame.
    settings_t held = record;
    const auto settings = settingsToFrame(record);
    settingsFromFrame(settings, held);
    const auto times = setupTimesToFrame(record);
    setupTimesFromFrame(times, held);
    return held;
}

}  // namespace

std::vector<settingsChange_t> CSettingsDiff::compare(const settings_t& before,
                                                     const settings_t& after, bool mounting) {
    // Both sides go through the same round trip, so values that a write would store alike, such as
    // two file roundings of one value, compare equal.
    const settings_t a = asController(before);
    const settings_t b = asController(after);
    // Rows are rebuilt on every call, so labels follow the language current at the time of the
    // call.
    std::vector<row_t> rows = settingRows();
    if (mounting) {
        for (row_t& row : mountingRows()) {
            rows.push_back(std::move(row));
        }
    }
    std::vector<settingsChange_t> changes;
    for (const row_t& row : rows) {
        std::string old = row.show(a);
        std::string now = row.show(b);
        // Rows are compared as text, not as numbers, which is what folds formatting-equal values
        // and unknown list codes into the same rule.
        if (old != now) {
            changes.push_back({row.label, std::move(old), std::move(now)});
        }
    }
    return changes;
}

std::vector<settingsChange_t> CSettingsDiff::loadChanges(const settings_t& controller,
                                                         const settings_t& record) {
    // Called without mounting data: loading a file does not change what the mounting rows show.
    std::vector<settingsChange_t> changes = compare(controller, record);
    const settings_t a = asController(controller);
    const settings_t b = asController(record);
    // ~shown promotes the mask to int and clears the bits that rows already report. If any
    // remaining bit differs, the whole bytes of both sides are listed under the file key as plain
    // numbers.
    const auto unshownBits = [&](const char* key, uint8_t settings_t::*member, int shown) {
        if ((a.*member & ~shown) != (b.*member & ~shown)) {
            changes.push_back({key, number(a.*member), number(b.*member)});
        }
    };
    unshownBits("m_engineSignalBehavior", &settings_t::m_engineSignalBehavior,
                ENGINE_SIGNAL_PLUS_12V | ENGINE_SIGNAL_CONTROL_TYPE1 | ENGINE_SIGNAL_CONTROL_TYPE2);
    unshownBits("m_behaviorFlags", &settings_t::m_behaviorFlags,
                BEHAVIOR_INJECTOR_WARMING | BEHAVIOR_OVERCURRENT_DETECTION | BEHAVIOR_BUZZER_MODE1);
    return changes;
}

std::vector<settingsChange_t> CSettingsDiff::compareMounting(const settings_t& before,
                                                             const settings_t& after) {
    std::vector<settingsChange_t> changes;
    for (const row_t& row : mountingRows()) {
        std::string old = row.show(before);
        std::string now = row.show(after);
        if (old != now) {
            changes.push_back({row.label, std::move(old), std::move(now)});
        }
    }
    return changes;
}

// Indexes after with before's positions, so both sides must hold equally many thresholds. Index 0
// is named T1, as on the level sensor page.
std::vector<settingsChange_t> CSettingsDiff::compareThresholds(const snapshotThresholds_t& before,
                                                               const snapshotThresholds_t& after) {
    std::vector<settingsChange_t> changes;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            changes.push_back({translate("Czujnik poziomu LPG") + " T" + std::to_string(i + 1),
                               std::to_string(before[i]), std::to_string(after[i])});
        }
    }
    return changes;
}

std::vector<settingsChange_t> CSettingsDiff::compare(const snapshotContent_t& before,
                                                     const snapshotContent_t& after) {
    std::vector<settingsChange_t> changes = compare(before.record, after.record, true);
    // Thresholds are compared only when both snapshots hold them. When just one does, no threshold
    // row appears at all.
    if (before.thresholds && after.thresholds) {
        for (settingsChange_t& change : compareThresholds(*before.thresholds, *after.thresholds)) {
            changes.push_back(std::move(change));
        }
    }
    return changes;
}

// Each value is the controller's form of the record. The after text is left empty so the same
// change type can carry a plain listing.
std::vector<settingsChange_t> CSettingsDiff::list(const settings_t& record, bool mounting) {
    const settings_t held = asController(record);
    std::vector<row_t> rows = settingRows();
    if (mounting) {
        for (row_t& row : mountingRows()) {
            rows.push_back(std::move(row));
        }
    }
    std::vector<settingsChange_t> values;
    for (const row_t& row : rows) {
        values.push_back({row.label, row.show(held), {}});
    }
    return values;
}

// Always searches the mounting rows too, so mounting keys are explained even though compare leaves
// them out by default.
std::string CSettingsDiff::explain(const settings_t& record, const std::string& key) {
    const settings_t held = asController(record);
    std::vector<row_t> rows = settingRows();
    for (row_t& row : mountingRows()) {
        rows.push_back(std::move(row));
    }
    std::string text;
    for (const row_t& row : rows) {
        if (row.key != key) {
            continue;
        }
        const std::string shown = row.show(held);
        // A number is beside the label already; a code or a bit is said in words.
        double plain = 0;
        // rfind with position 0 is a prefix test. Mounting texts and any shown text that parses
        // strictly as a number get the label alone. On/off words and choice names are added after
        // a colon, but an unknown list code shows as a number and gets no words.
        const bool words =
            key.rfind("m_devInfo.", 0) != 0 && !parseSettingsNumberStrictly(shown, plain);
        // Labels of rows sharing a key are joined with "; ". The result stays empty when no row
        // has the key.
        text += (text.empty() ? "" : "; ") + row.label + (words ? ": " + shown : "");
    }
    return text;
}

// Each change ends with "\n", including the last one. An empty list gives the translated
// no-differences line without a line break.
std::string CSettingsDiff::describe(const std::vector<settingsChange_t>& changes) {
    if (changes.empty()) {
        return translate("Brak różnic.");
    }
    std::string text;
    for (const settingsChange_t& change : changes) {
        text += change.field + ": " + change.before + " -> " + change.after + "\n";
    }
    return text;
}
