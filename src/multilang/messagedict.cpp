/*
 * Fills a CMessageDictionary with the program's fixed translation table. Each addTranslation call
 * hands over one Polish source text as the key, followed by its English, Russian, Italian and
 * German texts. The texts are in a dictionary only after fillMessageDictionary has run on it.
 * messageDictionaryRowCount reports a separate fixed number that is not computed from these calls.
 */
#include "multilang/translate.h"

namespace {
// Returned as is by messageDictionaryRowCount. Nothing compares it with the addTranslation calls
// below, so adding, removing or repeating a row leaves it unchanged until this value is edited by
// hand.
constexpr int ROW_COUNT = 156;
}

// The rows in their fixed order: (Polish key, English, Russian, Italian, German). Some rows
// repeat an earlier key; the first row of a key wins and the later ones change nothing.
void fillMessageDictionary(CMessageDictionary& d) {
    // All five arguments are string literals and only their position tells the languages apart.
    // Swapping two of them compiles without complaint and shows one language's text under another
    // language's setting.
    d.addTranslation("Koniec", "End", "Конец", "Fine", "Ende");
    // The Polish key is the only link between the text a caller passes and these translations. Any
    // edit to a key has to be made in the same way wherever that text is passed in.
    d.addTranslation("Ustal stabilne obroty", "Set stable RPM", "Установите стабильные обороты",
                     "Stabilizzare il regime del motore", "Stabile Drehzahl einstellen");
    // This key carries the "Błąd - " prefix. The same message without the prefix appears further
    // down as a different key with its own row, so both wordings can be looked up.
    d.addTranslation("Błąd - Nie powiodło się wczytanie ustawień z urządzenia!",
                     "Error - Can't read settings from device!",
                     "Ошибка - Не удалось считать установки из устройства!",
                     "Errore - Impossibile leggere le impostazioni dal dispositivo!",
                     "Fehler - Die Einstellungen können nicht aus dem Gerät eingelesen werden!");
    d.addTranslation("Błąd - Nie powiodło się wpisanie ustawień do urządzenia!",
                     "Error - Can't write settings to device!",
                     "Ошибка - Не удалось записать установки в устройство!",
                     "Errore - Impossibile scrivere le impostazioni nel dispositivo!",
                     "Fehler - Die Einstellungen können nicht im Gerät gespeichert werden!");
    // Failed switch to petrol, in this wording. The later key "Nie powiodło się przełączenie na
    // benzynę!" words the same failure differently and is a separate entry with its own texts.
    d.addTranslation("Błąd - Nie można przełączyć na benzynę!", "Error - Can't switch to gasoline",
                     "Ошибка - Невозможно переключиться на бензин!",
                     "Errore - Impossibile passare a benzina!",
                     "Fehler - Umschalten auf Benzin nicht möglich!");
    d.addTranslation("Błąd - Nie można pobrać czasu wtr. benzynowego!",
                     "Error - Can't read gasoline injection time",
                     "Ошибка - Невозможно получить время впрыска бензина!",
                     "Errore - Impossibile leggere il tempo di iniezione benzina!",
                     "Fehler - Die Benzineinspritzzeit kann nicht gelesen werden!");
    d.addTranslation("Błąd - Nie można przełączyć na LPG!", "Error - Can't switch to LPG",
                     "Ошибка - Невозможно переключиться на LPG!",
                     "Errore - Impossibile passare a GPL!",
                     "Fehler - Umschalten auf LPG nicht möglich!");
    // Paired with the 1 ms to 3 ms range text in the next row. Each sentence is its own key, so
    // the two are translated separately.
    d.addTranslation("Wyliczono zbyt małą poprawkę.", "Calculated correction too small.",
                     "Рассчитанная поправка слишком мала.",
                     "La correzione calcolata è troppo piccola.",
                     "Die errechnete Korrektur ist zu klein.");
    // The 1 ms to 3 ms bounds are written inside the key and inside every column. Changing the
    // range means editing all five strings here, and in the repeated row below, together.
    d.addTranslation("Poprawki powinny być z zakresu od 1ms do 3ms.",
                     "Correction should be from 1ms to 3ms range.",
                     "Поправки должны находиться в диапазоне от 1ms до 3ms.",
                     "Le correzioni devono essere comprese tra 1ms e 3ms.",
                     "Die Korrekturen sollten im Bereich von 1ms bis 3ms liegen.");
    // Heading for the two advice fragments that follow. Those keys start with a dash, and the
    // first one ends with a space; that spacing is part of the key text as written.
    d.addTranslation(
        "Aby poprawnie ustawić sterownik spróbuj wykonać nastepujące czynności:",
        "To set up the device correctly, try the following:",
        "Чтобы правильно настроить контроллер, попробуйте выполнить следующие действия:",
        "Per impostare correttamente la centralina provare a eseguire le seguenti operazioni:",
        "Um die Steuereinheit richtig einzustellen, versuchen Sie Folgendes:");
    // Fragment whose key ends in the word for "or" and a trailing space. The spacing of the
    // columns differs from the key's: some start with "- " and the German one starts with a space.
    d.addTranslation("-zmienić wtryskiwacze na mniejsze lub ", "-decrease LPG injectors size or ",
                     "- заменить инжекторы на большие или",
                     "- sostituire gli iniettori con altri più piccoli o",
                     " - Einspritzdüsen mit Kleineren ersetzen oder");
    // Second advice fragment. It has no trailing space in the key, so a lookup has to pass exactly
    // this text, without padding.
    d.addTranslation("-obniżyć ciśnienie reduktora", "-decrease reducer pressure",
                     "- понизить давление редуктора", "- ridurre la pressione del riduttore",
                     " - den Verdampferdruck senken");
    // Opening fragment of a correction message. It ends with a colon and a space; the next row is
    // a closing fragment that starts with a space before the unit. No key contains the correction
    // value itself.
    d.addTranslation("Wyliczona poprawka: ", "Calculated correction: ", "Рассчитанная поправка: ",
                     "La correzione calcolata,", "Errechnete Korrektur:");
    // Closing fragment. The leading space and "ms" are part of the key, so the unit travels with
    // the text in each language rather than with the number.
    d.addTranslation(" ms jest za duża.", " ms too big.", " ms слишком большая.",
                     " ms, è troppo grande.", " ms ist zu groß.");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Poprawki powinny być z zakresu od 1ms do 3ms.",
                     "Correction should be from 1ms to 3ms range.",
                     "Поправки должны находиться в диапазоне от 1ms до 3ms.",
                     "Le correzioni devono essere comprese tra 1ms e 3ms.",
                     "Die Korrekturen sollten im Bereich von 1ms bis 3ms liegen.");
    // Advice for the case where the injectors are too small. It is worded differently from the two
    // "Zalecana jest zmiana" rows further down, so it is a separate key.
    d.addTranslation("Należy zmienić wtryskiwacze na większe.",
                     "LPG injectors should be replaced with bigger ones.",
                     "Следует заменить инжекторы на большие.",
                     "Sostituire gli iniettori con altri più grandi.",
                     "Die Einspritzdüsen müssen durch größere ersetzt werden.");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Wyliczona poprawka: ", "Calculated correction: ", "Рассчитанная поправка: ",
                     "La correzione calcolata,", "Errechnete Korrektur:");
    // Closing fragment that pairs with the "Wyliczona poprawka: " opening. It starts with a space
    // and restates the 1 ms to 3 ms range in each language, so a range change must reach this row
    // too.
    d.addTranslation(" nie mieści się w zalecanym zakresie od 1ms do 3ms.",
                     " is out of recommended range 1ms to 3ms.",
                     " не находится в рекомендуемом диапазоне от 1ms до 3ms",
                     " è fuori dai valori consigliati da 1ms a 3ms.",
                     " liegt außerhalb vom empfohlenen Bereich von 1ms bis 3ms.");
    // The smaller and bigger recommendations differ only in the last word of the key, so each
    // needs its own row to be found.
    d.addTranslation("Zalecana jest zmiana wtryskiwaczy na mniejsze.",
                     "Replacing the LPG injectors with smaller ones is recommended.",
                     "Рекомендуется заменить инжекторы на меньшие.",
                     "Si consiglia di sostituire gli iniettori con altri più piccoli.",
                     "Es wird empfohlen, die Einspritzdüsen durch kleinere zu ersetzen.");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Wyliczona poprawka: ", "Calculated correction: ", "Рассчитанная поправка: ",
                     "La correzione calcolata,", "Errechnete Korrektur:");
    // Repeats an earlier key; has no effect.
    d.addTranslation(" nie mieści się w zalecanym zakresie od 1ms do 3ms.",
                     " is out of recommended range 1ms to 3ms.",
                     " не находится в рекомендуемом диапазоне от 1ms до 3ms",
                     " è fuori dai valori consigliati da 1ms a 3ms.",
                     " liegt außerhalb vom empfohlenen Bereich von 1ms bis 3ms.");
    // Counterpart of the smaller-injector recommendation. The number of rows before it depends on
    // repeated keys, which is one reason ROW_COUNT cannot be read off the position of the last
    // row.
    d.addTranslation("Zalecana jest zmiana wtryskiwaczy na większe.",
                     "Replacing the LPG injectors with bigger ones is recommended.",
                     "Рекомендуется заменить инжекторы на большие.",
                     "Si consiglia di sostituire gli iniettori con altri più grandi.",
                     "Es wird empfohlen, die Einspritzdüsen durch größere zu ersetzen.");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Błąd - Nie powiodło się wpisanie ustawień do urządzenia!",
                     "Error - Can't write settings to device!",
                     "Ошибка - Не удалось записать установки в устройство!",
                     "Errore - Impossibile scrivere le impostazioni nel dispositivo!",
                     "Fehler - Die Einstellungen können nicht im Gerät gespeichert werden!");
    // Message shown when the autocalibration throws away its averaged values. The key ends without
    // a full stop, while the English column has one.
    d.addTranslation(
        "Błąd procedury autoustawiania. Wszystkie wartości średnie zostały odrzucone",
        "Autocalibration procedure error. All meaning values are discarded.",
        "Ошибка процедуры самокалибровки. Все средние значения отброшены",
        "Errore della procedura di autocalibrazione. Tutti i valori medi sono stati scartati",
        "Fehler der Autokalibrierung. Alle Mittelwerte wurden verworfen");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Błąd - Nie powiodło się wpisanie ustawień do urządzenia!",
                     "Error - Can't write settings to device!",
                     "Ошибка - Не удалось записать установки в устройство!",
                     "Errore - Impossibile scrivere le impostazioni nel dispositivo!",
                     "Fehler - Die Einstellungen können nicht im Gerät gespeichert werden!");
    // Shorter, general autocalibration error. It is a different key from the longer one above, so
    // each wording has its own translations.
    d.addTranslation("Błąd wykonania procedury autoustawiania", "Autosetup procedure error",
                     "Ошибка выполнения процедуры самокалибровки",
                     "Errore durante l'esecuzione dell'autocalibrazione",
                     "Fehler bei der Ausführung der Autokalibrierung");
    // Progress text for connecting to the LPG controller. A similar key without "LPG" appears
    // later as a separate row with its own English wording.
    d.addTranslation("Łączenie ze sterownikiem LPG...", "Connecting to LPG device...",
                     "Соединение с контроллером LPG...", "Collegamento alla centralina GPL...",
                     "Verbindung mit der LPG-Steuereinheit...");
    // Reading and clearing the device error list are two keys. The read key also appears again
    // further down.
    d.addTranslation("Nie można wczytać błędów urządzenia", "Can't read device errors",
                     "Невозможно считать ошибки устройства",
                     "Impossibile leggere gli errori del dispositivo",
                     "Die Gerätefehler können nicht eingelesen werden");
    d.addTranslation("Nie można skasować błędów urządzenia", "Can't clear device errors",
                     "Невозможно удалить ошибки устройства",
                     "Impossibile cancellare gli errori del dispositivo",
                     "Die Gerätefehler können nicht gelöscht werden");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Nie można wczytać błędów urządzenia", "Can't read device errors",
                     "Невозможно считать ошибки устройства",
                     "Impossibile leggere gli errori del dispositivo",
                     "Die Gerätefehler können nicht eingelesen werden");
    // Same message as the "Błąd - " row near the top, but without the prefix. It is therefore a
    // different key and gets its own row.
    d.addTranslation("Nie powiodło się wczytanie ustawień z urządzenia!",
                     "Can't read settings from device!",
                     "Не удалось считать установки из устройства!",
                     "Impossibile leggere le impostazioni dal dispositivo!",
                     "Die Einstellungen können nicht aus dem Gerät eingelesen werden!");
    // Plain failure to switch to LPG. The prefixed "Błąd - Nie można przełączyć na LPG!" is a
    // different key; this key is repeated a few rows below.
    d.addTranslation("Nie powiodło się przełączenie na LPG!", "Can't switch to LPG!",
                     "Не удалось переключиться на LPG!", "Impossibile passare a GPL!",
                     "Umschalten auf LPG fehlgeschlagen!");
    // Label for petrol as a fuel. The next row is the upper-case spelling of the same word.
    d.addTranslation("Benzyna", "Gasoline", "Бензин", "Benzina", "Benzin");
    // Differs from the previous key only in letter case, and both rows give the same four texts.
    // As a result the upper-case Polish label appears in mixed case in the other languages.
    d.addTranslation("BENZYNA", "Gasoline", "Бензин", "Benzina", "Benzin");
    // Chart and gauge labels. The unit in brackets, such as "[ms]" or "[kPa]", is kept in every
    // column, so a unit change means editing all five strings.
    d.addTranslation("Czas wtrysku [ms]", "Injection time [ms]", "Время впрыска [ms]",
                     "Tempo di iniezione [ms]", "Einspritzzeit [ms]");
    d.addTranslation("Ciśnienie [kPa]", "Pressure [kPa]", "Давление [kPa]", "Pressione [kPa]",
                     "Druck [kPa]");
    d.addTranslation("Temperatura LPG [C]", "LPG temperature [C]", "Температура LPG [C]",
                     "Temperatura GPL [C]", "LPG-Temperatur [C]");
    d.addTranslation("Sonda Lambda [V]", "Lambda probe [V]", "Лямбда-зонд [V]", "Sonda lambda [V]",
                     "Lambdasonde [V]");
    // Mode-switch failures for petrol and AUTO. Together with the LPG row above, they cover the
    // three switch targets in this wording.
    d.addTranslation("Nie powiodło się przełączenie na benzynę!", "Can't switch to gasoline!",
                     "Не удалось переключиться на бензин!", "Impossibile passare a benzina!",
                     "Umschalten auf Benzin fehlgeschlagen!");
    d.addTranslation("Nie powiodło się przełączenie w tryb AUTO!", "Can't switch to AUTO mode!",
                     "Не удалось переключиться в режим AUTO!",
                     "Impossibile passare alla modalità AUTO!",
                     "Umschalten in den AUTO-Modus fehlgeschlagen!");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Nie powiodło się przełączenie na LPG!", "Can't switch to LPG!",
                     "Не удалось переключиться на LPG!", "Impossibile passare a GPL!",
                     "Umschalten auf LPG fehlgeschlagen!");
    // Setup, reset and file-read failures. Each message is a separate key with no prefix.
    d.addTranslation("Nie powiodło się ustawienie urządzenia!", "Can't set up device!",
                     "Не удалось настроить устройство!", "Impossibile configurare il dispositivo!",
                     "Das Einstellen des Geräts ist fehlgeschlagen!");
    d.addTranslation("Nie powiodło się zresetowanie urządzenia!", "Can't reset device!",
                     "Не удалось сбросить устройство!", "Impossibile resettare il dispositivo!",
                     "Das Zurücksetzen des Geräts ist fehlgeschlagen!");
    d.addTranslation("Nie można wczytać ustawień z pliku", "Can't read device settings from file",
                     "Невозможно считать установки из файла",
                     "Impossibile leggere le impostazioni dal file",
                     "Die Einstellungen können nicht aus der Datei eingelesen werden");
    // Confirmation question before writing the settings. The same key is repeated further down
    // without adding anything new.
    d.addTranslation("Czy chcesz wpisać ustawienia do urządzenia?",
                     "Do you want to write the settings to the device?",
                     "Записать установки в устройство?",
                     "Scrivere le impostazioni nel dispositivo?",
                     "Möchten Sie die Einstellungen im Gerät speichern?");
    // Confirmation question before restoring the factory settings.
    d.addTranslation("Czy chcesz przywrócić ustawienia fabryczne?",
                     "Do you want to restore the factory settings?",
                     "Восстановить заводские установки?",
                     "Ripristinare le impostazioni di fabbrica?",
                     "Möchten Sie die Werkseinstellungen wiederherstellen?");
    // First sentence of an invalid-input message. The rule about ascending or descending order is
    // its own key in the next row.
    d.addTranslation("Nieprawidłowe wartości.", "Invalid values.", "Неверные значения.",
                     "Valori non validi.", "Ungültige Werte.");
    // Order rule for entered values, kept as a separate key from the "invalid values" sentence
    // before it.
    d.addTranslation(
        "Powinny być wprowadzone w porządku rosnącym lub malejącym.",
        "They should be entered in ascending or descending order.",
        "Их следует вводить в порядке возрастания или убывания.",
        "Devono essere inseriti in ordine crescente o decrescente.",
        "Sie müssen in aufsteigender oder absteigender Reihenfolge eingegeben werden.");
    // Messages for the LPG level sensor: write settings, read the current reading, and read
    // settings. The three keys differ only in the verb and object, so each needs its own row.
    d.addTranslation(
        "Nie można wpisać ustawień czujnika poziomu gazu do urządzenia",
        "Can't write LPG level sensor settings to device",
        "Невозможно записать установки датчика уровня газа в устройство",
        "Impossibile scrivere le impostazioni del sensore di livello GPL nel dispositivo",
        "Die Einstellungen der LPG-Vorratsanzeige können nicht im Gerät gespeichert werden");
    d.addTranslation("Nie można wczytać wskazania czujnika poziomu gazu",
                     "Can't read LPG level sensor reading",
                     "Невозможно считать показание датчика уровня газа",
                     "Impossibile leggere l'indicazione del sensore di livello GPL",
                     "Die Anzeige der LPG-Vorratsanzeige kann nicht eingelesen werden");
    d.addTranslation(
        "Nie można wczytać ustawień czujnika poziomu gazu z urządzenia",
        "Can't read LPG level sensor settings from device",
        "Невозможно считать установки датчика уровня газа из устройства",
        "Impossibile leggere le impostazioni del sensore di livello GPL dal dispositivo",
        "Die Einstellungen der LPG-Vorratsanzeige können nicht aus dem Gerät eingelesen werden");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Czy chcesz wpisać ustawienia do urządzenia?",
                     "Do you want to write the settings to the device?",
                     "Записать установки в устройство?",
                     "Scrivere le impostazioni nel dispositivo?",
                     "Möchten Sie die Einstellungen im Gerät speichern?");
    // Failure to read the controller version.
    d.addTranslation("Nie powiodło się odczytanie wersji urządzenia!", "Can't read device version!",
                     "Не удалось считать версию устройства!",
                     "Impossibile leggere la versione del dispositivo!",
                     "Die Geräteversion kann nicht gelesen werden!");
    // Progress text shown while the LPG controller resets; it ends in three dots in every column.
    d.addTranslation("Resetowanie sterownika LPG...", "Resetting LPG device...",
                     "Сброс контроллера LPG...", "Reset della centralina GPL...",
                     "LPG-Steuereinheit wird zurückgesetzt...");
    // Failure to fetch the error codes, as opposed to the error list read and clear rows above.
    d.addTranslation("Nie można pobrać kodu błędów.", "Can't read error codes.",
                     "Невозможно получить коды ошибок.", "Impossibile leggere i codici di errore.",
                     "Die Fehlerkodes können nicht gelesen werden.");
    // Sensor and signal fault texts. Each fault has its own full-sentence key.
    d.addTranslation("Brak sygnału RPM", "No RPM signal", "Нет сигнала RPM", "Nessun segnale RPM",
                     "Kein RPM-Signal");
    d.addTranslation("Błąd czujnika ciśnienia", "Error reading pressure sensor",
                     "Ошибка датчика давления", "Errore del sensore di pressione",
                     "Fehler des Drucksensors");
    d.addTranslation("Błąd czujnika temperatury LPG", "Error reading LPG temperature sensor",
                     "Ошибка датчика температуры LPG", "Errore del sensore di temperatura GPL",
                     "Fehler des LPG-Temperatursensors");
    d.addTranslation("Błąd czujnika temperatury ogrzewacza LPG",
                     "Error reading heater temperature sensor",
                     "Ошибка датчика температуры нагревателя LPG",
                     "Errore del sensore di temperatura del riscaldatore GPL",
                     "Fehler des Erhitzertemperatursensors");
    // Only the English column adds advice to check the main supply fuse. The other three
    // translations give the low-voltage message on its own.
    d.addTranslation("Błąd - niskie napięcie zasilania sterownika.",
                     "Error - supply voltage too small. Check main supply fuse.",
                     "Ошибка - низкое напряжение питания контроллера.",
                     "Errore - tensione di alimentazione della centralina troppo bassa.",
                     "Fehler - zu niedrige Versorgungsspannung der Steuereinheit.");
    d.addTranslation("Błąd czujnika temperatury wewnętrznej sterownika",
                     "Error - internal temperature too high",
                     "Ошибка датчика внутренней температуры контроллера",
                     "Errore del sensore di temperatura interna della centralina",
                     "Fehler des internen Temperatursensors der Steuereinheit");
    // Group label for the sensor fault texts.
    d.addTranslation("Czujniki", "Sensors", "Датчики", "Sensori", "Sensoren");
    // Fallback text for a module code with no name of its own.
    d.addTranslation("Nieznany kod modułu", "Unknown module code", "Неизвестный код модуля",
                     "Codice modulo sconosciuto", "Unbekannter Modulkode");
    // Fragment with a space on each side of the key. Its columns keep that padding, so the text
    // can sit between other pieces of a line.
    d.addTranslation(" Moduł: ", " Module: ", " Модуль: ", " Modulo: ", " Modul: ");
    // Fragment starting with a comma. Its Russian column has no trailing space, and the Italian
    // and German columns start with a space before the comma.
    d.addTranslation(", kod błędu: ", ", error code: ", ", код ошибки:", " , codice di errore: ",
                     " , Fehlerkode: ");
    // Injector label. The same key is repeated after the per-injector rows.
    d.addTranslation("Wtryskiwacze", "Injectors", "Инжекторы", "Iniettori", "Einspritzdüsen");
    // Fragment starting with a space. It is separate from the "lub " inside the advice fragment
    // near the top.
    d.addTranslation(" lub", " or", " или", " o", " oder");
    // Read and save failures for the device settings. These keys contain "ustawień urządzenia" and
    // are distinct from the "z urządzenia" and "do urządzenia" keys.
    d.addTranslation("Nie powiodło się odczytanie ustawień urządzenia!",
                     "Can't read device settings!", "Не удалось считать установки устройства!",
                     "Impossibile leggere le impostazioni del dispositivo!",
                     "Die Geräteeinstellungen können nicht gelesen werden!");
    d.addTranslation("Nie powiodło się zapisanie ustawień urządzenia!",
                     "Can't save device settings!", "Не удалось сохранить установки устройства!",
                     "Impossibile salvare le impostazioni del dispositivo!",
                     "Die Geräteeinstellungen können nicht gespeichert werden!");
    // Progress text for reading the settings from the device.
    d.addTranslation("Wczytywanie ustawień z urządzenia...", "Reading settings from device...",
                     "Считывание установок из устройства...",
                     "Lettura delle impostazioni dal dispositivo...",
                     "Einstellungen werden aus dem Gerät eingelesen...");
    // Same text as the "Błąd - " write failure near the top, but without the prefix, so it is a
    // separate key.
    d.addTranslation("Nie powiodło się wpisanie ustawień do urządzenia!",
                     "Can't write settings to device!",
                     "Не удалось записать установки в устройство!",
                     "Impossibile scrivere le impostazioni nel dispositivo!",
                     "Die Einstellungen können nicht im Gerät gespeichert werden!");
    // File dialog button labels.
    d.addTranslation("Otwórz", "Open", "Открыть", "Apri", "Öffnen");
    d.addTranslation("Zapisz jako", "Save as", "Сохранить как", "Salva con nome",
                     "Speichern unter");
    // Differs from the previous write-failure key only by the missing "do". That makes it a
    // separate entry, and its English and German columns are worded differently.
    d.addTranslation("Nie powiodło się wpisanie ustawień urządzenia!",
                     "Can't write device settings!", "Не удалось записать установки устройства!",
                     "Impossibile scrivere le impostazioni del dispositivo!",
                     "Die Geräteeinstellungen können nicht geschrieben werden!");
    // General failure to communicate with the LPG device.
    d.addTranslation("Nie można nawiązać komunikacji z urządzeniem LPG",
                     "Can't communicate with LPG device",
                     "Невозможно установить связь с устройством LPG",
                     "Impossibile comunicare con il dispositivo GPL",
                     "Keine Kommunikation mit dem LPG-Gerät möglich");
    // All five columns hold the same text, so this label is unchanged in every language. It still
    // needs a row of its own to be found by its key.
    d.addTranslation("AEB1050", "AEB1050", "AEB1050", "AEB1050", "AEB1050");
    // Only the Russian and German columns change how the unit is written; the number is the same
    // in every column.
    d.addTranslation("90 ohm", "90 ohm", "90 Ом", "90 ohm", "90 Ohm");
    // Choice labels for the reserve sensor and "other". The key "Inny" is different from "Inne"
    // further down, although both give "Other" in English.
    d.addTranslation("Czujnik rezerwy", "Reserve", "Датчик резерва", "Sensore di riserva",
                     "Reservesensor");
    d.addTranslation("Inny", "Other", "Другой", "Altro", "Anderer");
    // EEPROM fault texts: write, read, address, structure write, structure read, structure type
    // and checksum. Each fault has its own key.
    d.addTranslation("Błąd zapisu do pamięci EEPROM", "Error writting to EEPROM",
                     "Ошибка записи в память EEPROM", "Errore di scrittura nella memoria EEPROM",
                     "Fehler beim Schreiben in den EEPROM-Speicher");
    d.addTranslation("Błąd odczytu z pamięci EEPROM", "Error reading from EEPROM",
                     "Ошибка чтения из памяти EEPROM", "Errore di lettura dalla memoria EEPROM",
                     "Fehler beim Lesen aus dem EEPROM-Speicher");
    d.addTranslation("Błąd ustawienia adresu pamięci EEPROM", "Error setting EEPROM address",
                     "Ошибка установки адреса памяти EEPROM",
                     "Errore di impostazione dell'indirizzo della memoria EEPROM",
                     "Fehler beim Setzen der EEPROM-Adresse");
    d.addTranslation("Błąd zapisu struktury do pamięci EEPROM", "Error writing struct to EEPROM",
                     "Ошибка записи структуры в память EEPROM",
                     "Errore di scrittura della struttura nella memoria EEPROM",
                     "Fehler beim Schreiben der Struktur in den EEPROM-Speicher");
    d.addTranslation("Błąd odczytu struktury z pamięci EEPROM", "Error reading struct from EEPROM",
                     "Ошибка чтения структуры из памяти EEPROM",
                     "Errore di lettura della struttura dalla memoria EEPROM",
                     "Fehler beim Lesen der Struktur aus dem EEPROM-Speicher");
    d.addTranslation("Błędny typ struktury pamięci EEPROM", "EEPROM struct invalid type",
                     "Неверный тип структуры памяти EEPROM",
                     "Tipo di struttura della memoria EEPROM non valido",
                     "Ungültiger Strukturtyp im EEPROM-Speicher");
    d.addTranslation("Błąd sumy kontrolnej w pamięci EEPROM", "Check sum error in EEPROM",
                     "Ошибка контрольной суммы в памяти EEPROM",
                     "Errore di checksum nella memoria EEPROM",
                     "Prüfsummenfehler im EEPROM-Speicher");
    // One row per LPG injector, from 1 to 8. The injector number is written inside the key, and
    // nothing here builds these keys from a number, so a message for a ninth injector would need a
    // row of its own.
    d.addTranslation(
        "Błąd wtryskiwacza LPG 1 - Przekroczenie prądu", "LPG Injector 1 error - Current overflow",
        "Ошибка инжектора LPG 1 - Превышение тока", "Errore iniettore GPL 1 - Sovracorrente",
        "Fehler LPG-Einspritzdüse 1 - Stromüberschreitung");
    d.addTranslation(
        "Błąd wtryskiwacza LPG 2 - Przekroczenie prądu", "LPG Injector 2 error - Current overflow",
        "Ошибка инжектора LPG 2 - Превышение тока", "Errore iniettore GPL 2 - Sovracorrente",
        "Fehler LPG-Einspritzdüse 2 - Stromüberschreitung");
    d.addTranslation(
        "Błąd wtryskiwacza LPG 3 - Przekroczenie prądu", "LPG Injector 3 error - Current overflow",
        "Ошибка инжектора LPG 3 - Превышение тока", "Errore iniettore GPL 3 - Sovracorrente",
        "Fehler LPG-Einspritzdüse 3 - Stromüberschreitung");
    d.addTranslation(
        "Błąd wtryskiwacza LPG 4 - Przekroczenie prądu", "LPG Injector 4 error - Current overflow",
        "Ошибка инжектора LPG 4 - Превышение тока", "Errore iniettore GPL 4 - Sovracorrente",
        "Fehler LPG-Einspritzdüse 4 - Stromüberschreitung");
    d.addTranslation(
        "Błąd wtryskiwacza LPG 5 - Przekroczenie prądu", "LPG Injector 5 error - Current overflow",
        "Ошибка инжектора LPG 5 - Превышение тока", "Errore iniettore GPL 5 - Sovracorrente",
        "Fehler LPG-Einspritzdüse 5 - Stromüberschreitung");
    d.addTranslation(
        "Błąd wtryskiwacza LPG 6 - Przekroczenie prądu", "LPG Injector 6 error - Current overflow",
        "Ошибка инжектора LPG 6 - Превышение тока", "Errore iniettore GPL 6 - Sovracorrente",
        "Fehler LPG-Einspritzdüse 6 - Stromüberschreitung");
    d.addTranslation(
        "Błąd wtryskiwacza LPG 7 - Przekroczenie prądu", "LPG Injector 7 error - Current overflow",
        "Ошибка инжектора LPG 7 - Превышение тока", "Errore iniettore GPL 7 - Sovracorrente",
        "Fehler LPG-Einspritzdüse 7 - Stromüberschreitung");
    d.addTranslation("Błąd wtryskiwacza LPG 8 - Przekroczenie prądu", "LPG Injector 8 error",
                     "Ошибка инжектора LPG 8 - Превышение тока",
                     "Errore iniettore GPL 8 - Sovracorrente",
                     "Fehler LPG-Einspritzdüse 8 - Stromüberschreitung");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Wtryskiwacze", "Injectors", "Инжекторы", "Iniettori", "Einspritzdüsen");
    // These two keys are the same Polish texts that CLangError::initMessages passes to translate.
    // Editing a key in only one of the two places makes them differ.
    d.addTranslation("Taki język nie jest obsługiwany.", "Language not supported",
                     "Этот язык не поддерживается.", "Lingua non supportata.",
                     "Die Sprache wird nicht unterstützt");
    d.addTranslation("Nie można znaleźć żądanego tekstu.", "Can't find language text.",
                     "Невозможно найти требуемый текст.", "Impossibile trovare il testo richiesto.",
                     "Kein Text kann gefunden werden.");
    // Serial port failures: opening the port, and an operation on the port.
    d.addTranslation("Nie można otworzyć portu RS.", "Can't open port Rs232",
                     "Невозможно открыть порт RS.", "Impossibile aprire la porta RS.",
                     "Die RS-Schnittstelle kann nicht geöffnet werden.");
    d.addTranslation("Nie można wykonać operacji na RS.", "Error on port Rs232",
                     "Ошибка операции на порту RS.", "Errore di operazione sulla porta RS.",
                     "Fehler bei der Operation an der RS-Schnittstelle.");
    // Question asked before saving the controller settings.
    d.addTranslation("Czy chcesz zapisać ustawienia sterownika?",
                     "Do you want to save the device settings?", "Сохранить установки контроллера?",
                     "Salvare le impostazioni della centralina?",
                     "Möchten Sie die Einstellungen der Steuereinheit speichern?");
    // Start of the tab and page titles.
    d.addTranslation("Wyświetlenie", "Display", "Показания", "Letture", "Werte");
    // Has a space on each side of the key, so it is a different key from the plain "Konfiguracja"
    // further down and gives different texts. Its Italian and German columns carry two spaces on
    // each side.
    d.addTranslation(" Konfiguracja ", " Configuration ", " Конфигурация ", "  Configurazione  ",
                     "  Konfiguration  ");
    // "Ustawienia" gives "Configuration" in English, while the plain "Konfiguracja" key further
    // down gives "Settings". Which text is shown depends on which key a caller passes, not on
    // which word is closer in meaning.
    d.addTranslation("Ustawienia", "Configuration", "Основные установки", "Impostazioni",
                     "Einstellungen");
    d.addTranslation("Autokalibracja", "Autocalibration", "Самокалибровка", "Autocalibrazione",
                     "Autokalibrierung");
    // Page titles for corrections, error codes and the LPG level sensor. Each of the three keys is
    // repeated among the later titles.
    d.addTranslation("Poprawki", "Corrections", "Поправки", "Correzioni", "Korrekturren");
    d.addTranslation("Kody błędów", "Error codes", "Коды ошибок", "Codici di errore",
                     "Fehlerkodes");
    d.addTranslation("Czujnik poziomu LPG", "LPG level sensor", "Датчик уровня LPG",
                     "Sensore di livello GPL", "LPG-Vorratsanzeige");
    // The key ends with a space. The later key "Informacje o sterowniku" gives the same four
    // texts.
    d.addTranslation("Dane sterownika ", "Device info", "Данные контроллера",
                     "Dati della centralina", "Steuereinheitsdaten");
    // Outcome texts for autocalibration: interrupted, and finished.
    d.addTranslation("Autokalibracja przerwana", "Autocalibration interrupted",
                     "Самокалибровка прервана", "Autocalibrazione interrotta",
                     "Autokalibrierung abgebrochen");
    d.addTranslation("Autokalibracja zakończona", "Autocalibration finished",
                     "Самокалибровка завершена", "Autocalibrazione terminata",
                     "Autokalibrierung beendet");
    // Status texts for missing diagnostics, a lost connection and a general error.
    d.addTranslation("Błąd - Brak diagnostyki!", "Error - No diagnostics!",
                     "Ошибка - Нет диагностики!", "Errore - Diagnostica assente!",
                     "Fehler - Keine Diagnose!");
    d.addTranslation("Błąd komunikacji", "No connection", "НЕТ СВЯЗИ", "Mancanza di collegamento",
                     "Keine Verbindung");
    d.addTranslation("BŁĄD", "ERROR", "ОШИБКА", "ERRORE", "FEHLER");
    // One row per coil-to-cylinder ratio, with the count written in the key, so a new ratio needs
    // a row of its own. The 2-cylinder and 4-cylinder rows carry extra wording in some columns.
    d.addTranslation("1 cewka na 1 cylinder", "1 coil per cylinder", "1 катушка на 1 цилиндр",
                     "1 bobina per cilindro", "1 Spule pro 1 Zylinder");
    d.addTranslation("1 cewka na 2 cylindry", "1 coil per 2 cylinders \"DIS\"",
                     "1 катушка на 2 цилиндра DIS", "1 bobina per 2 cilindri DIS",
                     "1 Spule pro 2 Zylinder \"DIS\"");
    d.addTranslation("1 cewka na 3 cylindry", "1 coil per 3 cylinders", "1 катушка на 3 цилиндра",
                     "1 bobina per 3 cilindri", "1 Spule pro 3 Zylinder");
    d.addTranslation("1 cewka na 4 cylindry", "1 coil per 4 cylinders or revolution counter",
                     "1 катушка на 4 цилиндра или тахометр", "1 bobina per 4 cilindri o contagiri",
                     "1 Spule pro 4 Zylinder oder Tourenzähler");
    d.addTranslation("1 cewka na 5 cylindrów", "1 coil per 5 cylinders", "1 катушка на 5 цилиндров",
                     "1 bobina per 5 cilindri", "1 Spule pro 5 Zylinder");
    d.addTranslation("1 cewka na 6 cylindrów", "1 coil per 6 cylinders", "1 катушка на 6 цилиндров",
                     "1 bobina per 6 cilindri", "1 Spule pro 6 Zylinder");
    d.addTranslation("1 cewka na 8 cylindrów", "1 coil per 8 cylinders", "1 катушка на 8 цилиндров",
                     "1 bobina per 8 cilindri", "1 Spule pro 8 Zylinder");
    // Form of "other" that is separate from "Inny" above; both give "Other" in English.
    d.addTranslation("Inne", "Other", "Другое", "Altro", "Andere");
    // Injection sequence mode labels: full, none and half.
    d.addTranslation("Pełna sekwencja", "Full sequence", "Полная последовательность", "Sequenziale",
                     "Vollsequenz");
    d.addTranslation("Niesekwencja", "Non sequence", "Непоследовательность", "Non sequenziale",
                     "Nichtsequenz");
    d.addTranslation("Półsekwencja", "Half sequence", "Полупоследовательность", "Semi sequenziale",
                     "Halbsequenz");
    // Device information labels: version, injector count and working time on each fuel.
    d.addTranslation("Wersja sterownika", "Device version", "Версия контроллера",
                     "Versione della centralina", "Steuereinheitsversion");
    d.addTranslation("Ilość wtryskiwaczy", "Injectors count", "Количество инжекторов",
                     "Quantità di iniettori", "Anzahl der Einspritzdüsen");
    d.addTranslation("Czas pracy - benzyna", "Work on gasoline", "Время работы на бензине",
                     "Tempo di funzionamento a benzina", "Arbeitsdauer für Benzin");
    d.addTranslation("Czas pracy - LPG", "Work on LPG", "Время работы на LPG",
                     "Tempo di funzionamento a GPL", "Arbeitsdauer für LPG");
    // Only the English column is translated in this row; the Russian, Italian and German columns
    // repeat the English text. The same key is repeated later with other texts.
    d.addTranslation("Data montażu", "Date of mount", "Date of mount", "Date of mount",
                     "Date of mount");
    // Abbreviations for hours and minutes. Every non-Polish column holds the same text, and "min"
    // is identical in all five.
    d.addTranslation("godz", "h", "h", "h", "h");
    d.addTranslation("min", "min", "min", "min", "min");
    // Labels for a lean and a rich mixture.
    d.addTranslation("Mieszanka uboga", "Mixture poor", "Обедненная смесь", "Miscela povera",
                     "armes Gemisch");
    d.addTranslation("Mieszanka bogata", "Mixture rich", "Обогащенная смесь", "Miscela ricca",
                     "reiches Gemisch");
    // Progress label and map axis labels. "Czasy wtrysków [ms]" is a plural key, separate from the
    // singular "Czas wtrysku [ms]" above, even though both give the same English text.
    d.addTranslation("Postęp", "Progress", "Ход выполнения", "Avanzamento", "Fortschritt");
    d.addTranslation("Podciśnienie [kPa]", "Pressure intake [kPa]", "Всасывающее давление [kPa]",
                     "Depressione [kPa]", "Unterdruck [kPa]");
    d.addTranslation("Czasy wtrysków [ms]", "Injection time [ms]", "Время впрыска [ms]",
                     "Tempi di iniezione [ms]", "Einspritzzeiten [ms]");
    // The English column leaves out the "for injection times" part that the other three columns
    // keep.
    d.addTranslation("Poprawki [%] dla czasów wtrysków", "Corrections [%]",
                     "Поправки [%] для времени впрыска", "Correzioni [%] per i tempi di iniezione",
                     "Korrekturen [%] für die Einspritzzeiten");
    // Injection map title, and progress text for starting communication.
    d.addTranslation("Mapa wtrysków", "Injection map", "Карта впрыска", "Mappa di iniezione",
                     "Einspritzkennfeld");
    d.addTranslation("Łączenie ze sterownikiem...", "Starting communication with device...",
                     "Соединение с контроллером...", "Collegamento alla centralina...",
                     "Verbindung mit der Steuereinheit...");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Wyświetlenie", "Display", "Показания", "Letture", "Werte");
    // Plain key with no padding; it gives "Settings" rather than the "Configuration" of the padded
    // key.
    d.addTranslation("Konfiguracja", "Settings", "Установки", "Impostazioni", "Einstellungen");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Autokalibracja", "Autocalibration", "Самокалибровка", "Autocalibrazione",
                     "Autokalibrierung");
    // Title of the on-road autocalibration. Its texts are worded differently from the Polish key,
    // and this row decides what the page shows.
    d.addTranslation("Autokalibracja w czasie jazdy", "Create map", "Быстрая запись карты",
                     "Mappatura", "Kartierung");
    // A different key from "Poprawki", but it gives the same four texts, so both titles look the
    // same outside Polish.
    d.addTranslation("Ręczna modyfikacja mieszanki", "Corrections", "Поправки", "Correzioni",
                     "Korrekturren");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Kody błędów", "Error codes", "Коды ошибок", "Codici di errore",
                     "Fehlerkodes");
    // Repeats an earlier key; has no effect.
    d.addTranslation("Czujnik poziomu LPG", "LPG level sensor", "Датчик уровня LPG",
                     "Sensore di livello GPL", "LPG-Vorratsanzeige");
    // Gives the same texts as the earlier "Dane sterownika " key.
    d.addTranslation("Informacje o sterowniku", "Device info", "Данные контроллера",
                     "Dati della centralina", "Steuereinheitsdaten");
    // Here and in several rows below, the Russian, Italian and German columns repeat the English
    // text, so those three language settings show English for these labels.
    d.addTranslation("Narzędzia serwisowe", "Service tools", "Service tools", "Service tools",
                     "Service tools");
    // Production date label, translated in every column.
    d.addTranslation("Data produkcji", "Date of production", "Дата производства",
                     "Data di produzione", "Herstellungsdatum");
    // Repeats an earlier key with other texts; has no effect.
    d.addTranslation("Data montażu", "Set-up date", "Set-up date", "Set-up date", "Set-up date");
    // Labels for the installer name, injector size and engine capacity; all four non-Polish
    // columns hold the English text.
    d.addTranslation("Nazwa zakładu montującego", "Mounting service name", "Mounting service name",
                     "Mounting service name", "Mounting service name");
    d.addTranslation("Rozmiar wtryskiwaczy LPG [mm]", "LPG injectors size [mm]",
                     "LPG injectors size [mm]", "LPG injectors size [mm]",
                     "LPG injectors size [mm]");
    d.addTranslation("Pojemność silnika [cm3]", "Engine capacity [cm3]", "Engine capacity [cm3]",
                     "Engine capacity [cm3]", "Engine capacity [cm3]");
    // Progress text for the switch to petrol, translated in every column.
    d.addTranslation("Przełączenie na benzynę...", "Switching to gasoline...",
                     "Переключение на бензин...", "Passaggio a benzina...",
                     "Umschalten auf Benzin...");
    // Last two rows of the table; all four of their non-Polish columns hold the same English word.
    d.addTranslation("Normalna", "Normal", "Normal", "Normal", "Normal");
    d.addTranslation("Rozszerzona", "Extended", "Extended", "Extended", "Extended");
}

// Returns ROW_COUNT without touching any dictionary, so it can be called whether or not
// fillMessageDictionary has run. Its value stays the same when rows are added or removed above.
int messageDictionaryRowCount() {
    return ROW_COUNT;
}
