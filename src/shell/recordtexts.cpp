#include "shell/recordtexts.h"

CRecordTexts::CRecordTexts() {
    fillTexts();
}

void CRecordTexts::fillTexts() {
    addText(RECORD, "Nagrywaj", "Record", "Запись", "Registra", "Aufzeichnen");
    addText(RECORD_TIP, "Nagrywaj próbki diagnostyczne do pliku CSV",
            "Record the diagnostic samples to a CSV file",
            "Записывать диагностические выборки в файл CSV",
            "Registra i campioni diagnostici in un file CSV",
            "Diagnosemesswerte in eine CSV-Datei aufzeichnen");
    addText(RECORDING, "Nagrywanie", "Recording", "Запись", "Registrazione", "Aufzeichnung");
    addText(STOPPED, "Nagrywanie zatrzymane", "Recording stopped", "Запись остановлена",
            "Registrazione interrotta", "Aufzeichnung angehalten");
    addText(KEPT_IN, "Zapisane próbki pozostały w pliku", "The samples written are kept in",
            "Записанные выборки сохранены в файле", "I campioni scritti restano nel file",
            "Die geschriebenen Messwerte bleiben in der Datei");
    addText(CANNOT_START, "Nie można rozpocząć nagrywania", "Can't start recording",
            "Не удаётся начать запись", "Impossibile avviare la registrazione",
            "Die Aufzeichnung kann nicht beginnen");
    addText(PLAY, "Odtwarzaj", "Play", "Воспроизвести", "Riproduci", "Abspielen");
    addText(PAUSE, "Pauza", "Pause", "Пауза", "Pausa", "Pause");
    addText(SPEED_TIP, "Szybkość odtwarzania", "Playback speed", "Скорость воспроизведения",
            "Velocità di riproduzione", "Wiedergabegeschwindigkeit");
    addText(JUMP_TIP, "Przejdź do chwili nagrania", "Jump to a time of the recording",
            "Перейти к моменту записи", "Vai a un momento della registrazione",
            "Zu einem Zeitpunkt der Aufzeichnung springen");
    addText(REPLAY, "Odtwarzanie", "Playback", "Воспроизведение", "Riproduzione", "Wiedergabe");
    addText(CANNOT_READ, "Nie można odczytać nagrania", "Can't read the recording",
            "Не удаётся прочитать запись", "Impossibile leggere la registrazione",
            "Die Aufzeichnung kann nicht gelesen werden");
    addText(OPEN_RECORDING, "Otwórz nagranie...", "Open recording...", "Открыть запись...",
            "Apri registrazione...", "Aufzeichnung öffnen...");
    addText(FILE_FILTER, "Nagrania (*.csv)", "Recordings (*.csv)", "Записи (*.csv)",
            "Registrazioni (*.csv)", "Aufzeichnungen (*.csv)");
    addText(PLOTS, "Wykresy", "Plots", "Графики", "Grafici", "Diagramme");
    addText(
        PLOTS_TIP, "Wykresy ostatnich minut: obroty, czasy wtrysku, ciśnienia, lambda, temperatury",
        "Plots of the last minutes: engine speed, injection times, pressures, lambda, temperatures",
        "Графики последних минут: обороты, время впрыска, давление, лямбда, температуры",
        "Grafici degli ultimi minuti: giri, tempi di iniezione, pressioni, lambda, temperature",
        "Diagramme der letzten Minuten: Drehzahl, Einspritzzeiten, Drücke, Lambda, Temperaturen");
    addText(NOT_IN_REPLAY, "Podczas odtwarzania nagrania nic nie jest nagrywane",
            "Nothing is recorded while a recording plays",
            "Во время воспроизведения записи ничего не записывается",
            "Durante la riproduzione di una registrazione non si registra nulla",
            "Während eine Aufzeichnung abgespielt wird, wird nichts aufgezeichnet");
    addText(SAVED_IN, "Nagranie zapisano w pliku", "The recording was saved to",
            "Запись сохранена в файле", "La registrazione è stata salvata nel file",
            "Die Aufzeichnung wurde gespeichert in");
    addText(PLAYING, "Odtwarzanie nagrania", "Playing a recording", "Воспроизведение записи",
            "Riproduzione registrazione", "Aufzeichnung wird abgespielt");
}
