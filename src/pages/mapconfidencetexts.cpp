/*
 * Fills the data panel's text ids with their catalogue texts, once, in the constructor, so that
 * the view can look up any id from its first paint onwards.
 */
#include "pages/mapconfidencetexts.h"

CMapConfidenceTexts::CMapConfidenceTexts() {
    // The qualified call names this class's own filler; in a constructor a virtual call would
    // reach no further than this class anyway.
    CMapConfidenceTexts::fillTexts();
}

void CMapConfidenceTexts::fillTexts() {
    addCatalogText(HEADING, "Korekty z mapy");
    addCatalogText(THIN, "Za mało danych: korekty niepewne");
    addCatalogText(ENOUGH, "Dane wystarczające");
    addCatalogText(TIME_COLUMN, "Czas [ms]");
    addCatalogText(CORRECTION_COLUMN, "Kor. [%]");
    addCatalogText(BINS_COLUMN, "Przedz.");
    addCatalogText(SAMPLES_COLUMN, "Próbki", "map panel");
    addCatalogText(EXTRAPOLATED, "~ przeniesiona z sąsiedniego zakresu");
    addCatalogText(GATHERED, "Próbki benzyna / LPG:");
    addCatalogText(EMPTY, "brak danych");
}
