/*
 * Adds to a message dictionary the shared messages of the program, each a Polish key with English,
 * Russian, Italian and German texts. It covers playback, reading and writing settings, protocol
 * and temperature errors, words about group, owner and mode, and the checks of the mounting data.
 * Once these rows are in, it hands the same dictionary to the history, report and mounting fill
 * functions, so one call fills all four groups.
 */
#include "multilang/translate.h"

// Rows: (Polish key, English, Russian, Italian, German).
void fillMessageSupplement(CMessageDictionary& d) {
    d.addTranslation("Odtwarzanie nagrania: do sterownika nic nie jest wysyłane.",
                     "Playing a recording: nothing is sent to a controller.",
                     "Воспроизведение записи: в контроллер ничего не отправляется.",
                     "Riproduzione di una registrazione: alla centralina non viene inviato nulla.",
                     "Wiedergabe einer Aufzeichnung: an das Steuergerät wird nichts gesendet.");
    // The reading messages come in pairs. The device has a progress text here and a failure text
    // at 14. The file has its progress text at 18 and a write failure at 21.
    d.addTranslation("Wczytywanie ustawień z urządzenia", "Reading settings from device",
                     "Чтение установок из устройства", "Lettura delle impostazioni dal dispositivo",
                     "Einstellungen werden aus dem Gerät gelesen");
    d.addTranslation("Nie powiodło się wczytanie ustawień urządzenia!",
                     "Can't read device settings!", "Не удалось считать установки устройства!",
                     "Impossibile leggere le impostazioni del dispositivo!",
                     "Die Geräteeinstellungen konnten nicht gelesen werden!");
    d.addTranslation("Wczytywanie ustawień z pliku", "Reading settings from file",
                     "Чтение установок из файла", "Lettura delle impostazioni dal file",
                     "Einstellungen werden aus der Datei gelesen");
    d.addTranslation("Nie można wpisać ustawień do pliku z danymi samochodu",
                     "Can't write the settings to the car data file",
                     "Не удалось записать установки в файл данных автомобиля",
                     "Impossibile scrivere le impostazioni nel file dei dati dell'auto",
                     "Die Einstellungen können nicht in die Fahrzeugdatei geschrieben werden");
    // This is the one row keyed by English rather than Polish. Between the pipes sit a description
    // and a file pattern. Only the description is translated; '*.ssf' and the trailing pipe stay
    // the same in every column, because the pattern is what picks the files.
    d.addTranslation("Settings file (*.ssf)|*.ssf|", "Settings file (*.ssf)|*.ssf|",
                     "Файл установок (*.ssf)|*.ssf|", "File delle impostazioni (*.ssf)|*.ssf|",
                     "Einstellungsdatei (*.ssf)|*.ssf|");
    d.addTranslation("Menu główne", "Main menu", "Главное меню", "Menu principale", "Hauptmenü");
    d.addTranslation("Błąd krytyczny.", "Critical error.", "Критическая ошибка.", "Errore critico.",
                     "Kritischer Fehler.");
    // The four error prefixes end in ' | ' in the key and in each translation alike, so whatever
    // is written after them reads the same way in every language. Keep the separator when editing
    // a column.
    d.addTranslation("Nieznany typ komendy | ", "Unknown command type | ",
                     "Неизвестный тип команды | ", "Tipo di comando sconosciuto | ",
                     "Unbekannter Befehlstyp | ");
    d.addTranslation("Nieznany typ ramki | ", "Unknown frame type | ", "Неизвестный тип кадра | ",
                     "Tipo di frame sconosciuto | ", "Unbekannter Rahmentyp | ");
    d.addTranslation("Brak nagłówka ramki | ", "Missing frame header | ",
                     "Отсутствует заголовок кадра | ", "Intestazione del frame mancante | ",
                     "Rahmenkopf fehlt | ");
    d.addTranslation("Błąd CRC | ", "CRC error | ", "Ошибка CRC | ", "Errore CRC | ",
                     "CRC-Fehler | ");
    // Every column ends in a newline, so the additional error text begins on a line of its own.
    d.addTranslation("Błąd dodatkowy:\n", "Additional error:\n", "Дополнительная ошибка:\n",
                     "Errore aggiuntivo:\n", "Zusätzlicher Fehler:\n");
    d.addTranslation("Nieznany kod błędu", "Unknown error code", "Неизвестный код ошибки",
                     "Codice di errore sconosciuto", "Unbekannter Fehlercode");
    // Both temperature rows leave the parenthesis open, identically in the key and in all four
    // translations. Keep the columns matching: none of them closes it.
    d.addTranslation("Błąd - za wysoka temperatura LPG (powyżej 90 °C",
                     "Error - LPG temperature too high (above 90 °C",
                     "Ошибка - слишком высокая температура LPG (выше 90 °C",
                     "Errore - temperatura del GPL troppo alta (sopra 90 °C",
                     "Fehler - LPG-Temperatur zu hoch (über 90 °C");
    d.addTranslation("Błąd - za niska temperatura ogrzewacza LPG (poniżej 20 °C",
                     "Error - LPG heater temperature too low (below 20 °C",
                     "Ошибка - слишком низкая температура нагревателя LPG (ниже 20 °C",
                     "Errore - temperatura del riscaldatore GPL troppo bassa (sotto 20 °C",
                     "Fehler - Temperatur des LPG-Erhitzers zu niedrig (unter 20 °C");
    // These are fragments, not sentences: a clause and single words. Each translation has to stay
    // a fragment that fits where the Polish one does. The English word for the Polish permissions
    // key is 'mode'.
    d.addTranslation("użytkownik musi należeć do grupy", "the user must be in the group",
                     "пользователь должен входить в группу", "l'utente deve far parte del gruppo",
                     "der Benutzer muss Mitglied der Gruppe sein");
    d.addTranslation("właściciel", "owner", "владелец", "proprietario", "Eigentümer");
    d.addTranslation("grupa", "group", "группа", "gruppo", "Gruppe");
    d.addTranslation("uprawnienia", "mode", "права", "permessi", "Rechte");
    d.addTranslation("brak urządzenia", "no device", "нет устройства", "nessun dispositivo",
                     "kein Gerät");
    // The rules of the mounting data, shown by the dialog and by the command-line tool.
    d.addTranslation(
        "Nazwa zakładu montującego, rozmiar wtryskiwaczy i pojemność silnika muszą być podane",
        "The mounting service name, the injector size and the engine capacity must be given",
        "Название монтажной мастерской, размер форсунок и объём двигателя должны быть указаны",
        "Nome dell'officina, misura degli iniettori e cilindrata devono essere indicati",
        "Name der Einbauwerkstatt, Injektorgröße und Hubraum müssen angegeben sein");
    // The injector size only has to be positive and may have a fraction, while the capacity at 76
    // must also be a whole number. Every language keeps that difference.
    d.addTranslation("Rozmiar wtryskiwaczy LPG musi być liczbą dodatnią",
                     "The LPG injector size must be a positive number",
                     "Размер форсунок LPG должен быть положительным числом",
                     "La misura degli iniettori GPL deve essere un numero positivo",
                     "Die LPG-Injektorgröße muss eine positive Zahl sein");
    d.addTranslation("Pojemność silnika musi być dodatnią liczbą całkowitą",
                     "The engine capacity must be a positive whole number",
                     "Объём двигателя должен быть целым положительным числом",
                     "La cilindrata deve essere un numero intero positivo",
                     "Der Hubraum muss eine positive ganze Zahl sein");
    d.addTranslation("Tekst jest za długi", "Text is too long", "Текст слишком длинный",
                     "Testo troppo lungo", "Text ist zu lang");
    d.addTranslation("Niedozwolony znak w tekście", "Character not allowed in the text",
                     "Недопустимый символ в тексте", "Carattere non consentito nel testo",
                     "Unzulässiges Zeichen im Text");
    // The format hint is translated letter by letter, yet every column keeps the day, month, year
    // order and the slashes.
    d.addTranslation("Nieprawidłowa data (dd/mm/rrrr)", "Invalid date (dd/mm/yyyy)",
                     "Неверная дата (дд/мм/гггг)", "Data non valida (gg/mm/aaaa)",
                     "Ungültiges Datum (TT/MM/JJJJ)");
    // These three fill the same dictionary after the rows above, in this order, once per call.
    fillHistoryMessages(d);
    fillReportMessages(d);
    fillMountingMessages(d);
}
