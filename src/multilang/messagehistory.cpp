/*
 * Fills the CMessageDictionary it is given, by reference, with five-language rows for stored
 * copies of controller settings and their restore, the settings history table and its differences,
 * the installation report's record of the session, and the serial port diagnostics.
 * fillHistoryMessages keeps no state of its own: it makes one addTranslation call per row, in a
 * fixed order. Every column renders the same message as the Polish key, down to its closing
 * punctuation, units in brackets and literal system names such as paths and group names.
 */
#include "multilang/translate.h"

// Rows of the snapshots, their history, the differences and the port doctor: (Polish key,
// English, Russian, Italian, German).
void fillHistoryMessages(CMessageDictionary& d) {
    // These four rows read as operation names (a settings change, a setup times correction change,
    // a load from a file, a restore of a copy) and pair with the Operation column title further
    // down.
    d.addTranslation("Zmiana ustawień", "Settings change", "Изменение установок",
                     "Modifica impostazioni", "Einstellungsänderung");
    d.addTranslation("Zmiana korekty czasów", "Setup times change", "Изменение коррекции времён",
                     "Modifica correzione tempi", "Änderung der Zeitenkorrektur");
    d.addTranslation("Wczytanie z pliku", "Load from file", "Загрузка из файла",
                     "Caricamento da file", "Laden aus Datei");
    d.addTranslation("Przywrócenie kopii", "Restore of a copy", "Восстановление копии",
                     "Ripristino di una copia", "Wiederherstellung einer Kopie");
    // The Polish key says LPG while the Italian column says GPL, the Italian name for the same
    // gas; that difference holds in every row of both files that names the gas.
    d.addTranslation("Raport montażu instalacji LPG", "LPG installation report",
                     "Отчёт о монтаже установки LPG", "Rapporto di installazione GPL",
                     "LPG-Einbaubericht");
    d.addTranslation("Data", "Date", "Дата", "Data", "Datum");
    d.addTranslation("Sterownik", "Controller", "Контроллер", "Centralina", "Steuergerät");
    d.addTranslation("Numer seryjny", "Serial number", "Серийный номер", "Numero di serie",
                     "Seriennummer");
    d.addTranslation("Wersja", "Version", "Версия", "Versione", "Version");
    // Working-time labels: Italian and German use their own words for petrol, while LPG stays as
    // written in every column except Italian.
    d.addTranslation("Czas pracy na benzynie", "Working time on petrol", "Время работы на бензине",
                     "Tempo di funzionamento a benzina", "Betriebszeit mit Benzin");
    d.addTranslation("Czas pracy na LPG", "Working time on LPG", "Время работы на LPG",
                     "Tempo di funzionamento a GPL", "Betriebszeit mit LPG");
    d.addTranslation("Dane montażowe", "Mounting data", "Монтажные данные", "Dati di montaggio",
                     "Einbaudaten");
    // Write and print failures are separate keys and separate full sentences, each ending with a
    // full stop in all five columns.
    d.addTranslation("Nie można zapisać raportu.", "Cannot write the report.",
                     "Не удалось записать отчёт.", "Impossibile scrivere il rapporto.",
                     "Der Bericht kann nicht geschrieben werden.");
    // What the report says about this session's work on the controller.
    d.addTranslation("Nie można wydrukować raportu.", "Cannot print the report.",
                     "Не удалось напечатать отчёт.", "Impossibile stampare il rapporto.",
                     "Der Bericht kann nicht gedruckt werden.");
    // A full sentence for a session step that was not carried out, unlike the bare status words
    // below, which need a noun to attach to.
    d.addTranslation("Nie wykonano w tej sesji.", "Not done in this session.",
                     "В этом сеансе не выполнялось.", "Non eseguito in questa sessione.",
                     "In dieser Sitzung nicht durchgeführt.");
    // The two autocalibration kinds, at idle and while driving; the status words that follow read
    // as their outcome.
    d.addTranslation("Autokalibracja na biegu jałowym", "Autocalibration at idle",
                     "Самокалибровка на холостом ходу", "Autocalibrazione al minimo",
                     "Autokalibrierung im Leerlauf");
    d.addTranslation("Autokalibracja podczas jazdy", "Autocalibration while driving",
                     "Самокалибровка во время движения", "Autocalibrazione durante la guida",
                     "Autokalibrierung während der Fahrt");
    // In Polish, Russian and Italian these status words are feminine forms that agree with
    // Autokalibracja, Самокалибровка and autocalibrazione, so placing them after a masculine or
    // neuter noun would read wrongly; English and German show no such agreement.
    d.addTranslation("Zakończona", "Completed", "Завершена", "Completata", "Abgeschlossen");
    d.addTranslation("Przerwana", "Stopped", "Прервана", "Interrotta", "Abgebrochen");
    d.addTranslation("Nieudana", "Failed", "Не удалась", "Non riuscita", "Fehlgeschlagen");
    // AUTO stays in capitals and untranslated in every column, as the name of a mode rather than a
    // word.
    d.addTranslation(
        "Sterownik nie wrócił do trybu AUTO.", "The controller did not return to AUTO mode.",
        "Контроллер не вернулся в режим AUTO.", "La centralina non è tornata in modalità AUTO.",
        "Das Steuergerät ist nicht in den AUTO-Modus zurückgekehrt.");
    // Success and failure outcomes of writing the setup times corrections; the success sentence
    // mentions a chart below in all five columns, so its wording must change together with the
    // layout.
    d.addTranslation("Korekty czasów zapisane w sterowniku (wykres poniżej).",
                     "Setup times corrections written to the controller (chart below).",
                     "Коррекции времён записаны в контроллер (график ниже).",
                     "Correzioni dei tempi scritte nella centralina (grafico sotto).",
                     "Zeitenkorrekturen in das Steuergerät geschrieben (Diagramm unten).");
    d.addTranslation("Zapisanie korekt czasów nie powiodło się.",
                     "Writing the setup times corrections failed.",
                     "Не удалось записать коррекции времён.",
                     "Scrittura delle correzioni dei tempi non riuscita.",
                     "Das Schreiben der Zeitenkorrekturen ist fehlgeschlagen.");
    // Error memory section: its heading, the clear action, and the before, after and last-read
    // titles that show the memory around a clear.
    d.addTranslation("Pamięć błędów", "Error memory", "Память ошибок", "Memoria errori",
                     "Fehlerspeicher");
    d.addTranslation("Kasowanie błędów", "Errors cleared", "Стирание ошибок",
                     "Cancellazione errori", "Fehler gelöscht");
    d.addTranslation("Przed kasowaniem", "Before clearing", "До стирания",
                     "Prima della cancellazione", "Vor dem Löschen");
    d.addTranslation("Po kasowaniu", "After clearing", "После стирания", "Dopo la cancellazione",
                     "Nach dem Löschen");
    d.addTranslation("Ostatni odczyt", "Last read", "Последнее считывание", "Ultima lettura",
                     "Letzte Abfrage");
    // No errors and Not read are different states: the first says a read found nothing, the second
    // that no read took place, so neither can stand in for the other.
    d.addTranslation("Brak błędów", "No errors", "Нет ошибок", "Nessun errore", "Keine Fehler");
    d.addTranslation("Nie odczytano", "Not read", "Не считано", "Non letto", "Nicht gelesen");
    d.addTranslation("Błędów nie kasowano w tej sesji.",
                     "The errors were not cleared in this session.",
                     "В этом сеансе ошибки не стирались.",
                     "Gli errori non sono stati cancellati in questa sessione.",
                     "Die Fehler wurden in dieser Sitzung nicht gelöscht.");
    d.addTranslation("Test wtryskiwaczy", "Injector test", "Тест форсунок", "Test degli iniettori",
                     "Injektortest");
    d.addTranslation("Wszystkie wtryskiwacze LPG włączone", "All LPG injectors on",
                     "Все форсунки LPG включены", "Tutti gli iniettori GPL attivi",
                     "Alle LPG-Injektoren eingeschaltet");
    // The parentheses and the lowercase start are part of this key and every column keeps both,
    // since the text is an aside rather than a sentence of its own.
    d.addTranslation("(niepotwierdzone)", "(not confirmed)", "(не подтверждено)",
                     "(non confermato)", "(nicht bestätigt)");
    // End-of-test pair: the positive outcome ends with a full stop and the negative one with an
    // exclamation mark, in every column, and they are distinct keys.
    d.addTranslation("Na koniec wszystkie wtryskiwacze LPG włączone.",
                     "At the end all LPG injectors are on.", "В конце все форсунки LPG включены.",
                     "Alla fine tutti gli iniettori GPL sono attivi.",
                     "Am Ende sind alle LPG-Injektoren eingeschaltet.");
    d.addTranslation("Na koniec nie wszystkie wtryskiwacze LPG są włączone!",
                     "At the end not all LPG injectors are on!",
                     "В конце не все форсунки LPG включены!",
                     "Alla fine non tutti gli iniettori GPL sono attivi!",
                     "Am Ende sind nicht alle LPG-Injektoren eingeschaltet!");
    // The colon is part of the key, as in the other label rows here that introduce something after
    // them, and each translation keeps it.
    d.addTranslation("Pominięto wcześniejsze wpisy:", "Earlier entries left out:",
                     "Пропущено более ранних записей:", "Voci precedenti omesse:",
                     "Ausgelassene frühere Einträge:");
    // Settings history heading and its Time, Operation and Differences column titles; Italian uses
    // Ora, the time of day, rather than the Tempo of the working-time rows.
    d.addTranslation("Historia ustawień", "Settings history", "История установок",
                     "Cronologia impostazioni", "Einstellungsverlauf");
    d.addTranslation("Czas", "Time", "Время", "Ora", "Zeit");
    d.addTranslation("Operacja", "Operation", "Операция", "Operazione", "Vorgang");
    d.addTranslation("Różnice", "Differences", "Различия", "Differenze", "Unterschiede");
    // Column titles for comparing one setting between a stored copy and the controller's present
    // contents, followed by the Restore action for that copy.
    d.addTranslation("Ustawienie", "Setting", "Установка", "Impostazione", "Einstellung");
    d.addTranslation("W kopii", "In the copy", "В копии", "Nella copia", "In der Kopie");
    d.addTranslation("W sterowniku teraz", "In the controller now", "В контроллере сейчас",
                     "Nella centralina ora", "Im Steuergerät jetzt");
    d.addTranslation("Przywróć", "Restore", "Восстановить", "Ripristina", "Wiederherstellen");
    // Two-state values as lowercase words; the Russian column uses the abbreviations вкл. and
    // выкл., and their full stops are part of the translated text.
    d.addTranslation("włączone", "on", "вкл.", "attivo", "ein");
    d.addTranslation("wyłączone", "off", "выкл.", "disattivo", "aus");
    // Setting names for the comparison. The Polish Dodatek is rendered as Main correction in every
    // column, and the report's before and after autocalibration rows use the same term, so a
    // change of wording belongs in both files.
    d.addTranslation("Dodatek [ms]", "Main correction [ms]", "Основная поправка [ms]",
                     "Correzione principale [ms]", "Hauptkorrektur [ms]");
    d.addTranslation("Wzmocnienie ciśnienia", "Pressure gain", "Усиление давления",
                     "Guadagno della pressione", "Druckverstärkung");
    d.addTranslation("Przesunięcie PWM [ms]", "PWM offset [ms]", "Смещение PWM [ms]",
                     "Offset PWM [ms]", "PWM-Versatz [ms]");
    d.addTranslation("Wypełnienie PWM [%]", "PWM duty [%]", "Заполнение PWM [%]",
                     "Duty cycle PWM [%]", "PWM-Tastverhältnis [%]");
    d.addTranslation("Impuls rozgrzewania wtryskiwaczy [ms]", "Injector warming impulse [ms]",
                     "Импульс разогрева инжекторов [ms]", "Impulso di riscaldamento iniettori [ms]",
                     "Düsenerwärmungsimpuls [ms]");
    // Unit symbols in brackets, V and °C here and ms and % above, are identical in every column;
    // only the words around them are translated.
    d.addTranslation("Minimalne napięcie zasilania [V]", "Minimal supply voltage [V]",
                     "Минимальное напряжение питания [V]", "Tensione minima di alimentazione [V]",
                     "Minimale Versorgungsspannung [V]");
    d.addTranslation(
        "Maksymalna temperatura sterownika [°C]", "Maximal controller temperature [°C]",
        "Максимальная температура контроллера [°C]", "Temperatura massima della centralina [°C]",
        "Maximale Steuergerätetemperatur [°C]");
    // The setting-name form of the setup times correction, in percent; the operation and
    // write-outcome rows above use the same English term.
    d.addTranslation("Korekta czasów [%]", "Setup times correction [%]", "Коррекция времён [%]",
                     "Correzione dei tempi [%]", "Zeitenkorrektur [%]");
    d.addTranslation("Warsztat montujący", "Mounting workshop", "Монтажная мастерская",
                     "Officina di montaggio", "Einbauwerkstatt");
    // Shown when a comparison has nothing to list; a full sentence ending with a full stop.
    d.addTranslation("Brak różnic.", "No differences.", "Различий нет.", "Nessuna differenza.",
                     "Keine Unterschiede.");
    // Long messages are split into adjacent string literals, which C++ joins into one. The space
    // stays at the end of the first piece, so the German reads nichts wurde geschrieben and the
    // words are not run together.
    d.addTranslation(
        "Nie udało się zapisać kopii tego, co zawiera sterownik; nic nie zostało wpisane.",
        "Could not store a copy of what the controller holds; nothing was written.",
        "Не удалось сохранить копию содержимого контроллера; ничего не записано.",
        "Impossibile salvare una copia del contenuto della centralina; nulla è stato scritto.",
        "Eine Kopie des Steuergeräteinhalts konnte nicht gespeichert werden; nichts wurde "
        "geschrieben.");
    // Each refusal or limit of a restore ends by saying what remains: nothing written, or the
    // controller's own mounting data. Every translation keeps both halves, split by a semicolon.
    d.addTranslation("Tej kopii nie można przywrócić; nic nie zostało wpisane.",
                     "This copy cannot be restored; nothing was written.",
                     "Эту копию нельзя восстановить; ничего не записано.",
                     "Questa copia non può essere ripristinata; nulla è stato scritto.",
                     "Diese Kopie kann nicht wiederhergestellt werden; nichts wurde geschrieben.");
    d.addTranslation("Kopia nie zawiera danych montażowych; dane w sterowniku pozostają.",
                     "The copy holds no mounting data; the controller keeps its own.",
                     "Копия не содержит монтажных данных; в контроллере они остаются.",
                     "La copia non contiene dati di montaggio; la centralina mantiene i suoi.",
                     "Die Kopie enthält keine Einbaudaten; das Steuergerät behält seine.");
    // These rows end in a colon and introduce what follows; the confirmation question after them
    // ends with a question mark in every column.
    d.addTranslation(
        "Przywrócono:", "Restored:", "Восстановлено:", "Ripristinato:", "Wiederhergestellt:");
    d.addTranslation("Różnice względem sterownika:", "Differences from the controller:",
                     "Отличия от контроллера:", "Differenze rispetto alla centralina:",
                     "Unterschiede zum Steuergerät:");
    d.addTranslation(
        "Wpisać te ustawienia do sterownika?", "Write these settings to the controller?",
        "Записать эти установки в контроллер?", "Scrivere queste impostazioni nella centralina?",
        "Diese Einstellungen in das Steuergerät schreiben?");
    // Two distinct empty results: no copies at all for this controller, versus no copy that
    // matches a given identifier.
    d.addTranslation(
        "Brak zapisanych kopii tego sterownika.", "No stored copies of this controller.",
        "Нет сохранённых копий этого контроллера.", "Nessuna copia salvata di questa centralina.",
        "Keine gespeicherten Kopien dieses Steuergeräts.");
    d.addTranslation("Nie ma kopii o tym identyfikatorze.",
                     "There is no copy with this identifier.", "Копии с этим идентификатором нет.",
                     "Non esiste una copia con questo identificatore.",
                     "Es gibt keine Kopie mit dieser Kennung.");
    // A lowercase name for the snapshot holding the controller's state as found; only German
    // capitalises it, since Urzustand is a noun.
    d.addTranslation("stan zastany", "as found", "исходное", "stato trovato", "Urzustand");
    d.addTranslation("Kopia", "Copy", "Копия", "Copia", "Kopie");
    // Port diagnostics begin with the positive result and then the missing-device advice; USB
    // stays unchanged in every column.
    d.addTranslation(
        "Sterownik LPG odpowiada na tym porcie.", "The LPG controller answers on this port.",
        "Контроллер LPG отвечает на этом порту.", "La centralina GPL risponde su questa porta.",
        "Das LPG-Steuergerät antwortet an diesem Port.");
    d.addTranslation("Nie ma takiego urządzenia: podłącz przejściówkę USB.",
                     "There is no such device: plug in the USB adapter.",
                     "Такого устройства нет: подключите USB-адаптер.",
                     "Il dispositivo non esiste: collegare l'adattatore USB.",
                     "Kein solches Gerät: den USB-Adapter anschließen.");
    // The kernel row speaks of USB serial devices and the Windows row of any serial port; Windows,
    // as the system's name, is not translated.
    d.addTranslation("Jądro nie widzi żadnego urządzenia szeregowego USB.",
                     "The kernel sees no USB serial device.",
                     "Ядро не видит ни одного последовательного USB-устройства.",
                     "Il kernel non vede alcun dispositivo seriale USB.",
                     "Der Kernel sieht kein serielles USB-Gerät.");
    d.addTranslation("Windows nie widzi żadnego portu szeregowego.", "Windows sees no serial port.",
                     "Windows не видит ни одного последовательного порта.",
                     "Windows non vede alcuna porta seriale.",
                     "Windows sieht keinen seriellen Port.");
    d.addTranslation("Porty szeregowe widoczne w systemie:", "Serial ports the system sees:",
                     "Последовательные порты в системе:", "Porte seriali viste dal sistema:",
                     "Serielle Ports im System:");
    d.addTranslation("Przejściówka nie ma działającego sterownika Windows:",
                     "The adapter has no working Windows driver:",
                     "У адаптера нет работающего драйвера Windows:",
                     "L'adattatore non ha un driver Windows funzionante:",
                     "Der Adapter hat keinen funktionierenden Windows-Treiber:");
    // Both the Russian and the German text are split after a trailing space, so each joined string
    // keeps its word gap.
    d.addTranslation(
        "Zainstaluj sterownik producenta przejściówki (Menedżer urządzeń pokazuje kod problemu).",
        "Install the adapter maker's driver (Device Manager shows the problem code).",
        "Установите драйвер производителя адаптера (Диспетчер устройств показывает код "
        "проблемы).",
        "Installare il driver del produttore dell'adattatore (Gestione dispositivi mostra il "
        "codice del problema).",
        "Den Treiber des Adapterherstellers installieren (der Geräte-Manager zeigt den "
        "Problemcode).");
    // This lowercase fragment is its own key, separate from the full sentence above that also
    // mentions the problem code.
    d.addTranslation("kod problemu", "problem code", "код проблемы", "codice del problema",
                     "Problemcode");
    d.addTranslation(
        "Urządzenia szeregowe USB widoczne w systemie:", "USB serial devices the system sees:",
        "Последовательные USB-устройства в системе:", "Dispositivi seriali USB visti dal sistema:",
        "Serielle USB-Geräte im System:");
    // dialout is a group name on the system, so it stays untranslated. This row ends with a colon,
    // unlike the shorter permission label further down, which makes them two keys.
    d.addTranslation(
        "Brak uprawnień do portu: dodaj użytkownika do grupy dialout:",
        "No permission for the port: add the user to the dialout group:",
        "Нет прав на порт: добавьте пользователя в группу dialout:",
        "Nessun permesso per la porta: aggiungere l'utente al gruppo dialout:",
        "Keine Berechtigung für den Port: den Benutzer zur Gruppe dialout hinzufügen:");
    d.addTranslation("Zmiana działa po ponownym zalogowaniu się.",
                     "The change takes effect after logging in again.",
                     "Изменение действует после повторного входа в систему.",
                     "La modifica ha effetto dopo un nuovo accesso.",
                     "Die Änderung wirkt nach erneuter Anmeldung.");
    // This key ends without punctuation, unlike the advice sentence after it; adding a full stop
    // would make it a different key.
    d.addTranslation("Port jest zajęty przez inny program", "The port is in use by another program",
                     "Порт занят другой программой", "La porta è usata da un altro programma",
                     "Der Port wird von einem anderen Programm benutzt");
    d.addTranslation("Zamknij ten program i spróbuj ponownie.", "Close that program and try again.",
                     "Закройте эту программу и попробуйте снова.",
                     "Chiudere quel programma e riprovare.",
                     "Dieses Programm schließen und erneut versuchen.");
    // ModemManager and udev are program names and stay unchanged in every column.
    d.addTranslation("ModemManager sprawdza przejściówki USB i przeszkadza w łączności.",
                     "ModemManager probes USB adapters and disturbs the link.",
                     "ModemManager опрашивает USB-адаптеры и мешает связи.",
                     "ModemManager interroga gli adattatori USB e disturba il collegamento.",
                     "ModemManager prüft USB-Adapter und stört die Verbindung.");
    // Starts lowercase with or in every column, reading as the second of two options rather than
    // as a sentence of its own.
    d.addTranslation(
        "albo wyklucz urządzenie regułą udev:", "or exclude the device with a udev rule:",
        "или исключите устройство правилом udev:",
        "oppure escludere il dispositivo con una regola udev:",
        "oder das Gerät mit einer udev-Regel ausschließen:");
    // Each column is split over two literals, and every first piece ends with a space before the
    // joined second piece.
    d.addTranslation(
        "Port otwiera się, ale nie odpowiada na nim sterownik LPG (inne urządzenie albo "
        "sterownik bez zasilania).",
        "The port opens but no LPG controller answers on it (another device, or a controller "
        "without power).",
        "Порт открывается, но контроллер LPG на нём не отвечает (другое устройство или "
        "контроллер без питания).",
        "La porta si apre ma nessuna centralina GPL risponde (altro dispositivo o centralina "
        "senza alimentazione).",
        "Der Port öffnet sich, aber kein LPG-Steuergerät antwortet (anderes Gerät oder "
        "Steuergerät ohne Strom).");
    // A shorter permission label and a group phrase without a group name, both without closing
    // punctuation, kept as keys separate from the dialout-specific rows.
    d.addTranslation("Brak uprawnień do portu", "No permission for the port", "Нет прав на порт",
                     "Nessun permesso per la porta", "Keine Berechtigung für den Port");
    d.addTranslation("dodaj użytkownika do grupy", "add the user to the group",
                     "добавьте пользователя в группу", "aggiungere l'utente al gruppo",
                     "den Benutzer zur Gruppe hinzufügen");
    // A lowercase continuation ending with a full stop: when only the owner may open the device,
    // membership in dialout grants no access.
    d.addTranslation("tylko właściciel może go otworzyć; grupa dialout nie pomoże.",
                     "only its owner may open it; the dialout group will not help.",
                     "открыть его может только владелец; группа dialout не поможет.",
                     "solo il proprietario può aprirla; il gruppo dialout non aiuta.",
                     "nur der Eigentümer darf ihn öffnen; die Gruppe dialout hilft nicht.");
    // The udev rules path is kept verbatim in all five columns because it names a file on the
    // system; only the example abbreviation changes with the language.
    d.addTranslation(
        "Oddaj urządzenie grupie dialout regułą udev, np. w /etc/udev/rules.d/50-serial.rules:",
        "Give the device to the dialout group with a udev rule, e.g. in "
        "/etc/udev/rules.d/50-serial.rules:",
        "Передайте устройство группе dialout правилом udev, например в "
        "/etc/udev/rules.d/50-serial.rules:",
        "Assegnare il dispositivo al gruppo dialout con una regola udev, p. es. in "
        "/etc/udev/rules.d/50-serial.rules:",
        "Das Gerät mit einer udev-Regel der Gruppe dialout geben, z. B. in "
        "/etc/udev/rules.d/50-serial.rules:");
    d.addTranslation(
        "potem podłącz przejściówkę ponownie i dodaj użytkownika do grupy dialout:",
        "then plug the adapter in again and add the user to the dialout group:",
        "затем заново подключите адаптер и добавьте пользователя в группу dialout:",
        "poi ricollegare l'adattatore e aggiungere l'utente al gruppo dialout:",
        "dann den Adapter neu einstecken und den Benutzer zur Gruppe dialout hinzufügen:");
    // The glob patterns /dev/ttyUSB* and /dev/ttyACM* appear unchanged in the key and in every
    // translation.
    d.addTranslation(
        "Nie podłączono żadnej przejściówki USB-szeregowej (brak /dev/ttyUSB* i /dev/ttyACM*).",
        "No USB serial adapter is plugged in (no /dev/ttyUSB* or /dev/ttyACM*).",
        "USB-последовательный адаптер не подключён (нет /dev/ttyUSB* и /dev/ttyACM*).",
        "Nessun adattatore seriale USB collegato (nessun /dev/ttyUSB* o /dev/ttyACM*).",
        "Kein USB-Seriell-Adapter eingesteckt (kein /dev/ttyUSB* oder /dev/ttyACM*).");
    // Three rows tell apart what a given path is when it is not a serial port: a folder, a regular
    // file, or a device without a serial line, with /dev/null as the example.
    d.addTranslation(
        "To nie jest port szeregowy, tylko katalog.", "This is no serial port but a folder.",
        "Это не последовательный порт, а папка.", "Non è una porta seriale ma una cartella.",
        "Das ist keine serielle Schnittstelle, sondern ein Ordner.");
    d.addTranslation("To nie jest port szeregowy, tylko zwykły plik.",
                     "This is no serial port but a regular file.",
                     "Это не последовательный порт, а обычный файл.",
                     "Non è una porta seriale ma un file normale.",
                     "Das ist keine serielle Schnittstelle, sondern eine normale Datei.");
    d.addTranslation(
        "To nie jest port szeregowy, tylko urządzenie bez linii szeregowej (np. /dev/null).",
        "This is no serial port but a device without a serial line (such as /dev/null).",
        "Это не последовательный порт, а устройство без последовательной линии (как /dev/null).",
        "Non è una porta seriale ma un dispositivo senza linea seriale (come /dev/null).",
        "Das ist keine serielle Schnittstelle, sondern ein Gerät ohne serielle Leitung (wie "
        "/dev/null).");
    // The closing hint gives two example device paths, kept verbatim in every column.
    d.addTranslation("Podaj urządzenie portu, np. /dev/ttyUSB0 albo /dev/ttyS0.",
                     "Give the port's device, e.g. /dev/ttyUSB0 or /dev/ttyS0.",
                     "Укажите устройство порта, например /dev/ttyUSB0 или /dev/ttyS0.",
                     "Indicare il dispositivo della porta, p. es. /dev/ttyUSB0 o /dev/ttyS0.",
                     "Das Gerät des Ports angeben, z. B. /dev/ttyUSB0 oder /dev/ttyS0.");
}
