/*
 * Builds the hand-over report of an LPG installation as a CReportDocument. It starts with the
 * workshop and date, the car and customer fields, the controller data and the mounting data. Then
 * come the session's autocalibrations, error-memory clearings and injector switches, then the
 * settings with the setup-times chart, and finally two signature lines. The session journal is
 * used only when its serial matches the record's controller; otherwise the session sections start
 * from empty contents. Error bytes become one line per set bit, taken from the report's own table
 * or from the controller's decoder. Each helper in the anonymous namespace appends one section, in
 * the order build calls them.
 */
#include "report/handoverreport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>

#include "calibration/autosetup.h"
#include "data/devinfotext.h"
#include "data/settingsdiff.h"
#include "link/injectormask.h"
#include "multilang/injectorsafetytexts.h"
#include "multilang/translate.h"

namespace {

using journal_t = CSessionJournal;
using decoder_t = std::function<std::string(const journal_t::errorBytes_t&)>;

// The four mounting fields end the settings' list.
constexpr size_t MOUNTING_FIELDS = 4;

// Shows a journal entry's time as local HH:MM:SS; localtime_r fills the caller's struct rather
// than a shared static one.
std::string timeOf(journal_t::sessionClock_t::time_point at) {
    const std::time_t seconds = journal_t::sessionClock_t::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// Three decimals: 1.25 becomes "1.250 ms".
std::string milliseconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", value);
    return text;
}

// Faults whose controller text is a code name, or has words in Polish only: the report's own
// words, by error byte and bit.
struct faultWords_t {
    // Index of the error byte.
    size_t byte;
    // Bit within that byte, 0 being the least significant, as faults shifts it.
    unsigned bit;
    // Polish source text, passed through translate when used.
    const char* polish;
};

// These entries are looked up before the decoder, so their bits never reach it.
constexpr faultWords_t OWN_FAULT_WORDS[] = {
    {0, 0, "Układ na magistrali I2C nie odpowiada"},
    {0, 1, "Przekroczony czas transmisji na magistrali I2C"},
    {1, 3, "Nieprawidłowy format pamięci EEPROM"},
    {2, 6, "Za wysoka temperatura LPG (powyżej 90 °C)"},
    {2, 7, "Za niska temperatura ogrzewacza LPG (poniżej 20 °C)"},
};

// failed, and any value the switch does not name, end in "Nieudana".
const char* endText(journal_t::calibrationEnd_t end) {
    switch (end) {
        case journal_t::calibrationEnd_t::completed:
            return "Zakończona";
        case journal_t::calibrationEnd_t::stopped:
            return "Przerwana";
        case journal_t::calibrationEnd_t::failed:
            break;
    }
    return "Nieudana";
}

void droppedRow(CReportDocument& doc, size_t dropped) {
    // Shown only when the journal dropped older entries.
    if (dropped > 0) {
        doc.row(translate("Pominięto wcześniejsze wpisy:") + " " + std::to_string(dropped));
    }
}

void addCalibrations(CReportDocument& doc, const journal_t::contents_t& session) {
    doc.heading(translate("Autokalibracja"));
    // An empty list gives a single not-done row.
    if (session.calibrations.empty()) {
        doc.row(translate("Nie wykonano w tej sesji."));
        return;
    }
    droppedRow(doc, session.droppedCalibrations);
    for (const journal_t::calibrationEntry_t& entry : session.calibrations) {
        // Idle runs report the main correction; runs while driving only report whether the time
        // corrections were saved.
        const bool idle = entry.kind == journal_t::calibration_t::idle;
        doc.row(timeOf(entry.at) + "  " +
                    translate(idle ? "Autokalibracja na biegu jałowym"
                                   : "Autokalibracja podczas jazdy"),
                translate(endText(entry.end)));
        if (idle) {
            if (entry.correctionBeforeKnown) {
                doc.row(translate("Dodatek przed autokalibracją"),
                        milliseconds(entry.mainCorrectionBeforeMs), 1);
            }
            // The after value appears only for a completed run with a known correction; any other
            // run gets the in-force wording instead.
            if (entry.end == journal_t::calibrationEnd_t::completed && entry.correctionKnown) {
                doc.row(translate("Dodatek po autokalibracji"),
                        milliseconds(entry.mainCorrectionMs), 1);
            } else {
                // The same words as the autocalibration page and orven-cli end with.
                autoSetupResult_t inForce;
                // Only the two correction fields are taken from the entry; the rest of the result
                // keeps its defaults.
                inForce.correctionKnown = entry.correctionKnown;
                inForce.correctionInForce = entry.mainCorrectionMs;
                doc.row(inForce.inForceText(), {}, 1);
            }
            // Flags a run after which the controller did not return to automatic mode.
            if (!entry.leftInAutomatic) {
                doc.row(translate("Sterownik nie wrócił do trybu AUTO."), {}, 1);
            }
        } else {
            doc.row(translate(entry.end == journal_t::calibrationEnd_t::completed
                                  ? "Korekty czasów zapisane w sterowniku (wykres poniżej)."
                                  : "Zapisanie korekt czasów nie powiodło się."),
                    {}, 1);
        }
    }
}

// A read of the error memory: its label and time, then one fault a line.
void addErrorsRead(CReportDocument& doc, const std::string& label,
                   const std::optional<journal_t::errorsRead_t>& read, const decoder_t& decoder) {
    // A read that did not happen still gets its label and a not-read line.
    if (!read) {
        doc.row(label, {}, 1);
        doc.row(translate("Nie odczytano"), {}, 2);
        return;
    }
    std::vector<std::string> faults = CHandOverReport::faults(read->bytes, decoder);
    // An empty fault list becomes one no-errors line, so a read always shows something under its
    // label.
    if (faults.empty()) {
        faults.push_back(translate("Brak błędów"));
    }
    // The read's own time follows the label.
    doc.row(label + " (" + timeOf(read->at) + ")", {}, 1);
    for (const std::string& fault : faults) {
        doc.row(fault, {}, 2);
    }
}

void addErrors(CReportDocument& doc, const journal_t::contents_t& session,
               const decoder_t& decoder) {
    doc.heading(translate("Pamięć błędów"));
    // Without clearings, only the last read is shown, and only if there was one.
    if (session.clearings.empty()) {
        doc.row(translate("Błędów nie kasowano w tej sesji."));
        if (session.lastErrorsRead) {
            addErrorsRead(doc, translate("Ostatni odczyt"), session.lastErrorsRead, decoder);
        }
        return;
    }
    droppedRow(doc, session.droppedClearings);
    for (const journal_t::clearingEntry_t& entry : session.clearings) {
        doc.row(timeOf(entry.at) + "  " + translate("Kasowanie błędów"));
        // Each clearing lists the reads before and after it; either may be missing.
        addErrorsRead(doc, translate("Przed kasowaniem"), entry.before, decoder);
        addErrorsRead(doc, translate("Po kasowaniu"), entry.after, decoder);
    }
}

std::vector<int> offInjectors(const journal_t::injectorEntry_t& entry) {
    // Delegates to CInjectorMask with the entry's own injector count.
    return CInjectorMask::offInjectors(entry.mask, entry.injCount);
}

// The injectors that are or may be off after the last switch: an unconfirmed mask may or may
// not have been taken, so the masks back to the last confirmed one all count.
std::vector<int> offAtTheEnd(const std::vector<journal_t::injectorEntry_t>& entries) {
    // std::set merges and sorts the numbers. Example: off {2} confirmed, then off {3} unconfirmed.
    // Walking back from the end adds 3, goes on past the unconfirmed entry, adds 2 and stops at
    // the confirmed one, giving 2, 3. If no entry is confirmed, every mask counts.
    std::set<int> off;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::vector<int> these = offInjectors(*entry);
        off.insert(these.begin(), these.end());
        if (entry->confirmed) {
            break;
        }
    }
    return {off.begin(), off.end()};
}

