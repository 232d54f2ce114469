#include "multilang/translate.h"

// Rows of the snapshots, their history, the differences and the port doctor: (Polish key,
// English, Russian, Italian, German).
void fillHistoryMessages(CMessageDictionary& d) {
    d.addTranslation("Historia ustawień", "Settings history", "История установок",
                     "Cronologia impostazioni", "Einstellungsverlauf");
    d.addTranslation("Czas", "Time", "Время", "Ora", "Zeit");
    d.addTranslation("Operacja", "Operation", "Операция", "Operazione", "Vorgang");
    d.addTranslation("Różnice", "Differences", "Различия", "Differenze", "Unterschiede");
    d.addTranslation("Ustawienie", "Setting", "Установка", "Impostazione", "Einstellung");
    d.addTranslation("W kopii", "In the copy", "В копии", "Nella copia", "In der Kopie");
    d.addTranslation("W sterowniku teraz", "In the controller now", "В контроллере сейчас",
                     "Nella centralina ora", "Im Steuergerät jetzt");
    d.addTranslation("Przywróć", "Restore", "Восстановить", "Ripristina", "Wiederherstellen");
    d.addTranslation("włączone", "on", "вкл.", "attivo", "ein");
    d.addTranslation("wyłączone", "off", "выкл.", "disattivo", "aus");
    d.addTranslation("Dodatek [ms]", "Main correction [ms]", "Основная поправка [ms]",
                     "Correzione principale [ms]", "Hauptkorrektur [ms]");
    d.addTranslation("Wzmocnienie ciśnienia", "Pressure gain", "Усиление давления",
                     "Guadagno della pressione", "Druckverstärkung");
    d.addTranslation("Przesunięcie PWM [ms]", "PWM offset [ms]", "Смещение PWM [ms]",
                     "Offset PWM [ms]", "PWM-Versatz [ms]");
    d.addTranslation("Wypełnienie PWM [%]", "PWM duty [%]", "Заполнение PWM [%]",
                     "Duty cycle PWM [%]", "PWM-Tastverhältnis [%]");
    d.addTranslation("Impuls rozgrzewania wtryskiwaczy [ms]", "Injector warming impulse [ms]",
                     "Импульс разогрева инжекторов [ms]", "Impulso di riscaldamento iniettori [ms]",
                     "Düsenerwärmungsimpuls [ms]");
    d.addTranslation("Minimalne napięcie zasilania [V]", "Minimal supply voltage [V]",
                     "Минимальное напряжение питания [V]", "Tensione minima di alimentazione [V]",
                     "Minimale Versorgungsspannung [V]");
    d.addTranslation(
        "Maksymalna temperatura sterownika [°C]", "Maximal controller temperature [°C]",
        "Максимальная температура контроллера [°C]", "Temperatura massima della centralina [°C]",
        "Maximale Steuergerätetemperatur [°C]");
    d.addTranslation("Korekta czasów [%]", "Setup times correction [%]", "Коррекция времён [%]",
                     "Correzione dei tempi [%]", "Zeitenkorrektur [%]");
    d.addTranslation("Warsztat montujący", "Mounting workshop", "Монтажная мастерская",
                     "Officina di montaggio", "Einbauwerkstatt");
    d.addTranslation("Rozmiar wtryskiwaczy LPG [mm]", "LPG injector size [mm]",
                     "Размер инжекторов LPG [mm]", "Dimensione iniettori GPL [mm]",
                     "LPG-Düsengröße [mm]");
    d.addTranslation("Pojemność silnika [cm3]", "Engine capacity [cm3]", "Объём двигателя [cm3]",
                     "Cilindrata [cm3]", "Hubraum [cm3]");
    d.addTranslation("Brak różnic.", "No differences.", "Различий нет.", "Nessuna differenza.",
                     "Keine Unterschiede.");
    d.addTranslation(
        "Nie udało się zapisać kopii tego, co zawiera sterownik; nic nie zostało wpisane.",
        "Could not store a copy of what the controller holds; nothing was written.",
        "Не удалось сохранить копию содержимого контроллера; ничего не записано.",
        "Impossibile salvare una copia del contenuto della centralina; nulla è stato scritto.",
        "Eine Kopie des Steuergeräteinhalts konnte nicht gespeichert werden; nichts wurde "
        "geschrieben.");
    d.addTranslation("Różnice względem sterownika:", "Differences from the controller:",
                     "Отличия от контроллера:", "Differenze rispetto alla centralina:",
                     "Unterschiede zum Steuergerät:");
    d.addTranslation(
        "Wpisać te ustawienia do sterownika?", "Write these settings to the controller?",
        "Записать эти установки в контроллер?", "Scrivere queste impostazioni nella centralina?",
        "Diese Einstellungen in das Steuergerät schreiben?");
    d.addTranslation(
        "Brak zapisanych kopii tego sterownika.", "No stored copies of this controller.",
        "Нет сохранённых копий этого контроллера.", "Nessuna copia salvata di questa centralina.",
        "Keine gespeicherten Kopien dieses Steuergeräts.");
    d.addTranslation("Nie ma kopii o tym numerze.", "There is no copy with this number.",
                     "Копии с этим номером нет.", "Non esiste una copia con questo numero.",
                     "Es gibt keine Kopie mit dieser Nummer.");
}
