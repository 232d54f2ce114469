#include "pages/autosetupoutcometexts.h"

CAutoSetupOutcomeTexts::CAutoSetupOutcomeTexts() {
    CAutoSetupOutcomeTexts::fillTexts();
}

void CAutoSetupOutcomeTexts::fillTexts() {
    addText(STAYS_ON_PETROL,
            "Nie udało się przywrócić trybu automatycznego: samochód pozostaje na benzynie.",
            "Automatic mode could not be restored: the car stays on petrol.",
            "Не удалось вернуть автоматический режим: автомобиль остаётся на бензине.",
            "Impossibile ripristinare il modo automatico: l'auto resta a benzina.",
            "Der Automatikbetrieb konnte nicht wiederhergestellt werden: das Fahrzeug bleibt auf "
            "Benzin.");
    addText(STAYS_ON_LPG,
            "Nie udało się przywrócić trybu automatycznego: samochód pozostaje na LPG.",
            "Automatic mode could not be restored: the car stays on LPG.",
            "Не удалось вернуть автоматический режим: автомобиль остаётся на газе.",
            "Impossibile ripristinare il modo automatico: l'auto resta a GPL.",
            "Der Automatikbetrieb konnte nicht wiederhergestellt werden: das Fahrzeug bleibt auf "
            "LPG.");
    addText(NOT_RESTORED, "Nie udało się przywrócić trybu automatycznego.",
            "Automatic mode could not be restored.", "Не удалось вернуть автоматический режим.",
            "Impossibile ripristinare il modo automatico.",
            "Der Automatikbetrieb konnte nicht wiederhergestellt werden.");
    addText(LINK_LOST,
            "Połączenie ze sterownikiem zostało utracone: nie można było przywrócić go do trybu "
            "automatycznego.",
            "The connection to the controller was lost: it could not be set back to automatic "
            "mode.",
            "Связь с контроллером потеряна: не удалось вернуть его в автоматический режим.",
            "La connessione con la centralina è stata persa: non è stato possibile riportarla al "
            "modo automatico.",
            "Die Verbindung zum Steuergerät ging verloren: es konnte nicht auf Automatikbetrieb "
            "zurückgestellt werden.");
}
