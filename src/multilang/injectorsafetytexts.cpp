#include "multilang/injectorsafetytexts.h"

CInjectorSafetyTexts::CInjectorSafetyTexts() {
    fillTexts();
}

std::string CInjectorSafetyTexts::numbers(const std::vector<int>& injectors) {
    std::string list;
    for (int injector : injectors) {
        list += list.empty() ? "" : ", ";
        list += std::to_string(injector);
    }
    return list;
}

std::string CInjectorSafetyTexts::withNumbers(int32_t id, const std::vector<int>& injectors) const {
    return text(id) + " " + numbers(injectors);
}

void CInjectorSafetyTexts::fillTexts() {
    addText(OFF_LIST, "Wyłączone wtryskiwacze LPG:", "LPG injectors switched off:",
            "Отключённые форсунки LPG:", "Iniettori GPL spenti:", "Abgeschaltete LPG-Injektoren:");
    addText(ON_WHEN_LEFT, "Po opuszczeniu tej strony program włączy je ponownie.",
            "The program switches them back on when you leave this page.",
            "При выходе с этой страницы программа снова их включит.",
            "Uscendo da questa pagina il programma li riaccende.",
            "Beim Verlassen dieser Seite schaltet das Programm sie wieder ein.");
    addText(SWITCHED_ON, "Ponownie włączono wtryskiwacze LPG:", "LPG injectors switched back on:",
            "Снова включены форсунки LPG:", "Iniettori GPL riaccesi:",
            "LPG-Injektoren wieder eingeschaltet:");
    addText(NOT_SWITCHED_ON, "Nie udało się ponownie włączyć wtryskiwaczy LPG:",
            "Could not switch LPG injectors back on:", "Не удалось снова включить форсунки LPG:",
            "Impossibile riaccendere gli iniettori GPL:",
            "LPG-Injektoren konnten nicht wieder eingeschaltet werden:");
    addText(CHECK_LINK,
            "Sprawdź połączenie ze sterownikiem i włącz je, zanim samochód opuści warsztat.",
            "Check the connection with the controller and switch them on before the car leaves "
            "the workshop.",
            "Проверьте связь с контроллером и включите их, прежде чем автомобиль покинет "
            "мастерскую.",
            "Controllare il collegamento con la centralina e riaccenderli prima che l'auto lasci "
            "l'officina.",
            "Prüfen Sie die Verbindung zur Steuereinheit und schalten Sie sie ein, bevor das "
            "Fahrzeug die Werkstatt verlässt.");
    addText(MASK_UNKNOWN, "Nie można odczytać maski wtryskiwaczy LPG",
            "Can't read the LPG injector mask", "Не удалось прочитать маску форсунок LPG",
            "Impossibile leggere la maschera degli iniettori GPL",
            "Die LPG-Injektormaske kann nicht gelesen werden");
}
