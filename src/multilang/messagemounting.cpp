#include "multilang/translate.h"

// Rows of the mounting data rules: (Polish key, English, Russian, Italian, German).
void fillMountingMessages(CMessageDictionary& d) {
    d.addTranslation("Data montażu nie może być późniejsza niż dzisiejsza",
                     "The mounting date cannot be later than today",
                     "Дата монтажа не может быть позже сегодняшней",
                     "La data di montaggio non può essere successiva a oggi",
                     "Das Einbaudatum kann nicht nach dem heutigen Tag liegen");
}
