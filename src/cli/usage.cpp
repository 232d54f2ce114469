/*
 * Builds the help texts from two constant tables: COMMANDS pairs each command with its synopsis
 * and a Polish description, and GLOBAL_OPTIONS does the same for the options that come before the
 * command. general lists the global synopsis, the options, the port rule, every command and the
 * exit codes. command shows one entry, adds the settable keys with their ranges or choice lists
 * for set, and falls back to the general text for a command with no entry. Descriptions are passed
 * through translate only when a text is built, so the current language applies.
 */
#include "cli/usage.h"

#include <algorithm>

#include "multilang/translate.h"

namespace {

struct commandUsage_t {
    cliCommand_t command;
    const char* synopsis;
    const char* description;  // Polish, translated when shown
};

// The order here is the order of the general help; command() takes the first entry whose enum
// value matches.
constexpr commandUsage_t COMMANDS[] = {
    {cliCommand_t::scan, "scan", "znajdź sterownik i pokaż jego port"},
    {cliCommand_t::info, "info [--field KEY]",
     "identyfikacja, flagi, liczniki czasu pracy, dane montażowe; --field: sama wartość klucza"},
    {cliCommand_t::settings, "settings", "ustawienia i tabela poprawek"},
    {cliCommand_t::set, "set KEY=VALUE...", "zmień ustawienia (klucze pliku ustawień)"},
    {cliCommand_t::save, "save FILE", "zapisz ustawienia do pliku"},
    {cliCommand_t::load, "load FILE [--yes]",
     "pokaż różnice i wpisz ustawienia z pliku do sterownika; --yes nie pyta"},
    {cliCommand_t::diff, "diff FILE",
     "różnice między plikiem a sterownikiem (kod wyjścia 0: brak, 1: są)"},
    {cliCommand_t::history, "history [--restore ID [--yes]]",
     "kopie sprzed zapisów do sterownika; --restore ID przywraca kopię o tym identyfikatorze"},
    {cliCommand_t::doctor, "doctor",
     "dlaczego sterownik nie odpowiada: przyczyna i rada dla każdego portu"},
    {cliCommand_t::factoryReset, "factory-reset --yes", "przywróć ustawienia fabryczne"},
    {cliCommand_t::mode, "mode petrol|lpg|auto", "przełącz tryb pracy"},
    {cliCommand_t::errors, "errors [--clear]", "odczytaj pamięć błędów; --clear kasuje ją"},
    {cliCommand_t::diag, "diag [--count N] [--csv | --csv-locale] [--record FILE | --replay FILE]",
     "odczytaj N próbek diagnostycznych (domyślnie 10, 0: do Ctrl-C); --csv-locale: CSV dla "
     "arkusza kalkulacyjnego w języku komunikatów (po polsku i niemiecku ze średnikami i "
     "przecinkiem dziesiętnym); --record: także do nagrania; --replay: próbki nagrania "
     "zamiast sterownika"},
    {cliCommand_t::injectors, "injectors [MASK]", "odczytaj albo ustaw maskę wtryskiwaczy LPG"},
    {cliCommand_t::levelSensor, "level-sensor [T1 T2 T3 T4]",
     "odczytaj albo wpisz progi czujnika poziomu LPG"},
    {cliCommand_t::mount,
     "mount [--set date=DD/MM/YYYY service=S injsize=I engine=E | --clear --code CODE|-]",
     "dane montażowe: odczyt, zmiana albo skasowanie"},
    {cliCommand_t::autocal, "autocal [--yes]",
     "autokalibracja na biegu jałowym; --yes odpowiada na pytania procedury"},
    {cliCommand_t::driveMap, "drive-map --seconds N [--write]",
     "mapa wtrysków w czasie jazdy: N s na benzynie, potem N s na LPG; --write wpisuje korekty"},
    {cliCommand_t::report,
     "report --out FILE.pdf [--registration T] [--vin T] [--make-model T] [--odometer KM] "
     "[--customer T] [--next-service T] [--workshop T] [--workshop-address T] "
     "[--workshop-phone T]",
     "raport montażu do przekazania klientowi; pola niepodane: z ostatniego raportu tego "
     "sterownika"},
};

// Printed untranslated: the program name and option names are the same in every language.
constexpr const char* GLOBAL_SYNOPSIS =
    "orven-cli [--port PATH | --com N | --demo] "
    "[--lang pl|en|ru|it|de] [--json] [--verbose] COMMAND [ARGS]";

struct optionUsage_t {
    const char* option;
    const char* description;
};

constexpr optionUsage_t GLOBAL_OPTIONS[] = {
    {"--port PATH", "port szeregowy o tej ścieżce, bez przeszukiwania portów"},
    {"--com N", "port o numerze N, bez przeszukiwania portów"},
    {"--demo", "tryb demonstracyjny: symulowany sterownik, bez portu"},
    {"--lang pl|en|ru|it|de", "język komunikatów (domyślnie z ustawień regionalnych)"},
    {"--json", "wynik jako jeden dokument JSON"},
    {"--verbose", "komunikaty postępu także poza terminalem"},
    {"--version", "wersja programu i jego licencja"},
};

// Pads to width with at least one blank, so a text as long as the column or longer still stays
// apart from its description. "--port PATH" (11 characters) at width 24 gets 13 blanks. The width
// counts bytes, not characters.
std::string padded(const std::string& text, size_t width) {
    return text + std::string(text.size() < width ? width - text.size() : 1, ' ');
}

// Shared by general and command, so both texts end with the same exit-code line.
std::string exitStatusLine() {
    return translate(
        "Kody wyjścia: 0 wykonano, 1 operacja nie powiodła się, 2 błąd użycia, "
        "3 nie znaleziono sterownika, 130 przerwano (Ctrl-C).");
}

// Lists only settable fields, so identity texts and counters never appear among set's keys. Each
// line shows what describeValues gives: the choice list where there is one, the range otherwise.
std::string settingsKeys() {
    std::string text = translate("Klucze i zakresy") + ":\n";
    for (const settingsField_t& field : CSettingsFields::all()) {
        if (field.settable) {
            text += "  " + padded(field.key, 26) + CSettingsFields::describeValues(field) + "\n";
        }
    }
    return text;
}

}  // namespace

