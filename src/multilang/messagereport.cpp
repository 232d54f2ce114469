/*
 * Fills the CMessageDictionary it is given with five-language rows for the hand-over report and
 * for the dialog that collects its fields: workshop and car details, signatures, the main
 * correction before and after autocalibration, and fault texts from the controller.
 * fillReportMessages only makes addTranslation calls, each with the Polish key first.
 */
#include "multilang/translate.h"

// Rows of the hand-over report and its dialog: (Polish key, English, Russian, Italian, German).
void fillReportMessages(CMessageDictionary& d) {
    d.addTranslation("Adres", "Address", "Адрес", "Indirizzo", "Adresse");
    d.addTranslation("Telefon", "Phone", "Телефон", "Telefono", "Telefon");
    d.addTranslation("Samochód i klient", "Car and customer", "Автомобиль и клиент",
                     "Auto e cliente", "Fahrzeug und Kunde");
    // Targa and Kennzeichen are the Italian and German words for the registration number; English
    // and Russian keep VIN as a bare abbreviation.
    d.addTranslation("Numer rejestracyjny", "Registration number", "Регистрационный номер", "Targa",
                     "Kennzeichen");
    d.addTranslation("Numer VIN", "VIN", "VIN", "Numero di telaio (VIN)",
                     "Fahrgestellnummer (VIN)");
    d.addTranslation("Marka i model", "Make and model", "Марка и модель", "Marca e modello",
                     "Marke und Modell");
    d.addTranslation("Stan licznika [km]", "Odometer [km]", "Пробег [km]", "Chilometraggio [km]",
                     "Kilometerstand [km]");
    d.addTranslation("Klient", "Customer", "Клиент", "Cliente", "Kunde");
    d.addTranslation("Następny przegląd", "Next service", "Следующее ТО", "Prossimo tagliando",
                     "Nächste Wartung");
    // The workshop's and the customer's signatures are separate keys.
    d.addTranslation("Podpis warsztatu", "Workshop's signature", "Подпись мастерской",
                     "Firma dell'officina", "Unterschrift der Werkstatt");
    d.addTranslation("Podpis klienta", "Customer's signature", "Подпись клиента",
                     "Firma del cliente", "Unterschrift des Kunden");
    // Uses the same Main correction wording as the setting name in the history rows, so both files
    // should change together.
    d.addTranslation("Dodatek przed autokalibracją", "Main correction before autocalibration",
                     "Основная поправка до самокалибровки",
                     "Correzione principale prima dell'autocalibrazione",
                     "Hauptkorrektur vor der Autokalibrierung");
    d.addTranslation("Dodatek po autokalibracji", "Main correction after autocalibration",
                     "Основная поправка после самокалибровки",
                     "Correzione principale dopo l'autocalibrazione",
                     "Hauptkorrektur nach der Autokalibrierung");
    // Faults the controller names by a code, or in Polish only.
    d.addTranslation("Układ na magistrali I2C nie odpowiada",
                     "A chip on the I2C bus does not answer", "Микросхема на шине I2C не отвечает",
                     "Un componente sul bus I2C non risponde",
                     "Ein Baustein am I2C-Bus antwortet nicht");
    // I2C and EEPROM stay unchanged in every column as the names of a bus and a memory.
    d.addTranslation("Przekroczony czas transmisji na magistrali I2C",
                     "A transfer on the I2C bus timed out", "Превышено время передачи по шине I2C",
                     "Tempo di trasmissione sul bus I2C scaduto",
                     "Zeitüberschreitung bei einer Übertragung am I2C-Bus");
    d.addTranslation("Nieprawidłowy format pamięci EEPROM", "Invalid format of the EEPROM memory",
                     "Неверный формат памяти EEPROM", "Formato della memoria EEPROM non valido",
                     "Ungültiges Format des EEPROM-Speichers");
    // The limits 90 °C and 20 °C are written into the Polish key itself, so changing a limit in
    // the text changes the key and must be done in all five columns.
    d.addTranslation(
        "Za wysoka temperatura LPG (powyżej 90 °C)", "LPG temperature too high (above 90 °C)",
        "Слишком высокая температура LPG (выше 90 °C)", "Temperatura GPL troppo alta (oltre 90 °C)",
        "LPG-Temperatur zu hoch (über 90 °C)");
    d.addTranslation("Za niska temperatura ogrzewacza LPG (poniżej 20 °C)",
                     "LPG heater temperature too low (below 20 °C)",
                     "Слишком низкая температура подогревателя LPG (ниже 20 °C)",
                     "Temperatura del riscaldatore GPL troppo bassa (sotto 20 °C)",
                     "Temperatur des LPG-Verdampfers zu niedrig (unter 20 °C)");
    // The dialog that asks for the fields before a report.
    d.addTranslation("Warsztat", "Workshop", "Мастерская", "Officina", "Werkstatt");
    d.addTranslation("Nazwa", "Name", "Название", "Nome", "Name");
    d.addTranslation("Anuluj", "Cancel", "Отмена", "Annulla", "Abbrechen");
    // A full sentence telling the user that the car fields were proposed from this controller's
    // last report.
    d.addTranslation("Pola samochodu zaproponowano z ostatniego raportu tego sterownika.",
                     "The car's fields are those of this controller's last report.",
                     "Поля автомобиля взяты из последнего отчёта этого контроллера.",
                     "I campi dell'auto sono quelli dell'ultimo rapporto di questa centralina.",
                     "Die Fahrzeugfelder stammen aus dem letzten Bericht dieses Steuergeräts.");
}
