/*
 * Fills the rows of every window's text table. Each class's constructor makes a qualified call to
 * its own fillTexts; the defaulted CMultiLangText constructor calls none. A table is therefore
 * complete before any derived window's constructor body runs; without that call its map would stay
 * empty and every text() would throw code 6. All rows go through addText, which keeps the first
 * row of an id. Ids are local to a table: the same number names unrelated controls in different
 * windows.
 */
#include "multilang/texttables.h"

// Rows are (id, Polish, English, Russian, Italian, German); a table fills itself in its
// constructor through its own fillTexts, whatever a derived window overrides.

CMainMenuTexts::CMainMenuTexts() {
    // Rows a deriving window adds later under ids already filled here change nothing, because
    // insertTexts keeps the first row.
    CMainMenuTexts::fillTexts();
}

void CMainMenuTexts::fillTexts() {
    // Ids 0, 1 and 2 are the top-level positions File, Language and Info, in that order, which
    // applyMenuTexts reads as ids. A bar with a fourth entry would need a row 3.
    addText(0, "Plik", "File", "Файл", "File", "Datei");
    // Every other row is the command id of a drop-down item. Each command item of the bar needs
    // its row, or applyMenuTexts throws code 6.
    addText(57665, "Wyjście", "Exit", "Выход", "Uscita", "Ausgang");
    addText(32790, "Historia ustawień...", "Settings history...", "История установок...",
            "Cronologia impostazioni...", "Einstellungsverlauf...");
    addText(32793, "Wykresy", "Plots", "Графики", "Grafici", "Diagramme");
    addText(32791, "Raport montażu...", "Installation report...", "Отчёт о монтаже...",
            "Rapporto di installazione...", "Einbaubericht...");
    addText(32792, "Drukuj raport montażu...", "Print installation report...",
            "Печать отчёта о монтаже...", "Stampa rapporto di installazione...",
            "Einbaubericht drucken...");
    addText(1, "Język", "Language", "Язык", "Lingua", "Sprache");
    // There is one command per language. The ids need not follow the row order; only each id
    // matters.
    addText(32772, "Polski", "Polish", "Польский", "Polacco", "Polnisch");
    addText(32773, "Angielski", "English", "Английский", "Inglese", "Englisch");
    addText(32774, "Rosyjski", "Russian", "Русский", "Russo", "Russisch");
    addText(32776, "Włoski", "Italian", "Итальянский", "Italiano", "Italienisch");
    addText(32775, "Niemiecki", "German", "Германский", "German", "Deutsch");
    addText(2, "O programie", "Info", "Информация", "Informazioni", "Infos");
    addText(57664, "O programie ORVEN...", "About program ORVEN...", "О программе ORVEN...",
            "Sul programma ORVEN...", "Über Programm ORVEN...");
}

CLPGBarTexts::CLPGBarTexts() {
    // As in the menu table, the qualified call fills this table before a derived window's
    // constructor body runs.
    CLPGBarTexts::fillTexts();
}

void CLPGBarTexts::fillTexts() {
    // 1019 is the lambda text here, the injector warming text in CSettingsTexts and the start
    // button in CAutoSetupTexts. Each lives in its own map.
    addText(1112, "Błąd komunikacji", "No connection", "НЕТ СВЯЗИ", "Mancaza di collegamento",
            "Keine verbindung");
    // 1081 and 1011 are two controls that show the same word.
    addText(1081, "BENZYNA", "Gasoline", "Бензин", "Benzina", "Benzin");
    addText(1107, "Czas benz.", "T. gasoline", "Время бенз.", "Tempo benz.", "Benz. zeit");
    addText(1109, "Czas LPG", "T. LPG", "Время LPG", "Tempo GPL", "LPG zeit");
    addText(1018, "T. reduktora", "Heater temp.", "Темп. нагревателя", "Temp. del riscaldatore",
            "Erhitzertemperatur");
    addText(1120, "Ciśnienie", "Pressure", "Давление", "Pressione", "Druck");
    addText(1019, "Lambda", "Lambda", "Lambda", "Lambda", "Lambda");
    addText(1011, "BENZYNA", "Gasoline", "Бензин", "Benzina", "Benzin");
    addText(1013, "LPG", "LPG", "LPG", "GPL", "LPG");
    addText(1012, "AUTO", "AUTO", "Авто", "AUTO", "AUTO");
    addText(1113, "BŁĄD", "ERROR", "ОШИБКА", "ERRORE", "FEHLER");
}

CSettingsTexts::CSettingsTexts() {
    CSettingsTexts::fillTexts();
}