std::string CUsage::general() {
    std::string text = translate("Użycie") + ": " + GLOBAL_SYNOPSIS + "\n\n";
    text += translate("Opcje globalne (przed poleceniem)") + ":\n";
    for (const optionUsage_t& option : GLOBAL_OPTIONS) {
        text += "  " + padded(option.option, 24) + translate(option.description) + "\n";
    }
    text += "  " + translate("Bez --port, --com i --demo: zapamiętany port, potem porty 1 do 7.") +
            "\n\n";
    text += translate("Polecenia") + ":\n";
    // Each command takes two lines: the synopsis, then the translated description indented by six
    // blanks.
    for (const commandUsage_t& command : COMMANDS) {
        text += "  " + std::string(command.synopsis) + "\n      " + translate(command.description) +
                "\n";
    }
    text += "\n" + exitStatusLine() + "\n";
    return text;
}

std::string CUsage::command(cliCommand_t command) {
    const auto found = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                    [&](const commandUsage_t& c) { return c.command == command; });
    // A command without an entry gets the general help rather than an empty text.
    if (found == std::end(COMMANDS)) {
        return general();
    }
    std::string text = translate("Użycie") + ": orven-cli [...] " + found->synopsis + "\n  " +
                       translate(found->description) + "\n";
    // Only set's help adds the list of keys with what each one takes.
    if (command == cliCommand_t::set) {
        text += "\n" + settingsKeys();
    }
    text += "\n" + exitStatusLine() + "\n";
    return text;
}
