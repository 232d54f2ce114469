#include "pages/plottexts.h"

CPlotTexts::CPlotTexts() {
    fillTexts();
}

void CPlotTexts::fillTexts() {
    addText(TITLE, "Wykresy", "Plots", "Графики", "Grafici", "Diagramme");
    addText(PAUSE, "Wstrzymaj", "Pause", "Пауза", "Pausa", "Anhalten");
    addText(RESUME, "Wznów", "Resume", "Продолжить", "Riprendi", "Fortsetzen");
    addText(CURSOR_HINT, "Kliknij wykres, aby odczytać wartości w danej chwili",
            "Click a plot to read the values at that time",
            "Щёлкните по графику, чтобы прочитать значения в этот момент",
            "Fai clic su un grafico per leggere i valori in quell'istante",
            "Ein Klick ins Diagramm zeigt die Werte zu diesem Zeitpunkt");
    addText(ENGINE_SPEED, "Obroty [obr/min]", "Engine speed [rpm]", "Обороты [об/мин]",
            "Giri motore [giri/min]", "Drehzahl [U/min]");
    addText(INJECTION, "Czasy wtrysku [ms]", "Injection times [ms]", "Время впрыска [мс]",
            "Tempi di iniezione [ms]", "Einspritzzeiten [ms]");
    addText(PRESSURES, "Ciśnienie i podciśnienie [kPa]", "Pressure and vacuum [kPa]",
            "Давление и разрежение [кПа]", "Pressione e depressione [kPa]",
            "Druck und Unterdruck [kPa]");
    addText(LAMBDA, "Sonda lambda [V]", "Lambda probe [V]", "Лямбда-зонд [В]", "Sonda lambda [V]",
            "Lambdasonde [V]");
    addText(TEMPERATURES, "Temperatury [°C]", "Temperatures [°C]", "Температуры [°C]",
            "Temperature [°C]", "Temperaturen [°C]");
    addText(PETROL, "Benzyna", "Petrol", "Бензин", "Benzina", "Benzin");
    addText(LPG, "LPG", "LPG", "LPG", "GPL", "LPG");
    addText(PRESSURE, "Ciśnienie", "Pressure", "Давление", "Pressione", "Druck");
    addText(VACUUM, "Podciśnienie", "Vacuum", "Разрежение", "Depressione", "Unterdruck");
    addText(REDUCER, "Reduktor", "Reducer", "Редуктор", "Riduttore", "Verdampfer");
    addText(LPG_TEMPERATURE, "Gaz", "Gas", "Газ", "Gas", "Gas");
    addText(TIME, "Czas [s]", "Time [s]", "Время [с]", "Tempo [s]", "Zeit [s]");
    addText(TIME_MINUTES, "Czas [min]", "Time [min]", "Время [мин]", "Tempo [min]", "Zeit [min]");
    addText(RPM_UNIT, "obr/min", "rpm", "об/мин", "giri/min", "U/min");
}
