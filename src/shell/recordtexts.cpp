/*
 * Fills the catalogue of recording and replay texts, pairing each id declared in CRecordTexts with
 * its Polish text through addCatalogText. The constructor does the filling, so the texts can be
 * looked up as soon as the object exists.
 */
#include "shell/recordtexts.h"

// This call reaches this class's fillTexts, because by now the object being built is a
// CRecordTexts.
CRecordTexts::CRecordTexts() {
    fillTexts();
}

void CRecordTexts::fillTexts() {
    addCatalogText(RECORD, "Nagrywaj");
    addCatalogText(RECORD_TIP, "Nagrywaj próbki diagnostyczne do pliku CSV");
    addCatalogText(RECORDING, "Nagrywanie");
    addCatalogText(STOPPED, "Nagrywanie zatrzymane");
    addCatalogText(KEPT_IN, "Zapisane próbki pozostały w pliku");
    addCatalogText(CANNOT_START, "Nie można rozpocząć nagrywania");
    addCatalogText(PLAY, "Odtwarzaj");
    addCatalogText(PAUSE, "Pauza");
    addCatalogText(SPEED_TIP, "Szybkość odtwarzania");
    addCatalogText(JUMP_TIP, "Przejdź do chwili nagrania");
    addCatalogText(REPLAY, "Odtwarzanie");
    addCatalogText(CANNOT_READ, "Nie można odczytać nagrania");
    addCatalogText(OPEN_RECORDING, "Otwórz nagranie...");
    addCatalogText(FILE_FILTER, "Nagrania (*.csv)");
    addCatalogText(PLOTS, "Wykresy");
    // The long tip is split over two lines only in the source; it is still one string.
    addCatalogText(
        PLOTS_TIP,
        "Wykresy ostatnich minut: obroty, czasy wtrysku, ciśnienia, lambda, temperatury");
    addCatalogText(NOT_IN_REPLAY, "Podczas odtwarzania nagrania nic nie jest nagrywane");
    addCatalogText(SAVED_IN, "Nagranie zapisano w pliku");
    addCatalogText(PLAYING, "Odtwarzanie nagrania");
}
