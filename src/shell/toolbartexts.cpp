/*
 * Registers the toolbar's Polish texts: faces under ids 10 to 12 and tool tips under ids 101 to
 * 112. tipId's offset of 100 keeps the two ranges apart.
 */
#include "shell/toolbartexts.h"

CToolBarTexts::CToolBarTexts() {
    fillTexts();
}

void CToolBarTexts::fillTexts() {
    // A face and a tip of the same button share its number; button 10, for example, has face id 10
    // and tip id 110.
    addCatalogText(faceId(10), "Ustawienia fabryczne", "toolbar button");
    addCatalogText(faceId(11), "Wczytaj z pliku", "toolbar button");
    addCatalogText(faceId(12), "Zapisz do pliku", "toolbar button");
    addCatalogText(tipId(1), "Konfiguracja sterownika");
    addCatalogText(tipId(2),
                   "Wskaźniki: obroty, temperatura, ciśnienie, sonda lambda i czasy wtrysków");
    addCatalogText(tipId(3), "Autokalibracja na biegu jałowym");
    addCatalogText(tipId(4), "Autokalibracja w czasie jazdy: mapa wtrysków");
    // Only some texts pass a third argument to addCatalogText, here "toolbar tip" next to the
    // Polish text.
    addCatalogText(tipId(5), "Ręczna modyfikacja mieszanki", "toolbar tip");
    addCatalogText(tipId(6), "Kalibracja czujnika poziomu LPG");
    addCatalogText(tipId(7), "Kody błędów sterownika");
    addCatalogText(tipId(8), "Narzędzia serwisowe: wyłączanie wtryskiwaczy LPG");
    addCatalogText(tipId(9), "Informacje o sterowniku i dane montażu");
    addCatalogText(tipId(10), "Przywróć ustawienia fabryczne sterownika");
    addCatalogText(tipId(11), "Wczytaj ustawienia z pliku i wpisz je do sterownika");
    addCatalogText(tipId(12), "Zapisz ustawienia sterownika do pliku");
}
