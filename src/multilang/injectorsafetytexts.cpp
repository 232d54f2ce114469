/*
 * Supplies the translated texts warning about switched-off LPG injectors. They are registered by
 * id in the catalog when the object is built, and some are followed by a list of injector numbers.
 */
#include "multilang/injectorsafetytexts.h"

CInjectorSafetyTexts::CInjectorSafetyTexts() {
    fillTexts();
}

std::string CInjectorSafetyTexts::numbers(const std::vector<int>& injectors) {
    std::string list;
    for (int injector : injectors) {
        // Separators go only between numbers: {1, 3, 4} gives "1, 3, 4", and an empty list gives
        // an empty string.
        list += list.empty() ? "" : ", ";
        list += std::to_string(injector);
    }
    return list;
}

std::string CInjectorSafetyTexts::withNumbers(int32_t id, const std::vector<int>& injectors) const {
    return text(id) + " " + numbers(injectors);
}

void CInjectorSafetyTexts::fillTexts() {
    addCatalogText(OFF_LIST, "Wyłączone wtryskiwacze LPG:");
    addCatalogText(ON_WHEN_LEFT, "Po opuszczeniu tej strony program włączy je ponownie.");
    addCatalogText(SWITCHED_ON, "Ponownie włączono wtryskiwacze LPG:");
    addCatalogText(NOT_SWITCHED_ON, "Nie udało się ponownie włączyć wtryskiwaczy LPG:");
    addCatalogText(
        CHECK_LINK,
        "Sprawdź połączenie ze sterownikiem i włącz je, zanim samochód opuści warsztat.");
    addCatalogText(MASK_UNKNOWN, "Nie można odczytać maski wtryskiwaczy LPG");
}
