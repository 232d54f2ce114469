#include "shell/commandlinetexts.h"

CCommandLineTexts::CCommandLineTexts() {
    fillTexts();
}

void CCommandLineTexts::fillTexts() {
    addText(USAGE,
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
            "  --version       wersja programu i jego licencja\n",
            "Usage: orven [--port PATH | --com N] [--demo] [--lang pl|en|ru|it|de]\n"
            "       [--page NAME] [--replay FILE]\n"
            "  --port PATH  search for the controller on this device path first\n"
            "               (e.g. /dev/ttyUSB0)\n"
            "  --com N      search for the controller on serial port number N first\n"
            "  --demo       demonstration mode at once, without searching for the controller\n"
            "  --replay FILE\n"
            "               play a recording as the controller, without a port\n"
            "  --lang LANG  language of the program: pl, en, ru, it or de\n"
            "  --page NAME  the page shown after start-up: settings, display, autocal, map,\n"
            "               corrections, level, errors, service, info, plots, history\n"
            "  --version    the program's version and its licence\n",
            "Использование: orven [--port ПУТЬ | --com N] [--demo] [--lang pl|en|ru|it|de]\n"
            "       [--page ИМЯ] [--replay ФАЙЛ]\n"
            "  --port ПУТЬ  сначала искать контроллер по этому пути устройства\n"
            "               (напр. /dev/ttyUSB0)\n"
            "  --com N      сначала искать контроллер на последовательном порту номер N\n"
            "  --demo       сразу демо-режим, без поиска контроллера\n"
            "  --replay ФАЙЛ\n"
            "               воспроизвести запись как контроллер, без порта\n"
            "  --lang ЯЗЫК  язык программы: pl, en, ru, it или de\n"
            "  --page ИМЯ   страница после запуска: settings, display, autocal, map,\n"
            "               corrections, level, errors, service, info, plots, history\n"
            "  --version    версия программы и её лицензия\n",
            "Uso: orven [--port PERCORSO | --com N] [--demo] [--lang pl|en|ru|it|de]\n"
            "       [--page NOME] [--replay FILE]\n"
            "  --port PERCORSO  cerca prima la centralina su questo percorso di dispositivo\n"
            "                   (es. /dev/ttyUSB0)\n"
            "  --com N          cerca prima la centralina sulla porta seriale numero N\n"
            "  --demo           subito in modalità demo, senza cercare la centralina\n"
            "  --replay FILE    riproduci una registrazione come centralina, senza porta\n"
            "  --lang LINGUA    lingua del programma: pl, en, ru, it o de\n"
            "  --page NOME      pagina mostrata all'avvio: settings, display, autocal, map,\n"
            "                   corrections, level, errors, service, info, plots, history\n"
            "  --version        versione del programma e sua licenza\n",
            "Aufruf: orven [--port PFAD | --com N] [--demo] [--lang pl|en|ru|it|de]\n"
            "       [--page NAME] [--replay DATEI]\n"
            "  --port PFAD     die Steuereinheit zuerst unter diesem Gerätepfad suchen\n"
            "                  (z. B. /dev/ttyUSB0)\n"
            "  --com N         die Steuereinheit zuerst an der seriellen Schnittstelle N suchen\n"
            "  --demo          sofort im Demomodus, ohne die Steuereinheit zu suchen\n"
            "  --replay DATEI  eine Aufzeichnung als Steuereinheit abspielen, ohne Port\n"
            "  --lang SPRACHE  Sprache des Programms: pl, en, ru, it oder de\n"
            "  --page NAME     die Seite nach dem Start: settings, display, autocal, map,\n"
            "                  corrections, level, errors, service, info, plots, history\n"
            "  --version       Version des Programms und seine Lizenz\n");
    addText(INVALID_ARGUMENT, "Nieprawidłowy argument: ", "Invalid argument: ",
            "Недопустимый аргумент: ", "Argomento non valido: ", "Ungültiges Argument: ");
    addText(NO_SUCH_PORT, "Brak portu szeregowego numer ", "No serial port number ",
            "Нет последовательного порта номер ", "Nessuna porta seriale numero ",
            "Keine serielle Schnittstelle Nummer ");
    addText(NO_DESKTOP,
            "Program orven potrzebuje sesji graficznej (zmienne DISPLAY i WAYLAND_DISPLAY są "
            "puste).\nBez niej spróbuj: ",
            "orven needs a desktop session (DISPLAY and WAYLAND_DISPLAY are empty).\n"
            "Without one, try: ",
            "Программе orven нужен графический сеанс (переменные DISPLAY и WAYLAND_DISPLAY "
            "пусты).\nБез него попробуйте: ",
            "orven richiede una sessione grafica (DISPLAY e WAYLAND_DISPLAY sono vuote).\n"
            "Senza di essa, provare: ",
            "orven braucht eine grafische Sitzung (DISPLAY und WAYLAND_DISPLAY sind leer).\n"
            "Ohne sie versuchen: ");
}
