#include "shell/statustexts.h"

CStatusTexts::CStatusTexts() {
    fillTexts();
}

void CStatusTexts::fillTexts() {
    addText(CONNECTED, "Połączono", "Connected", "Связь есть", "Collegato", "Verbunden");
    addText(NO_ERRORS, "Brak błędów", "No errors", "Нет ошибок", "Nessun errore", "Keine Fehler");
    addText(FACTORY_RESTORED, "Przywrócono ustawienia fabryczne sterownika.",
            "The controller's factory settings have been restored.",
            "Заводские установки контроллера восстановлены.",
            "Le impostazioni di fabbrica della centralina sono state ripristinate.",
            "Die Werkseinstellungen der Steuereinheit wurden wiederhergestellt.");
    addText(SETTINGS_SAVED, "Ustawienia sterownika zapisano do pliku.",
            "The controller's settings have been saved to the file.",
            "Установки контроллера сохранены в файл.",
            "Le impostazioni della centralina sono state salvate nel file.",
            "Die Einstellungen der Steuereinheit wurden in der Datei gespeichert.");
    addText(SETTINGS_LOADED, "Ustawienia z pliku wpisano do sterownika.",
            "The settings from the file have been written to the controller.",
            "Установки из файла записаны в контроллер.",
            "Le impostazioni del file sono state scritte nella centralina.",
            "Die Einstellungen aus der Datei wurden in die Steuereinheit geschrieben.");
    addText(REPORT_SAVED, "Raport montażu zapisano w pliku", "The installation report was saved to",
            "Отчёт о монтаже сохранён в файле",
            "Il rapporto di installazione è stato salvato nel file",
            "Der Einbaubericht wurde gespeichert in");
}
