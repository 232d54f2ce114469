#include "shell/toolbartexts.h"

CToolBarTexts::CToolBarTexts() {
    fillTexts();
}

void CToolBarTexts::fillTexts() {
    addText(faceId(10), "Ustawienia fabryczne", "Factory settings", "Заводские установки",
            "Impostazioni di fabbrica", "Werks\u00ADeinstellungen");
    addText(faceId(11), "Wczytaj z pliku", "Load from file", "Загрузить из файла", "Carica da file",
            "Aus Datei laden");
    addText(faceId(12), "Zapisz do pliku", "Save to file", "Сохранить в файл", "Salva su file",
            "In Datei speichern");

    addText(tipId(1), "Konfiguracja sterownika", "Controller configuration",
            "Конфигурация контроллера", "Configurazione della centralina",
            "Konfiguration der Steuereinheit");
    addText(tipId(2), "Wskaźniki: obroty, temperatura, ciśnienie, sonda lambda i czasy wtrysków",
            "Gauges: engine speed, temperature, pressure, lambda probe and injection times",
            "Приборы: обороты, температура, давление, лямбда-зонд и время впрыска",
            "Strumenti: giri motore, temperatura, pressione, sonda lambda e tempi di iniezione",
            "Anzeigen: Drehzahl, Temperatur, Druck, Lambdasonde und Einspritzzeiten");
    addText(tipId(3), "Autokalibracja na biegu jałowym", "Autocalibration at idle",
            "Самокалибровка на холостом ходу", "Autocalibrazione al minimo",
            "Autokalibrierung im Leerlauf");
    addText(tipId(4), "Autokalibracja w czasie jazdy: mapa wtrysków",
            "Autocalibration while driving: injection map",
            "Самокалибровка во время езды: карта впрыска",
            "Autocalibrazione durante la guida: mappa di iniezione",
            "Autokalibrierung während der Fahrt: Einspritzkennfeld");
    addText(tipId(5), "Ręczna modyfikacja mieszanki", "Manual mixture correction",
            "Ручная коррекция смеси", "Correzione manuale della miscela",
            "Manuelle Gemischkorrektur");
    addText(tipId(6), "Kalibracja czujnika poziomu LPG", "LPG level sensor calibration",
            "Калибровка датчика уровня LPG", "Calibrazione del sensore di livello GPL",
            "Kalibrierung der LPG-Vorratsanzeige");
    addText(tipId(7), "Kody błędów sterownika", "Controller error codes", "Коды ошибок контроллера",
            "Codici di errore della centralina", "Fehlerkodes der Steuereinheit");
    addText(tipId(8), "Narzędzia serwisowe: wyłączanie wtryskiwaczy LPG",
            "Service tools: switching LPG injectors off and on",
            "Сервисные инструменты: отключение инжекторов LPG",
            "Strumenti di servizio: disattivazione degli iniettori GPL",
            "Service-Werkzeuge: LPG-Einspritzdüsen ab- und zuschalten");
    addText(tipId(9), "Informacje o sterowniku i dane montażu",
            "Controller information and installation data",
            "Информация о контроллере и данные установки",
            "Informazioni sulla centralina e dati di installazione",
            "Daten der Steuereinheit und Einbaudaten");
    addText(tipId(10), "Przywróć ustawienia fabryczne sterownika",
            "Restore the controller's factory settings",
            "Восстановить заводские установки контроллера",
            "Ripristina le impostazioni di fabbrica della centralina",
            "Werkseinstellungen der Steuereinheit wiederherstellen");
    addText(tipId(11), "Wczytaj ustawienia z pliku i wpisz je do sterownika",
            "Load settings from a file and write them to the controller",
            "Загрузить установки из файла и записать их в контроллер",
            "Carica le impostazioni da un file e scrivile nella centralina",
            "Einstellungen aus einer Datei laden und in die Steuereinheit schreiben");
    addText(tipId(12), "Zapisz ustawienia sterownika do pliku",
            "Save the controller's settings to a file", "Сохранить установки контроллера в файл",
            "Salva le impostazioni della centralina in un file",
            "Einstellungen der Steuereinheit in einer Datei speichern");
}
