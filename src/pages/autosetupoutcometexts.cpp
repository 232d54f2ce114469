/*
 * Registers the autocalibration page's four Polish messages, each under its textId_t, through the
 * CMultiLangRes base's addCatalogText; callers fetch them with text(id).
 */
#include "pages/autosetupoutcometexts.h"

CAutoSetupOutcomeTexts::CAutoSetupOutcomeTexts() {
    // The qualified call names this class's fillTexts; inside a constructor a virtual call would
    // not reach a further override anyway.
    CAutoSetupOutcomeTexts::fillTexts();
}

void CAutoSetupOutcomeTexts::fillTexts() {
    addCatalogText(
        STAYS_ON_PETROL,
        "Nie udało się przywrócić trybu automatycznego: samochód pozostaje na benzynie.");
    addCatalogText(STAYS_ON_LPG,
                   "Nie udało się przywrócić trybu automatycznego: samochód pozostaje na LPG.");
    addCatalogText(NOT_RESTORED, "Nie udało się przywrócić trybu automatycznego.");
    addCatalogText(LINK_LOST,
                   "Połączenie ze sterownikiem zostało utracone: nie można było przywrócić go do "
                   "trybu automatycznego.");
}
