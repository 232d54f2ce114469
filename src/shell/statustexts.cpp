/*
 * Pairs each CStatusTexts id with its Polish text. The constructor fills the catalogue, so lookups
 * work as soon as the object exists.
 */
#include "shell/statustexts.h"

CStatusTexts::CStatusTexts() {
    fillTexts();
}

void CStatusTexts::fillTexts() {
    addCatalogText(CONNECTED, "Połączono");
    addCatalogText(NO_ERRORS, "Brak błędów");
    addCatalogText(FACTORY_RESTORED, "Przywrócono ustawienia fabryczne sterownika.");
    addCatalogText(SETTINGS_SAVED, "Ustawienia sterownika zapisano do pliku.");
    addCatalogText(SETTINGS_LOADED, "Ustawienia z pliku wpisano do sterownika.");
    addCatalogText(REPORT_SAVED, "Raport montażu zapisano w pliku");
}