void CSettingsTexts::fillTexts() {
    // These are labels of the configuration controls, each with its unit in brackets where it has
    // one. The row order is free, since applyTexts walks the ids in ascending order.
    addText(1035, "Obroty przełączania", "Switching RPM", "Обороты автоматического перехода на LPG",
            "Giri al minuto di passaggio automatico a GPL",
            "Umdrehungen des automatischen Umschaltens auf LPG");
    addText(1033, "Temperatura przełączania [°C]", "Switching temperature [°C]",
            "Температура автоматического перехода на LPG [°C]",
            "Temperatura di passaggio automatico a GPL [°C]",
            "Temperatur beim automatischen Umschalten auf LPG [°C]");
    addText(1032, "Opóźnienie przełączania [sek]", "LPG switch delay [sec]",
            "Задержка переключения на LPG [sec]", "Ritardo di passaggio a GPL [sec]",
            "Verzögerung des Umschaltens auf LPG [sek]");
    addText(1034, "Sygnał obrotów", "RPM signal", "Сигнал RPM", "Segnale RPM", "RPM-Signal");
    addText(1036, "Typ sondy Lambda", "Lambda type", "Тип зонда", "Tipo di sonda", "Sondenart");
    addText(1031, "Ciśnienie reduktora [kPa]", "Pressure [kPa]", "Давление [kPa]",
            "Pressione [kPa]", "Druck [kPa]");
    addText(1030, "Ciśnienie przełączania na benzynę [kPa]",
            "Switch to gasoline when pressure below [kPa]", "Давление переключения на Бензин [kPa]",
            "Pressione di passaggio a benzina [kPa]", "Druck beim Umschalten auf Benzin [kPa]");
    addText(1029, "Uśrednianie ciśnienia [sek]", "Pressure average [sec]",
            "Усреднение давления[sec]", "Calcolo della pressione media [sec]",
            "Druckmittelung [sek]");
    addText(1028, "Wtryskiwacze LPG", "LPG injector type", "Тип инжектора LPG",
            "Tipo di iniettore GPL", "LPG Einspritzdüsenart");
    addText(1019, "Rozgrzewanie wtryskiwaczy LPG", "LPG injectors warming",
            "Разогрев инжекторов LPG", "Riscaldamento degli iniettori GPL",
            "LPG-Einspritzdüsenerwärmung");
    addText(1037, "Typ sterowania wtrysku benzynowego", "Gasoline injection type",
            "Тип впрыска бензина", "Tipo di iniezione benzina", "Benzineinspritzdüsenart");
    addText(1027, "Wtryskiwacze benzynowe załączane sygnałem +12 V",
            "Gasoline injectors acivated by +12V signal",
            "Бензиновые инжекторы с включением сигналом 12 V",
            "Iniettori benzina attivati con segnale a 12V",
            "+12V-Signal aktivierte Benzineinspritzdüsen");
    addText(1025, "Minimalny czas wtrysku LPG [ms]", "Minimal LPG time [ms]",
            "Minimal LPG time [ms]", "Minimal LPG time [ms]", "Minimal LPG time [ms]");
    addText(1041, "Sygnalizacja buzera", "Buzzer signalling", "Buzzer signalling",
            "Buzzer signalling", "Buzzer signalling");
    addText(1039, "Wykrywanie przekroczenia prądu wtryskiwaczy LPG",
            "Enable LPG injectors current overload control",
            "Enable LPG injectors current overload control",
            "Enable LPG injectors current overload control",
            "Enable LPG injectors current overload control");
}

CAutoSetupTexts::CAutoSetupTexts() {
    CAutoSetupTexts::fillTexts();
}

void CAutoSetupTexts::fillTexts() {
    // 1019 starts the autocalibration and 1020 stops it.
    addText(1020, "Stop", "Stop", "Прекратить", "Interrompi", "Stoppen");
    addText(1019, "Start", "Autocalibration", "Самокалибровка", "Autocalibrazione",
            "Autokalibrierung");
    addText(1014, "Dodatek [ms]", "Main correction [ms]", "Основная поправка [ms]",
            "Correzione principale [ms]", "Hauptkorrektur [ms]");
}

CMapCreateTexts::CMapCreateTexts() {
    CMapCreateTexts::fillTexts();
}

void CMapCreateTexts::fillTexts() {
    // The start and stop controls for driving and the correction command, then the intake pressure
    // label.
    addText(1134, "Jazda", "Start", "Старт", "Start", "Start");
    addText(1135, "Stop", "Stop", "Стоп", "Stop", "Stop");
    addText(1137, "Policz korekty", "Calculate correction", "Рассчитать поправки",
            "Calcola le correzioni", "Korrekturberechnung");
    addText(1133, "Podciśnienie [kPa]", "Pressure intake [kPa]", "Всасывающее давление [kPa]",
            "Depressione [kPa]", "Unterdruck [kPa]");
}

CFuelSensorTexts::CFuelSensorTexts() {
    CFuelSensorTexts::fillTexts();
}

void CFuelSensorTexts::fillTexts() {
    // 1068 is the write-to-device control; the other rows name the reading, the calibration and
    // the sensor type.
    addText(1068, "Wpisz", "Write to device", "Записать в устройство", "Registra nel dispositivo",
            "Im Gerät speichern");
    addText(1240, "Wskazanie", "Reading", "Показание", "Indicazione", "Anzeige");
    addText(1285, "Kalibracja", "Calibration", "Калибровка", "Calibrazione", "Kalibrierung");
    addText(1242, "Typ czujnika", "Sensor type", "Тип датчика", "Tipo di sensore", "Messfühlertyp");
}

