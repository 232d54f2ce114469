/*
 * Supplies translations for calibration texts and a lookup that uses them.
 * fillCalibrationDictionary adds rows of a Polish key followed by four translations.
 * calibrationDictionary builds that table once, on first use, and keeps it for the life of the
 * program. calibrationTranslate asks the general translate first and uses this table only when
 * translate returned the key itself for a language other than Polish, so a general translation
 * always takes precedence.
 */
#include "calibration/calibrationtexts.h"

namespace {

// Rows: (Polish key, English, Russian, Italian, German).
void fillCalibrationDictionary(CMessageDictionary& d) {
    // What the controller is left with when a calibration ends.
    d.addTranslation(
        "Dodatek obowiązujący w sterowniku", "Main correction in force in the controller",
        "Действующая поправка в контроллере", "Correzione principale attiva nella centralina",
        "Im Steuergerät gültige Hauptkorrektur");
    // Each key must equal, character for character, the text passed at the call site. This one is
    // what inForceText passes when no correction is known, and the row above matches its other
    // branch.
    d.addTranslation("Dodatek obowiązujący w sterowniku nie jest znany",
                     "The main correction in force in the controller is not known",
                     "Действующая поправка в контроллере неизвестна",
                     "La correzione principale attiva nella centralina non è nota",
                     "Die im Steuergerät gültige Hauptkorrektur ist nicht bekannt");
    d.addTranslation("Błąd - Nie można przełączyć na tryb automatyczny!",
                     "Error - Can't switch to automatic mode",
                     "Ошибка - Невозможно переключить в автоматический режим",
                     "Errore - Impossibile passare al modo automatico",
                     "Fehler - Umschalten auf Automatik nicht möglich");
    // A controller not set back to automatic mode, and why.
    d.addTranslation("Połączenie ze sterownikiem zostało utracone.",
                     "The link to the controller was lost.", "Связь с контроллером потеряна.",
                     "Il collegamento con la centralina è stato perso.",
                     "Die Verbindung zum Steuergerät ist verloren gegangen.");
    // These rows match notRestoredText and stayText; the "may" forms are the ones chosen when the
    // link was lost.
    d.addTranslation("Sterownika nie można było przełączyć z powrotem w tryb automatyczny.",
                     "The controller could not be set back to automatic mode.",
                     "Контроллер не удалось вернуть в автоматический режим.",
                     "Non è stato possibile riportare la centralina nel modo automatico.",
                     "Das Steuergerät konnte nicht auf Automatik zurückgeschaltet werden.");
    d.addTranslation("Samochód pozostaje na benzynie.", "The car stays on petrol.",
                     "Автомобиль остаётся на бензине.", "L'auto resta a benzina.",
                     "Das Auto bleibt auf Benzin.");
    d.addTranslation("Samochód pozostaje na LPG.", "The car stays on LPG.",
                     "Автомобиль остаётся на LPG.", "L'auto resta a GPL.",
                     "Das Auto bleibt auf LPG.");
    d.addTranslation("Samochód może pozostać na benzynie.", "The car may be left on petrol.",
                     "Автомобиль может остаться на бензине.", "L'auto potrebbe restare a benzina.",
                     "Das Auto kann auf Benzin bleiben.");
    d.addTranslation("Samochód może pozostać na LPG.", "The car may be left on LPG.",
                     "Автомобиль может остаться на LPG.", "L'auto potrebbe restare a GPL.",
                     "Das Auto kann auf LPG bleiben.");
    // The map's confidence.
    d.addTranslation("Mapa ma za mało danych; jej korekty są niepewne.",
                     "The map holds too little data; its corrections are uncertain.",
                     "В карте слишком мало данных; её поправки ненадёжны.",
                     "La mappa contiene troppo pochi dati; le sue correzioni sono incerte.",
                     "Die Karte enthält zu wenige Daten; ihre Korrekturen sind unsicher.");
    // This key is a lower-case fragment, and so are its translations, to fit inside a longer line.
    d.addTranslation("przeniesiona z sąsiedniego zakresu", "taken over from a neighbouring band",
                     "перенесена из соседнего диапазона", "ripresa da una fascia vicina",
                     "aus einem Nachbarbereich übernommen");
    d.addTranslation("Zakres", "Band", "Диапазон", "Fascia", "Bereich");
    d.addTranslation("Korekta", "Correction", "Поправка", "Correzione", "Korrektur");
    d.addTranslation("Tabela", "Table", "Таблица", "Tabella", "Tabelle");
    d.addTranslation("Przedziały", "Bins", "Ячейки", "Celle", "Zellen");
    d.addTranslation("Próbki", "Samples", "Выборки", "Campioni", "Messwerte");
    // The procedures on a terminal.
    d.addTranslation("Naciśnij Enter, aby kontynuować", "Press Enter to continue",
                     "Нажмите Enter, чтобы продолжить", "Premere Invio per continuare",
                     "Zum Fortfahren Enter drücken");
    // Option names such as --yes, --write and mount --set stay the same in every language, since
    // they are typed exactly as given.
    d.addTranslation("Brak odpowiedzi; użyj --yes", "No answer; use --yes",
                     "Нет ответа; используйте --yes", "Nessuna risposta; usare --yes",
                     "Keine Antwort; --yes verwenden");
    // These are labels for the autocalibration as printed on a terminal: the reducer pressure, the
    // cycle and the difference.
    d.addTranslation("Ciśnienie reduktora", "Reducer pressure", "Давление редуктора",
                     "Pressione del riduttore", "Verdampferdruck");
    d.addTranslation("Cykl", "Cycle", "Цикл", "Ciclo", "Zyklus");
    d.addTranslation("różnica", "difference", "разница", "differenza", "Differenz");
    d.addTranslation("Dane montażowe są puste; najpierw ustaw je poleceniem mount --set",
                     "The mounting data are empty; set them first with mount --set",
                     "Данные монтажа пусты; сначала задайте их командой mount --set",
                     "I dati di montaggio sono vuoti; impostarli prima con mount --set",
                     "Die Einbaudaten sind leer; zuerst mit mount --set setzen");
    // These rows label the two phases of the driving map, on petrol and on LPG, and the values
    // each phase collects.
    d.addTranslation("Jazda na benzynie", "Driving on petrol", "Езда на бензине", "Guida a benzina",
                     "Fahrt mit Benzin");
    d.addTranslation("wartości na benzynie", "petrol values", "значений на бензине",
                     "valori a benzina", "Werte mit Benzin");
    d.addTranslation("wartości na LPG", "LPG values", "значений на газе", "valori a GPL",
                     "Werte mit LPG");
    d.addTranslation("Jazda na LPG", "Driving on LPG", "Езда на газе", "Guida a GPL",
                     "Fahrt mit LPG");
    d.addTranslation("Korekty nie zostały wpisane; użyj --write",
                     "The corrections were not written; use --write",
                     "Поправки не записаны; используйте --write",
                     "Le correzioni non sono state scritte; usare --write",
                     "Die Korrekturen wurden nicht geschrieben; --write verwenden");
    // orven-cli --help.
    d.addTranslation("autokalibracja na biegu jałowym; --yes odpowiada na pytania procedury",
                     "autocalibration at idle; --yes answers the procedure's questions",
                     "самокалибровка на холостом ходу; --yes отвечает на вопросы процедуры",
                     "autocalibrazione al minimo; --yes risponde alle domande della procedura",
                     "Autokalibrierung im Leerlauf; --yes beantwortet die Fragen des Ablaufs");
    // The letter N stays as N in all five texts.
    d.addTranslation(
        "mapa wtrysków w czasie jazdy: N s na benzynie, potem N s na LPG; --write wpisuje korekty",
        "injection map while driving: N s on petrol, then N s on LPG; --write writes the "
        "corrections",
        "карта впрыска во время езды: N с на бензине, затем N с на газе; --write записывает "
        "поправки",
        "mappa di iniezione durante la guida: N s a benzina, poi N s a GPL; --write scrive le "
        "correzioni",
        "Einspritzkarte während der Fahrt: N s mit Benzin, dann N s mit LPG; --write schreibt "
        "die Korrekturen");
}

}  // namespace

// A function-local static is built on the first call, and since C++11 that initialisation happens
// only once even if threads race. The lambda lets the const object be filled by a helper that
// needs a mutable dictionary.
const CMessageDictionary& calibrationDictionary() {
    static const CMessageDictionary dictionary = [] {
        CMessageDictionary d;
        fillCalibrationDictionary(d);
        return d;
    }();
    return dictionary;
}

// The table is tried only for a language above LANG_PL and below LANGUAGE_COUNT, and only when
// translate returned the key unchanged. For example, in English, if translate gives back "Cykl"
// itself, the table's "Cycle" is returned; if the table has no entry either, the Polish key comes
// back. Any exception from the lookup falls back to the same result.
std::string calibrationTranslate(std::string_view pl) {
    const int language = getLanguage();
    std::string text = translate(pl);
    if (language <= LANG_PL || language >= LANGUAGE_COUNT || text != pl) {
        return text;
    }
    try {
        const std::string* own = calibrationDictionary().find(pl, language);
        return own ? *own : text;
    } catch (...) {
        return text;
    }
}