void addInjectors(CReportDocument& doc, const journal_t::contents_t& session) {
    doc.heading(translate("Test wtryskiwaczy"));
    // An empty list gives a single not-done row.
    if (session.injectors.empty()) {
        doc.row(translate("Nie wykonano w tej sesji."));
        return;
    }
    droppedRow(doc, session.droppedInjectorSwitches);
    const CInjectorSafetyTexts texts;
    for (const journal_t::injectorEntry_t& entry : session.injectors) {
        const std::vector<int> off = offInjectors(entry);
        // Each switch shows its off list, or the all-on text when its mask turns none off.
        std::string state = off.empty() ? translate("Wszystkie wtryskiwacze LPG włączone")
                                        : texts.withNumbers(CInjectorSafetyTexts::OFF_LIST, off);
        if (!entry.confirmed) {
            state += " " + translate("(niepotwierdzone)");
        }
        doc.row(timeOf(entry.at), state, 1, 0.2);
    }
    // The final state comes from offAtTheEnd, not just from the last entry, so an unconfirmed last
    // switch cannot hide injectors that were left off before it.
    const std::vector<int> off = offAtTheEnd(session.injectors);
    // What the car leaves the workshop with stands out.
    if (off.empty()) {
        doc.boldRow(translate("Na koniec wszystkie wtryskiwacze LPG włączone."));
    } else {
        doc.boldRow(translate("Na koniec nie wszystkie wtryskiwacze LPG są włączone!") + " " +
                    texts.withNumbers(CInjectorSafetyTexts::OFF_LIST, off));
    }
}

