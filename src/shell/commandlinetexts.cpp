/*
 * Fills the command line's catalogue with its Polish source texts under the header's ids; the
 * constructor fills it, so text() works right after construction.
 */
#include "shell/commandlinetexts.h"

CCommandLineTexts::CCommandLineTexts() {
    fillTexts();
}

void CCommandLineTexts::fillTexts() {
    addCatalogText(
        USAGE,
        "Użycie: orven [--port ŚCIEŻKA | --com N] [--demo] [--lang pl|en|ru|it|de]\n"
        "       [--page NAZWA] [--replay PLIK]\n"
        "  --port ŚCIEŻKA  szukaj sterownika najpierw pod tą ścieżką urządzenia\n"
        "                  (np. /dev/ttyUSB0)\n"
        "  --com N         szukaj sterownika najpierw na porcie szeregowym numer N\n"
        "  --demo          od razu tryb demonstracyjny, bez szukania sterownika\n"
        "  --replay PLIK   odtwórz nagranie jak sterownik, bez portu\n"
        "  --lang JĘZYK    język programu: pl, en, ru, it lub de\n"
        "  --page NAZWA    strona pokazana po starcie: settings, display, autocal, map,\n"
        "                  corrections, level, errors, service, info, plots, history\n"
        "  --version       wersja programu i jego licencja\n");
    // These texts end in a space or an open phrase because the caller appends the argument, the
    // port number or the command-line tool's path.
    addCatalogText(INVALID_ARGUMENT, "Nieprawidłowy argument: ");
    addCatalogText(NO_SUCH_PORT, "Brak portu szeregowego numer ");
    addCatalogText(
        NO_DESKTOP,
        "Program orven potrzebuje sesji graficznej (zmienne DISPLAY i WAYLAND_DISPLAY są puste).\n"
        "Bez niej spróbuj: ");
}
