/*
 * Holds the terminal tool's own translations and a translation function that falls back to them.
 * fillCliDictionary enters each text as a row keyed by its Polish wording, followed by English,
 * Russian, Italian and German strings. cliDictionary builds that table on its first call and hands
 * out the same instance on every later call. cliTranslate asks the program's translate first. Only
 * when that returns the Polish key unchanged does it look the key up in this table and then in the
 * calibration table. A key found in none of them comes back exactly as translate returned it.
 */
#include "cli/clitexts.h"

#include "calibration/calibrationtexts.h"

namespace {

// Rows: (Polish key, English, Russian, Italian, German).
void fillCliDictionary(CMessageDictionary& d) {
    // Usage errors.
    d.addTranslation("Brak polecenia", "No command given", "Не указана команда",
                     "Nessun comando indicato", "Kein Befehl angegeben");
    // Each row's first string is the key a caller passes, and a row can be found only through it.
    // Rewording the Polish text therefore means changing it here and at the call in exactly the
    // same way. The other four strings are only output and may be edited freely.
    d.addTranslation("Nieznane polecenie", "Unknown command", "Неизвестная команда",
                     "Comando sconosciuto", "Unbekannter Befehl");
    d.addTranslation("Nieznana opcja", "Unknown option", "Неизвестный параметр",
                     "Opzione sconosciuta", "Unbekannte Option");
    // Rows are grouped by use under the section comments, but the grouping has no effect. Lookup
    // goes by key alone, so a row placed under another heading is found just the same.
    d.addTranslation("Brak wartości opcji", "Missing value of option",
                     "Не указано значение параметра", "Valore dell'opzione mancante",
                     "Wert der Option fehlt");
    d.addTranslation("Opcja podana więcej niż raz", "Option given more than once",
                     "Параметр указан более одного раза", "Opzione indicata più di una volta",
                     "Option mehrfach angegeben");
    // The layout differs from the neighbouring rows, but the order of the five strings is the
    // same: key, English, Russian, Italian, German.
    d.addTranslation(
        "Opcje globalne podaje się przed poleceniem", "Global options go before the command",
        "Глобальные параметры указываются перед командой",
        "Le opzioni globali vanno prima del comando", "Globale Optionen stehen vor dem Befehl");
    d.addTranslation("Nadmiarowy argument", "Unexpected argument", "Лишний аргумент",
                     "Argomento inatteso", "Unerwartetes Argument");
    d.addTranslation("Brak argumentu", "Missing argument", "Не хватает аргумента",
                     "Argomento mancante", "Argument fehlt");
    // Option names such as --help stay literal in every column, because they are what the user
    // must type. Translating them would point the user to an option that does not exist.
    d.addTranslation("Użyj --help, aby zobaczyć opis użycia", "Use --help to see the usage",
                     "Используйте --help для справки", "Usa --help per vedere l'uso",
                     "Mit --help wird die Verwendung angezeigt");
    // The three option names appear unchanged in all five strings. If one is renamed, every column
    // needs the new spelling, or the message names an option that is no longer accepted.
    d.addTranslation("Opcje --port, --com i --demo wykluczają się",
                     "The options --port, --com and --demo exclude each other",
                     "Параметры --port, --com и --demo взаимоисключающие",
                     "Le opzioni --port, --com e --demo si escludono a vicenda",
                     "Die Optionen --port, --com und --demo schließen sich gegenseitig aus");
    // The codes in parentheses are repeated verbatim in every column. Adding or removing a
    // language code means editing all five strings of this row.
    d.addTranslation("Nieznany język (pl, en, ru, it, de)", "Unknown language (pl, en, ru, it, de)",
                     "Неизвестный язык (pl, en, ru, it, de)",
                     "Lingua sconosciuta (pl, en, ru, it, de)",
                     "Unbekannte Sprache (pl, en, ru, it, de)");
    d.addTranslation("Nieprawidłowa liczba", "Invalid number", "Неверное число",
                     "Numero non valido", "Ungültige Zahl");
    d.addTranslation("Wymagana liczba całkowita", "A whole number is required",
                     "Требуется целое число", "È richiesto un numero intero",
                     "Eine ganze Zahl ist erforderlich");
    d.addTranslation("Wartość poza zakresem", "Value out of range", "Значение вне диапазона",
                     "Valore fuori intervallo", "Wert außerhalb des Bereichs");
    // The placeholder words are translated along with the sentence, for example KEY=VALUE and
    // CHIAVE=VALORE. Only the equals sign is common to every column.
    d.addTranslation("Oczekiwano postaci KLUCZ=WARTOŚĆ", "Expected the form KEY=VALUE",
                     "Ожидалась форма КЛЮЧ=ЗНАЧЕНИЕ", "Attesa la forma CHIAVE=VALORE",
                     "Erwartet wird die Form SCHLÜSSEL=WERT");
    d.addTranslation("Nieznany klucz", "Unknown key", "Неизвестный ключ", "Chiave sconosciuta",
                     "Unbekannter Schlüssel");
    d.addTranslation("Tego klucza nie można zmienić", "This key cannot be changed",
                     "Этот ключ нельзя изменить", "Questa chiave non può essere modificata",
                     "Dieser Schlüssel kann nicht geändert werden");
    d.addTranslation("Klucz podany więcej niż raz", "Key given more than once",
                     "Ключ указан более одного раза", "Chiave indicata più di una volta",
                     "Schlüssel mehrfach angegeben");
    // petrol, lpg and auto are left untranslated inside each sentence because they are the words
    // the user types. Only the sentence around them changes from column to column.
    d.addTranslation("Nieznany tryb pracy (petrol, lpg lub auto)",
                     "Unknown fuel mode (petrol, lpg or auto)",
                     "Неизвестный режим работы (petrol, lpg или auto)",
                     "Modalità sconosciuta (petrol, lpg o auto)",
                     "Unbekannte Betriebsart (petrol, lpg oder auto)");
    // The count four is spelled out as a word in each language rather than written as a digit. A
    // different count therefore needs every column rewritten, not one number replaced.
    d.addTranslation("Podaj cztery progi albo żadnego", "Give four thresholds or none",
                     "Укажите четыре порога или ни одного", "Indicare quattro soglie o nessuna",
                     "Vier Schwellen oder keine angeben");
    // Long strings are split into adjacent literals, which the compiler joins into one. The
    // trailing space before each split keeps the words on both sides apart, so it must stay when a
    // line is rewrapped.
    d.addTranslation("Przywrócenie ustawień fabrycznych wymaga potwierdzenia opcją --yes",
                     "Restoring the factory settings must be confirmed with --yes",
                     "Восстановление заводских установок нужно подтвердить параметром --yes",
                     "Il ripristino delle impostazioni di fabbrica va confermato con --yes",
                     "Das Wiederherstellen der Werkseinstellungen muss mit --yes bestätigt "
                     "werden");
    d.addTranslation("Opcje --set i --clear wykluczają się",
                     "The options --set and --clear exclude each other",
                     "Параметры --set и --clear взаимоисключающие",
                     "Le opzioni --set e --clear si escludono a vicenda",
                     "Die Optionen --set und --clear schließen sich gegenseitig aus");
    d.addTranslation("Skasowanie danych montażowych wymaga opcji --code",
                     "Clearing the mounting data requires --code",
                     "Для удаления данных монтажа требуется параметр --code",
                     "La cancellazione dei dati di montaggio richiede --code",
                     "Das Löschen der Einbaudaten erfordert --code");
    // This row and the mounting-date row further down share their wording pattern. If one is
    // reworded, the other may need the same change in each language.
    d.addTranslation(
        "Nazwę zakładu montującego można zmienić tylko po skasowaniu danych montażowych",
        "The mounting service name can be changed only after the mounting data were cleared",
        "Название мастерской можно изменить только после удаления данных монтажа",
        "Il nome dell'officina si può cambiare solo dopo aver cancellato i dati di montaggio",
        "Der Name der Einbauwerkstatt kann erst nach dem Löschen der Einbaudaten geändert "
        "werden");
    // Like the other usage errors, this row is a complete sentence with no placeholder. Nothing
    // from the controller is inserted into it by this table.
    d.addTranslation("Maska zawiera wtryskiwacze, których sterownik nie ma",
                     "The mask holds injectors that the controller does not have",
                     "Маска содержит форсунки, которых у контроллера нет",
                     "La maschera contiene iniettori che la centralina non ha",
                     "Die Maske enthält Injektoren, die das Steuergerät nicht hat");

    // Failures.
    d.addTranslation("Nieprawidłowy kod dostępu", "Wrong access code", "Неверный код доступа",
                     "Codice di accesso errato", "Falscher Zugangscode");
    d.addTranslation("Nieprawidłowa wartość w pliku", "Invalid value in the file",
                     "Неверное значение в файле", "Valore non valido nel file",
                     "Ungültiger Wert in der Datei");
    // This is reported as a failure of its own, separate from the individual read errors above and
    // below it.
    d.addTranslation("Ustawienia sterownika nie zostały odczytane w całości",
                     "The controller's settings were not read completely",
                     "Установки контроллера прочитаны не полностью",
                     "Le impostazioni della centralina non sono state lette completamente",
                     "Die Einstellungen des Steuergeräts wurden nicht vollständig gelesen");
    d.addTranslation("Nie można odczytać liczników czasu pracy",
                     "Can't read the working-time counters",
                     "Не удалось прочитать счётчики времени работы",
                     "Impossibile leggere i contatori del tempo di lavoro",
                     "Die Betriebszeitzähler können nicht gelesen werden");
    d.addTranslation("Nie można odczytać maski wtryskiwaczy LPG",
                     "Can't read the LPG injector mask", "Не удалось прочитать маску форсунок LPG",
                     "Impossibile leggere la maschera degli iniettori GPL",
                     "Die LPG-Injektormaske kann nicht gelesen werden");
    d.addTranslation("Nie można ustawić maski wtryskiwaczy LPG", "Can't set the LPG injector mask",
                     "Не удалось установить маску форсунок LPG",
                     "Impossibile impostare la maschera degli iniettori GPL",
                     "Die LPG-Injektormaske kann nicht gesetzt werden");
    // A short label with no number inside. Any count shown with it is not part of this row's text.
    d.addTranslation("Pominięte próbki", "Samples skipped", "Пропущено выборок", "Campioni saltati",
                     "Übersprungene Messwerte");
    // The whole description of the sample command is a single row. The default of 10 samples and
    // the rule that 0 means until Ctrl-C are written out in each column, so a change to either
    // must be made five times.
    d.addTranslation(
        "odczytaj N próbek diagnostycznych (domyślnie 10, 0: do Ctrl-C); --csv-locale: CSV dla "
        "arkusza kalkulacyjnego w języku komunikatów (po polsku i niemiecku ze średnikami i "
        "przecinkiem dziesiętnym); --record: także do nagrania; --replay: próbki nagrania "
        "zamiast sterownika",
        "read N diagnostic samples (10 by default, 0: until Ctrl-C); --csv-locale: CSV for a "
        "spreadsheet in the language of the messages (in Polish and German with semicolons and "
        "decimal commas); --record: into a recording as well; --replay: the samples of a "
        "recording instead of a controller",
        "прочитать N диагностических выборок (по умолчанию 10, 0: до Ctrl-C); --csv-locale: CSV "
        "для электронной таблицы на языке сообщений (по-польски и по-немецки с точкой с запятой "
        "и десятичной запятой); --record: также в запись; --replay: выборки записи вместо "
        "контроллера",
        "leggi N campioni diagnostici (10 per difetto, 0: fino a Ctrl-C); --csv-locale: CSV per "
        "un foglio di calcolo nella lingua dei messaggi (in polacco e tedesco con punti e virgola "
        "e virgola decimale); --record: anche in una registrazione; --replay: i campioni di una "
        "registrazione invece della centralina",
        "N Diagnosemesswerte lesen (standardmäßig 10, 0: bis Strg-C); --csv-locale: CSV für eine "
        "Tabellenkalkulation in der Sprache der Meldungen (auf Polnisch und Deutsch mit "
        "Semikolons und Dezimalkomma); --record: auch in eine Aufzeichnung; --replay: die "
        "Messwerte einer Aufzeichnung statt des Steuergeräts");
    // The status and mode of a sample in words, beside their numbers in a CSV table.
    d.addTranslation("Auto", "Auto", "Авто", "Auto", "Auto");
    // Only the Italian column differs from the key here. An Italian user sees GPL wherever the
    // other languages show LPG, while the key stays LPG.
    d.addTranslation("LPG", "LPG", "LPG", "GPL", "LPG");
    d.addTranslation("Nie można odczytać nagrania", "Can't read the recording",
                     "Не удаётся прочитать запись", "Impossibile leggere la registrazione",
                     "Die Aufzeichnung kann nicht gelesen werden");
    d.addTranslation("Przerwano", "Interrupted", "Прервано", "Interrotto", "Abgebrochen");
    // The text stops where a command would follow: Check with, Prüfen mit. Whatever comes after it
    // is not part of this row and is not translated through it.
    d.addTranslation(
        "Stan sterownika jest niepewny: mógł przyjąć nowe wartości. Sprawdź poleceniem",
        "The controller's state is uncertain: it may hold the new values. Check with",
        "Состояние контроллера неизвестно: он мог принять новые значения. Проверьте "
        "командой",
        "Lo stato della centralina è incerto: potrebbe avere i nuovi valori. "
        "Verificare con",
        "Der Zustand des Steuergeräts ist unsicher: es kann die neuen Werte haben. "
        "Prüfen mit");
    d.addTranslation("Do sterownika nic nie wpisano", "Nothing was written to the controller",
                     "В контроллер ничего не записано", "Nulla è stato scritto nella centralina",
                     "In das Steuergerät wurde nichts geschrieben");
    // Lower-case fragments like this one and the missing-line row below are short pieces rather
    // than sentences. They start in lower case in every column.
    d.addTranslation("sterownik przechowuje", "the controller holds", "контроллер хранит",
                     "la centralina memorizza", "das Steuergerät speichert");
    d.addTranslation("brak wiersza", "missing line", "нет строки", "riga mancante", "Zeile fehlt");
    // Only the German column writes Strg-C; the other four keep Ctrl-C. The help and exit-status
    // rows follow the same rule.
    d.addTranslation("Ctrl-C w trakcie zmiany: zmianę dokończono",
                     "Ctrl-C during the change: the change was completed first",
                     "Ctrl-C во время изменения: изменение завершено",
                     "Ctrl-C durante la modifica: la modifica è stata completata",
                     "Strg-C während der Änderung: die Änderung wurde zu Ende geführt");
    // This joined text is a separate row. A caller passing the whole key finds this row; a caller
    // passing only the first word finds the Interrupted row above instead.
    d.addTranslation("Przerwano; do sterownika nic nie wpisano",
                     "Interrupted; nothing was written to the controller",
                     "Прервано; в контроллер ничего не записано",
                     "Interrotto; nulla è stato scritto nella centralina",
                     "Abgebrochen; in das Steuergerät wurde nichts geschrieben");
    d.addTranslation("Nie można zapisać wyniku", "Can't write the output",
                     "Не удалось записать вывод", "Impossibile scrivere l'uscita",
                     "Die Ausgabe kann nicht geschrieben werden");

    // What a write did, step by step, and the values it takes.
    d.addTranslation("Wpisano ustawienia; zapis tabeli poprawek nie powiódł się",
                     "Settings written; the setup times write failed",
                     "Установки записаны; запись таблицы поправок не удалась",
                     "Impostazioni scritte; la scrittura della tabella delle correzioni non è "
                     "riuscita",
                     "Einstellungen geschrieben; das Schreiben der Korrekturtabelle ist "
                     "fehlgeschlagen");
    // The write-step rows split by what succeeded before a failure: settings only, settings and
    // setup times, or setup times only. Each combination is its own key, so a new step combination
    // needs a new row.
    d.addTranslation("Wpisano ustawienia i tabelę poprawek; reset sterownika nie powiódł się",
                     "Settings and setup times written; the reset failed",
                     "Установки и таблица поправок записаны; сброс контроллера не удался",
                     "Impostazioni e tabella delle correzioni scritte; il reset non è riuscito",
                     "Einstellungen und Korrekturtabelle geschrieben; das Zurücksetzen ist "
                     "fehlgeschlagen");
    d.addTranslation("Wpisano ustawienia; reset sterownika nie powiódł się",
                     "Settings written; the reset failed",
                     "Установки записаны; сброс контроллера не удался",
                     "Impostazioni scritte; il reset non è riuscito",
                     "Einstellungen geschrieben; das Zurücksetzen ist fehlgeschlagen");
    d.addTranslation("Wpisano tabelę poprawek; reset sterownika nie powiódł się",
                     "Setup times written; the reset failed",
                     "Таблица поправок записана; сброс контроллера не удался",
                     "Tabella delle correzioni scritta; il reset non è riuscito",
                     "Korrekturtabelle geschrieben; das Zurücksetzen ist fehlgeschlagen");
    // A fragment in lower case, like the other pieces meant to sit beside a value rather than
    // stand alone.
    d.addTranslation("zmienione także przez ten zapis", "also changed by this write",
                     "также изменено этой записью", "modificato anche da questa scrittura",
                     "durch dieses Schreiben ebenfalls geändert");
    d.addTranslation("Wartość spoza listy", "Not one of the list's values", "Значение не из списка",
                     "Valore non presente nell'elenco", "Kein Wert der Liste");
    // This matches the mounting-service-name row above in its pattern. Both say a value can change
    // only after the mounting data were cleared.
    d.addTranslation("Datę montażu można zmienić tylko po skasowaniu danych montażowych",
                     "The mounting date can be changed only after the mounting data were cleared",
                     "Дату монтажа можно изменить только после удаления данных монтажа",
                     "La data di montaggio si può cambiare solo dopo aver cancellato i dati di "
                     "montaggio",
                     "Das Einbaudatum kann erst nach dem Löschen der Einbaudaten geändert werden");
    d.addTranslation("Kod dostępu", "Access code", "Код доступа", "Codice di accesso",
                     "Zugangscode");
    d.addTranslation("Pusta nazwa pliku", "Empty file name", "Пустое имя файла",
                     "Nome del file vuoto", "Leerer Dateiname");
    // The program's own name and the doctor command appear literally in every column. Renaming
    // either means editing all five strings.
    d.addTranslation("Przyczynę i radę podaje: orven-cli doctor",
                     "For the cause and the fix run: orven-cli doctor",
                     "Причину и совет покажет: orven-cli doctor",
                     "Per la causa e il rimedio eseguire: orven-cli doctor",
                     "Ursache und Abhilfe zeigt: orven-cli doctor");
    d.addTranslation("Nie udało się wpisać danych montażowych do sterownika",
                     "Can't write the mounting data to the controller",
                     "Не удалось записать данные монтажа в контроллер",
                     "Impossibile scrivere i dati di montaggio nella centralina",
                     "Die Einbaudaten können nicht in das Steuergerät geschrieben werden");
    // Short labels with no sentence around them. They form two pairs: controller against file, and
    // before against now.
    d.addTranslation("W sterowniku", "In the controller", "В контроллере", "Nella centralina",
                     "Im Steuergerät");
    d.addTranslation("W pliku", "In the file", "В файле", "Nel file", "In der Datei");
    d.addTranslation("Było", "Before", "Было", "Prima", "Vorher");
    d.addTranslation("Jest", "Now", "Стало", "Ora", "Jetzt");

    // Usage text.
    d.addTranslation("Użycie", "Usage", "Использование", "Uso", "Verwendung");
    d.addTranslation("Opcje globalne (przed poleceniem)", "Global options (before the command)",
                     "Глобальные параметры (перед командой)", "Opzioni globali (prima del comando)",
                     "Globale Optionen (vor dem Befehl)");
    d.addTranslation("Polecenia", "Commands", "Команды", "Comandi", "Befehle");
    // The port rows describe the values given to the --port and --com options, but the option
    // names themselves are not part of these texts.
    d.addTranslation("port szeregowy o tej ścieżce, bez przeszukiwania portów",
                     "the serial device at this path, no port search",
                     "последовательный порт по этому пути, без поиска портов",
                     "la porta seriale a questo percorso, senza ricerca delle porte",
                     "die serielle Schnittstelle unter diesem Pfad, ohne Portsuche");
    // N stays the letter N in every column, because it stands for the number the user supplies.
    d.addTranslation("port o numerze N, bez przeszukiwania portów",
                     "the port numbered N, no port search", "порт с номером N, без поиска портов",
                     "la porta numero N, senza ricerca delle porte",
                     "der Port mit der Nummer N, ohne Portsuche");
    d.addTranslation("tryb demonstracyjny: symulowany sterownik, bez portu",
                     "demonstration mode: a simulated controller, no port",
                     "демонстрационный режим: имитация контроллера, без порта",
                     "modalità dimostrativa: centralina simulata, nessuna porta",
                     "Demonstrationsmodus: simuliertes Steuergerät, kein Port");
    d.addTranslation("język komunikatów (domyślnie z ustawień regionalnych)",
                     "language of the messages (default from the locale)",
                     "язык сообщений (по умолчанию из региональных настроек)",
                     "lingua dei messaggi (predefinita dalle impostazioni locali)",
                     "Sprache der Meldungen (Vorgabe aus dem Gebietsschema)");
    d.addTranslation("wersja programu i jego licencja", "the program's version and its licence",
                     "версия программы и её лицензия", "versione del programma e sua licenza",
                     "Version des Programms und seine Lizenz");
    d.addTranslation("wynik jako jeden dokument JSON", "the result as one JSON document",
                     "результат в виде одного документа JSON",
                     "il risultato come un documento JSON", "das Ergebnis als ein JSON-Dokument");
    // Ports 1 to 7 are written out in every column, with Russian writing the range as 1-7. A
    // change to the searched range needs all five strings changed.
    d.addTranslation("Bez --port, --com i --demo: zapamiętany port, potem porty 1 do 7.",
                     "Without --port, --com or --demo: the remembered port, then ports 1 to 7.",
                     "Без --port, --com и --demo: запомненный порт, затем порты 1-7.",
                     "Senza --port, --com o --demo: la porta memorizzata, poi le porte da 1 a 7.",
                     "Ohne --port, --com oder --demo: der gemerkte Port, dann die Ports 1 bis 7.");
    d.addTranslation("znajdź sterownik i pokaż jego port", "find the controller and show its port",
                     "найти контроллер и показать его порт",
                     "trova la centralina e mostra la sua porta",
                     "das Steuergerät suchen und seinen Port zeigen");
    // --field stays literal in each column, while the list of shown data is translated item by
    // item.
    d.addTranslation(
        "identyfikacja, flagi, liczniki czasu pracy, dane montażowe; --field: sama wartość klucza",
        "identity, flags, working-time counters, mounting data; --field: that key's value only",
        "идентификация, флаги, счётчики времени работы, данные монтажа; --field: только значение "
        "ключа",
        "identità, flag, contatori del tempo di lavoro, dati di montaggio; --field: solo il valore "
        "della chiave",
        "Kennung, Merkmale, Betriebszeitzähler, Einbaudaten; --field: nur der Wert des Schlüssels");
    // The English column speaks of stderr, while the other columns say terminal. Both describe the
    // same option.
    d.addTranslation("komunikaty postępu także poza terminalem",
                     "progress messages also when stderr is not a terminal",
                     "сообщения о ходе работы и вне терминала",
                     "messaggi di avanzamento anche fuori dal terminale",
                     "Fortschrittsmeldungen auch außerhalb eines Terminals");
    // English calls this table setup times, while the other columns call it a correction table.
    // The write-step rows above use the same pair of terms, so new rows should keep them
    // consistent.
    d.addTranslation("ustawienia i tabela poprawek", "settings and setup times",
                     "установки и таблица поправок", "impostazioni e tabella delle correzioni",
                     "Einstellungen und Korrekturtabelle");
    d.addTranslation("zmień ustawienia (klucze pliku ustawień)",
                     "change settings (keys of the settings file)",
                     "изменить установки (ключи файла установок)",
                     "modifica le impostazioni (chiavi del file delle impostazioni)",
                     "Einstellungen ändern (Schlüssel der Einstellungsdatei)");
    d.addTranslation("zapisz ustawienia do pliku", "save the settings to a file",
                     "сохранить установки в файл", "salva le impostazioni in un file",
                     "die Einstellungen in einer Datei speichern");
    d.addTranslation("wpisz ustawienia z pliku do sterownika",
                     "write the settings of a file to the controller",
                     "записать установки из файла в контроллер",
                     "scrivi nella centralina le impostazioni di un file",
                     "die Einstellungen einer Datei in das Steuergerät schreiben");
    d.addTranslation("przywróć ustawienia fabryczne", "restore the factory settings",
                     "восстановить заводские установки", "ripristina le impostazioni di fabbrica",
                     "die Werkseinstellungen wiederherstellen");
    d.addTranslation("przełącz tryb pracy", "switch the fuel mode", "переключить режим работы",
                     "cambia la modalità di alimentazione", "die Betriebsart umschalten");
    // --clear is both the option name and the verb's subject in every column, so it stays
    // untranslated.
    d.addTranslation("odczytaj pamięć błędów; --clear kasuje ją",
                     "read the error memory; --clear clears it",
                     "прочитать память ошибок; --clear очищает её",
                     "leggi la memoria errori; --clear la cancella",
                     "den Fehlerspeicher lesen; --clear löscht ihn");
    d.addTranslation("odczytaj albo ustaw maskę wtryskiwaczy LPG",
                     "read or set the LPG injector mask",
                     "прочитать или установить маску форсунок LPG",
                     "leggi o imposta la maschera degli iniettori GPL",
                     "die LPG-Injektormaske lesen oder setzen");
    d.addTranslation("odczytaj albo wpisz progi czujnika poziomu LPG",
                     "read or write the LPG level sensor thresholds",
                     "прочитать или записать пороги датчика уровня LPG",
                     "leggi o scrivi le soglie del sensore di livello GPL",
                     "die Schwellen des LPG-Füllstandsgebers lesen oder schreiben");
    d.addTranslation("dane montażowe: odczyt, zmiana albo skasowanie",
                     "mounting data: read, change or clear",
                     "данные монтажа: чтение, изменение или удаление",
                     "dati di montaggio: lettura, modifica o cancellazione",
                     "Einbaudaten: lesen, ändern oder löschen");
    // A single row covers the whole report description, including the rule that fields left out
    // are taken from the last report of this controller.
    d.addTranslation(
        "raport montażu do przekazania klientowi; pola niepodane: z ostatniego raportu tego "
        "sterownika",
        "the installation report to hand over; fields not given: from this controller's last "
        "report",
        "отчёт о монтаже для передачи клиенту; неуказанные поля: из последнего отчёта этого "
        "контроллера",
        "rapporto di installazione da consegnare al cliente; campi non indicati: dall'ultimo "
        "rapporto di questa centralina",
        "Einbaubericht zur Übergabe an den Kunden; nicht angegebene Felder: aus dem letzten "
        "Bericht dieses Steuergeräts");
    d.addTranslation("Klucze i zakresy", "Keys and ranges", "Ключи и диапазоны",
                     "Chiavi e intervalli", "Schlüssel und Bereiche");
    // All five columns carry the same five status numbers: 0, 1, 2, 3 and 130. A change to any
    // status must be made in every column.
    d.addTranslation(
        "Kody wyjścia: 0 wykonano, 1 operacja nie powiodła się, 2 błąd użycia, "
        "3 nie znaleziono sterownika, 130 przerwano (Ctrl-C).",
        "Exit status: 0 done, 1 an operation failed, 2 usage error, 3 no controller "
        "found, 130 interrupted (Ctrl-C).",
        "Коды завершения: 0 выполнено, 1 операция не удалась, 2 ошибка использования, "
        "3 контроллер не найден, 130 прервано (Ctrl-C).",
        "Codici di uscita: 0 eseguito, 1 operazione fallita, 2 errore d'uso, "
        "3 centralina non trovata, 130 interrotto (Ctrl-C).",
        "Exit-Status: 0 erledigt, 1 Vorgang fehlgeschlagen, 2 Bedienfehler, "
        "3 kein Steuergerät gefunden, 130 abgebrochen (Strg-C).");
    // Snapshots, differences and the port doctor.
    d.addTranslation("dlaczego sterownik nie odpowiada: przyczyna i rada dla każdego portu",
                     "why no controller answers: the cause and the fix for each port",
                     "почему контроллер не отвечает: причина и совет для каждого порта",
                     "perché la centralina non risponde: causa e rimedio per ogni porta",
                     "warum kein Steuergerät antwortet: Ursache und Abhilfe je Port");
    // --yes is kept literal in each column, like the other option names.
    d.addTranslation("pokaż różnice i wpisz ustawienia z pliku do sterownika; --yes nie pyta",
                     "show the differences and write the settings of a file to the controller; "
                     "--yes does not ask",
                     "показать различия и записать установки из файла в контроллер; --yes без "
                     "вопроса",
                     "mostra le differenze e scrivi nella centralina le impostazioni di un file; "
                     "--yes non chiede",
                     "Unterschiede zeigen und die Einstellungen einer Datei in das Steuergerät "
                     "schreiben; --yes fragt nicht");
    // The exit-status values in parentheses, 0 and 1, are repeated in every column. Editing them
    // means editing all five strings.
    d.addTranslation("różnice między plikiem a sterownikiem (kod wyjścia 0: brak, 1: są)",
                     "differences between a file and the controller (exit status 0: none, 1: some)",
                     "различия между файлом и контроллером (код выхода 0: нет, 1: есть)",
                     "differenze tra un file e la centralina (codice di uscita 0: nessuna, 1: "
                     "presenti)",
                     "Unterschiede zwischen Datei und Steuergerät (Exit-Status 0: keine, 1: "
                     "vorhanden)");
    // --restore and ID stay literal in all columns; only the surrounding explanation is
    // translated.
    d.addTranslation(
        "kopie sprzed zapisów do sterownika; --restore ID przywraca kopię o tym identyfikatorze",
        "copies taken before writes to the controller; --restore ID restores the copy with this "
        "identifier",
        "копии перед записью в контроллер; --restore ID восстанавливает копию с этим "
        "идентификатором",
        "copie prese prima delle scritture nella centralina; --restore ID ripristina la copia "
        "con questo identificatore",
        "Kopien vor Schreibvorgängen ins Steuergerät; --restore ID stellt die Kopie mit dieser "
        "Kennung wieder her");
}

}  // namespace