void addSetupTimes(CReportDocument& doc, const settings_t& record) {
    // One bar per setup time, labelled 1 to SETUP_TIMES_COUNT, with values from
    // record.m_setupTimes.
    reportBarChart_t chart;
    // Titled and numbered as on the corrections page.
    chart.title = translate("Poprawki [%] dla czasów wtrysków");
    chart.xCaption = translate("Czasy wtrysków [ms]");
    for (size_t i = 0; i < SETUP_TIMES_COUNT; ++i) {
        chart.labels.push_back(std::to_string(i + 1));
        chart.values.push_back(record.m_setupTimes[i]);
    }
    doc.chart(std::move(chart));
}

// A field left empty is a line to fill in by hand.
std::string orBlank(const std::string& value) {
    // Twenty-four underscores.
    return value.empty() ? std::string(24, '_') : value;
}

}  // namespace

std::vector<std::string> CHandOverReport::faults(const journal_t::errorBytes_t& bytes,
                                                 const decoder_t& decoder) {
    std::vector<std::string> lines;
    // Without a decoder, the raw bytes are printed in hex, such as "01 00 40 00"; all-zero bytes
    // give no line at all.
    if (!decoder) {
        if (bytes != journal_t::errorBytes_t{}) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%02X %02X %02X %02X", bytes[0], bytes[1], bytes[2],
                          bytes[3]);
            lines.emplace_back(hex);
        }
        return lines;
    }
    // Bits are taken byte by byte, lowest bit first, so the lines follow the order of the error
    // bytes.
    for (size_t byte = 0; byte < bytes.size(); ++byte) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (((bytes[byte] >> bit) & 1U) == 0) {
                continue;
            }
            // Example: byte 2 = C0 hex sets bits 6 and 7, both in OWN_FAULT_WORDS, which gives two
            // translated lines and no decoder call.
            const auto own = std::find_if(
                std::begin(OWN_FAULT_WORDS), std::end(OWN_FAULT_WORDS),
                [&](const faultWords_t& words) { return words.byte == byte && words.bit == bit; });
            if (own != std::end(OWN_FAULT_WORDS)) {
                lines.push_back(translate(own->polish));
                continue;
            }
            // The decoder sees only this one bit, so its text is about this fault alone.
            journal_t::errorBytes_t one{};
            one[byte] = static_cast<uint8_t>(1U << bit);
            std::string text = decoder(one);
            // Line breaks from the decoder are removed so that each fault stays on one report
            // line.
            text.erase(std::remove_if(text.begin(), text.end(),
                                      [](char c) { return c == '\r' || c == '\n'; }),
                       text.end());
            // A bit the controller's decoder knows no fault for is not reported, as on the
            // error codes page.
            if (!text.empty()) {
                lines.push_back(text);
            }
        }
    }
    return lines;
}

