/*
 * Fills the plots page's text catalog: the constructor calls fillTexts, which registers one text
 * for each identifier declared in CPlotTexts.
 */
#include "pages/plottexts.h"

// The catalog is filled inside the constructor, so an object is ready once built; a virtual call
// made here reaches this class's fillTexts only.
CPlotTexts::CPlotTexts() {
    fillTexts();
}

void CPlotTexts::fillTexts() {
    addCatalogText(TITLE, "Wykresy");
    addCatalogText(PAUSE, "Wstrzymaj");
    addCatalogText(RESUME, "Wznów");
    addCatalogText(CURSOR_HINT, "Kliknij wykres, aby odczytać wartości w danej chwili");
    addCatalogText(ENGINE_SPEED, "Obroty [obr/min]");
    addCatalogText(INJECTION, "Czasy wtrysku [ms]");
    addCatalogText(PRESSURES, "Ciśnienie i podciśnienie [kPa]");
    addCatalogText(LAMBDA, "Sonda lambda [V]");
    addCatalogText(TEMPERATURES, "Temperatury [°C]");
    // The two fuel names pass a third argument, "plots", which the other entries leave out.
    addCatalogText(PETROL, "Benzyna", "plots");
    addCatalogText(LPG, "LPG", "plots");
    addCatalogText(PRESSURE, "Ciśnienie");
    addCatalogText(VACUUM, "Podciśnienie");
    addCatalogText(REDUCER, "Reduktor");
    addCatalogText(LPG_TEMPERATURE, "Gaz");
    addCatalogText(TIME, "Czas [s]");
    addCatalogText(TIME_MINUTES, "Czas [min]");
    addCatalogText(RPM_UNIT, "obr/min");
}