// The table lives in a function-local static initialised by an immediately called lambda. It is
// filled on the first call only, and C++ runs that initialisation once even if several threads
// make the first call together. Every later call returns a reference to the same object. If
// filling throws, the static stays uninitialised and the next call tries again.
const CMessageDictionary& cliDictionary() {
    static const CMessageDictionary dictionary = [] {
        // Filling happens on a non-const local, and the result then initialises the const static.
        // This lets addTranslation modify the table during construction while callers only ever
        // see it as const.
        CMessageDictionary filled;
        fillCliDictionary(filled);
        return filled;
    }();
    return dictionary;
}

// Returns the text for a Polish key in the current language, preferring the program's dictionary
// over the tables of this file.
std::string cliTranslate(std::string_view pl) {
    // Read once, so the range check and both lookups below use the same language value.
    const int language = getLanguage();
    // The program's dictionary goes first. Its result is also the fallback returned on every path
    // below.
    std::string text = translate(pl);
    // Three cases end here: a language at or below LANG_PL, a language at or past LANGUAGE_COUNT,
    // and a text that translate changed. Only a language strictly between the two constants, with
    // an unchanged text, reaches the CLI tables. For example, if translate leaves Nieznane
    // polecenie as it is and the language is English, the lookup below gives Unknown command. If
    // translate had already returned its own text, that text is kept.
    if (language <= LANG_PL || language >= LANGUAGE_COUNT || text != pl) {
        return text;
    }
    // Any exception from building or searching either table is caught here. The untranslated text
    // is returned instead, so a lookup failure never propagates to the caller.
    try {
        // find yields a pointer to the stored string, or null when nothing is stored for this key
        // and language. The pointer is used only to copy the string out below.
        const std::string* own = cliDictionary().find(pl, language);
        // The calibration commands bring their own texts.
        if (!own) {
            // Searched second, so a key present in both tables takes its text from the CLI table.
            own = calibrationDictionary().find(pl, language);
        }
        // At this point text equals the key, because the unchanged case is the only one that gets
        // here. A key unknown to both tables is therefore returned in Polish.
        return own ? *own : text;
    } catch (...) {
        // Same result as a missing key: the Polish key, exactly as translate returned it.
        return text;
    }
}