std::string CHandOverReport::fileName(const std::string& serial, const std::string& date) {
    // An empty serial gets a fixed default name.
    std::string name = serial.empty() ? "ORVEN" : serial;
    // Path separators become underscores, so the serial cannot put the file in another folder:
    // serial 12/34 gives 12_34_ followed by the date and ".pdf".
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\\', '_');
    return name + "_" + date + ".pdf";
}

std::string CHandOverReport::title() {
    return translate("Raport montażu instalacji LPG");
}

std::string CHandOverReport::today() {
    // Today's local date as YYYY-MM-DD.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

CReportDocument CHandOverReport::build(const handOverInput_t& input) {
    const devInfo_t& info = input.record.m_devInfo;
    // What another controller went through is not this one's history.
    const journal_t::contents_t session =
        input.session.serial == info.m_serial ? input.session : journal_t::contents_t{};
    CReportDocument doc;
    doc.title(title());
    // The workshop's name falls back to the mount service stored in the controller; when both are
    // empty, orBlank leaves a line to fill in.
    const std::string workshop =
        input.workshop.name.empty() ? info.m_mountService : input.workshop.name;
    doc.row(translate("Warsztat montujący"), orBlank(workshop));
    // Address and phone rows appear only when given.
    if (!input.workshop.address.empty()) {
        doc.row(translate("Adres"), input.workshop.address);
    }
    if (!input.workshop.phone.empty()) {
        doc.row(translate("Telefon"), input.workshop.phone);
    }
    doc.row(translate("Data"), input.date);

    const handOver_t& car = input.handOver;
    doc.heading(translate("Samochód i klient"));
    doc.row(translate("Numer rejestracyjny"), orBlank(car.registration));
    doc.row(translate("Numer VIN"), orBlank(car.vin));
    doc.row(translate("Marka i model"), orBlank(car.makeModel));
    doc.row(translate("Stan licznika [km]"), orBlank(car.odometer));
    doc.row(translate("Klient"), orBlank(car.customer));
    doc.row(translate("Następny przegląd"), orBlank(car.nextService));

    // As the device-information page shows them.
    doc.heading(translate("Sterownik"));
    doc.row(translate("Numer seryjny"), info.m_serial);
    doc.row(translate("Wersja sterownika"), deviceVersionText(info.m_version));
    doc.row(translate("Data produkcji"), info.m_prodDate);
    doc.row(translate("Czas pracy - benzyna"), workingTimeText(info.m_statistic.gas));
    doc.row(translate("Czas pracy - LPG"), workingTimeText(info.m_statistic.lpg));

    doc.heading(translate("Dane montażowe"));
    // build reads this list as settings first, then SETUP_TIMES_COUNT setup-time rows, then
    // MOUNTING_FIELDS mounting rows. Here it takes the last MOUNTING_FIELDS rows; the setup times
    // are charted by addSetupTimes instead of listed. Only each row's field and before text are
    // shown.
    const auto rows = CSettingsDiff::list(input.record, true);
    for (size_t i = rows.size() - MOUNTING_FIELDS; i < rows.size(); ++i) {
        doc.row(rows[i].field, rows[i].before);
    }

    // The session sections come between the mounting data and the settings.
    addCalibrations(doc, session);
    addErrors(doc, session, input.decoder);
    addInjectors(doc, session);

    doc.heading(translate("Ustawienia"));
    // The bound is written as a sum rather than a subtraction, so a list shorter than
    // SETUP_TIMES_COUNT + MOUNTING_FIELDS gives no settings rows instead of wrapping around.
    for (size_t i = 0; i + SETUP_TIMES_COUNT + MOUNTING_FIELDS < rows.size(); ++i) {
        doc.row(rows[i].field, rows[i].before);
    }
    addSetupTimes(doc, input.record);
    // The signature lines close the document.
    doc.signatures(translate("Podpis warsztatu"), translate("Podpis klienta"));
    return doc;
}
