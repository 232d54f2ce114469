#include "multilang/translate.h"

// The message dictionary rows, in their fixed order.
void fillMessageDictionary(CMessageDictionary& d) {
    d.addTranslation("Taki język nie jest obsługiwany.", "Language not supported",
                     "Этот язык не поддерживается.", "Lingua non supportata.",
                     "Die Sprache wird nicht unterstützt");
    d.addTranslation("Nie można znaleźć żądanego tekstu.", "Can't find language text.",
                     "Невозможно найти требуемый текст.", "Impossibile trovare il testo richiesto.",
                     "Kein Text kann gefunden werden.");
    d.addTranslation("Nie można otworzyć portu RS.", "Can't open port Rs232",
                     "Невозможно открыть порт RS.", "Impossibile aprire la porta RS.",
                     "Die RS-Schnittstelle kann nicht geöffnet werden.");
    d.addTranslation("Nie można wykonać operacji na RS.", "Error on port Rs232",
                     "Ошибка операции на порту RS.", "Errore di operazione sulla porta RS.",
                     "Fehler bei der Operation an der RS-Schnittstelle.");
}

int messageDictionaryRowCount() {
    return 4;
}
