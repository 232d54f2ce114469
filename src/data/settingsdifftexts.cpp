#include "data/settingsdifftexts.h"

namespace {

// Rows: (Polish key, English, Russian, Italian, German).
void fillSettingsDiffDictionary(CMessageDictionary& d) {
    d.addTranslation("Minimalny czas wtrysku LPG [ms]", "Minimal LPG time [ms]",
                     "Минимальное время впрыска LPG [ms]", "Tempo minimo di iniezione GPL [ms]",
                     "Minimale LPG-Einspritzzeit [ms]");
    d.addTranslation("Sygnalizacja buzera", "Buzzer signalling", "Сигнализация зуммера",
                     "Segnalazione del cicalino", "Summersignal");
    d.addTranslation("Wykrywanie przekroczenia prądu wtryskiwaczy LPG",
                     "Enable LPG injectors current overload control",
                     "Контроль перегрузки по току инжекторов LPG",
                     "Controllo del sovraccarico di corrente degli iniettori GPL",
                     "Überstromerkennung der LPG-Einspritzdüsen");
    d.addTranslation("Normalna", "Normal", "Обычная", "Normale", "Normal");
    d.addTranslation("Rozszerzona", "Extended", "Расширенная", "Estesa", "Erweitert");
    d.addTranslation("Data montażu", "Date of mount", "Дата монтажа", "Data di montaggio",
                     "Einbaudatum");
    d.addTranslation("Rozmiar wtryskiwaczy LPG [mm]", "LPG injectors size [mm]",
                     "Размер инжекторов LPG [mm]", "Dimensione degli iniettori GPL [mm]",
                     "Größe der LPG-Einspritzdüsen [mm]");
    d.addTranslation("Pojemność silnika [cm3]", "Engine capacity [cm3]", "Объём двигателя [cm3]",
                     "Cilindrata del motore [cm3]", "Hubraum [cm3]");
    d.addTranslation("Nazwa zakładu montującego", "Mounting service name",
                     "Название монтажной мастерской", "Nome dell'officina di montaggio",
                     "Name der Einbauwerkstatt");
}

}  // namespace

const CMessageDictionary& settingsDiffDictionary() {
    static const CMessageDictionary dictionary = [] {
        CMessageDictionary filled;
        fillSettingsDiffDictionary(filled);
        return filled;
    }();
    return dictionary;
}

std::string settingsDiffTranslate(std::string_view pl) {
    const int language = getLanguage();
    if (language > LANG_PL && language < LANGUAGE_COUNT) {
        try {
            if (const std::string* own = settingsDiffDictionary().find(pl, language)) {
                return *own;
            }
        } catch (...) {
            // translate below never fails
        }
    }
    return translate(pl);
}