CErrCodesTexts::CErrCodesTexts() {
    CErrCodesTexts::fillTexts();
}

void CErrCodesTexts::fillTexts() {
    // Two rows for the error codes view: reading them from the device and clearing them.
    addText(1048, "Wczytaj z urządzenia", "Read from device", "Считать из устройства",
            "Leggi dal dispositivo", "Aus dem Gerät einlesen");
    addText(1011, "Kasuj", "Clear errors", "Удалить ошибки", "Cancella gli errori",
            "Fehler löschen");
}

CDevInfoTexts::CDevInfoTexts() {
    CDevInfoTexts::fillTexts();
}

void CDevInfoTexts::fillTexts() {
    // 1041 clears and 1042 changes the mounting data. The same ids name other controls in the
    // settings, service and mounting tables.
    addText(1041, "Kasuj dane montażowe", "Clear installation data", "Clear installation data",
            "Clear installation data", "Clear installation data");
    addText(1042, "Zmień dane montażowe", "Change installation data", "Change installation data",
            "Change installation data", "Change installation data");
}

CServiceToolsTexts::CServiceToolsTexts() {
    CServiceToolsTexts::fillTexts();
}

void CServiceToolsTexts::fillTexts() {
    // This is the only row of the service view: turning the LPG injectors off and on while
    // running.
    addText(1042, "Wyłączanie wtryskiwaczy LPG w trakcie pracy", "Turn off/on LPG injectors",
            "Turn off/on LPG injectors", "Turn off/on LPG injectors", "Turn off/on LPG injectors");
}

CNoConnectionDlgTexts::CNoConnectionDlgTexts() {
    CNoConnectionDlgTexts::fillTexts();
}

void CNoConnectionDlgTexts::fillTexts() {
    // hasControl(-1) is false, so the control loop skips this caption row, and
    // CMultiLangDlgWnd::applyTexts sets it afterwards.
    addText(-1, "ORVEN  -  Brak połączenia ze sterownikiem", "No connection with LPG device",
            "Нет связи с устройством", "Mancanza di collegamento con il dispositivo",
            "Keine Verbindung mit dem Gerät");
    addText(1290, "Nie można nawiązać połączenia ze sterownikiem.",
            "Can't connect to device using any COM port.",
            "Программа не может наладить связи с контроллером ни на одном из портов COM компьютера",
            "Il programma non è in grado di collegarsi alla centralina attraverso nessuna porta "
            "COM del computer.",
            "Keine Verbindung mit der Steuereinheit mittels COM-Schnittstellen.");
    addText(2, "Tryb bez połączenia", "Run without connection", "Запустить без связи",
            "Avvia senza collegamento", "Ohne Verbindung starten");
    addText(1, "Tryb demonstracyjny", "Run demo mode", "Запустить в демо-режиме",
            "Avvia in modalità demo", "Im Demomodus starten");
}

CMountDataDlgTexts::CMountDataDlgTexts() {
    CMountDataDlgTexts::fillTexts();
}

void CMountDataDlgTexts::fillTexts() {
    // The caption comes first, then the labels of the date, service name, injector size and
    // capacity fields. The 22-character limit is only written into a label; nothing in this table
    // enforces it.
    addText(-1, "Dane montażu", "Installation data", "Installation data", "Installation data",
            "Installation data");
    addText(1040, "Data montażu", "Set-up date", "Set-up date", "Set-up date", "Set-up date");
    addText(1042, "Nazwa zakładu montującego (max. 22 znaki)",
            "Mounting service name (max. 22 chars.)", "Mounting service name (max. 22 chars.)",
            "Mounting service name (max. 22 chars.)", "Mounting service name (max. 22 chars.)");
    addText(1044, "Rozmiar wtryskiwaczy LPG [mm]", "LPG injectors size [mm]",
            "LPG injectors size [mm]", "LPG injectors size [mm]", "LPG injectors size [mm]");
    addText(1046, "Pojemność silnika [cm3]", "Engine capacity [cm3]", "Engine capacity [cm3]",
            "Engine capacity [cm3]", "Engine capacity [cm3]");
}

CPasswdDlgTexts::CPasswdDlgTexts() {
    CPasswdDlgTexts::fillTexts();
}

void CPasswdDlgTexts::fillTexts() {
    // The caption and the prompt. Like every dialog table, this one keeps a row -1, which its
    // applyTexts reads.
    addText(-1, "ORVEN - Podaj hasło", "ORVEN - Enable hidden features", "ORVEN - Разблокирование",
            "ORVEN - Sblocco", "ORVEN - Entblockung");
    addText(1237, "Podaj hasło:", "This action needs password:",
            "Для выполнения этого действия требуется пароль:",
            "Per eseguire questa operazione è necessaria la password:",
            "Für den Vorgang ist das Kennwort notwendig:");
}
