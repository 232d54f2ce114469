#include "pages/mapconfidencetexts.h"

CMapConfidenceTexts::CMapConfidenceTexts() {
    CMapConfidenceTexts::fillTexts();
}

void CMapConfidenceTexts::fillTexts() {
    addText(HEADING, "Korekty z mapy", "Corrections from the map", "Поправки по карте",
            "Correzioni dalla mappa", "Korrekturen aus dem Kennfeld");
    addText(THIN, "Za mało danych: korekty niepewne", "Too little data: corrections uncertain",
            "Мало данных: поправки ненадёжны", "Dati insufficienti: correzioni incerte",
            "Zu wenig Daten: Korrekturen unsicher");
    addText(ENOUGH, "Dane wystarczające", "Enough data", "Данных достаточно", "Dati sufficienti",
            "Genügend Daten");
    addText(TIME_COLUMN, "Czas [ms]", "Time [ms]", "Время [ms]", "Tempo [ms]", "Zeit [ms]");
    addText(CORRECTION_COLUMN, "Kor. [%]", "Corr. [%]", "Попр. [%]", "Corr. [%]", "Korr. [%]");
    addText(BINS_COLUMN, "Przedz.", "Bins", "Инт.", "Interv.", "Ber.");
    addText(SAMPLES_COLUMN, "Próbki", "Samples", "Выборки", "Campioni", "Proben");
    addText(EXTRAPOLATED, "~ przeniesiona z sąsiedniego zakresu", "~ taken from a neighbour band",
            "~ взята из соседнего диапазона", "~ presa dalla fascia vicina",
            "~ vom Nachbarbereich übernommen");
    addText(GATHERED, "Próbki benzyna / LPG:", "Samples petrol / LPG:", "Выборки бензин / LPG:",
            "Campioni benzina / GPL:", "Proben Benzin / LPG:");
    addText(EMPTY, "brak danych", "no data", "нет данных", "nessun dato", "keine Daten");
}
