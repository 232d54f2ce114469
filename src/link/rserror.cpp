/*
 * Both constructors pass the code, the where text, an optional cause and the source position to
 * IError, then append the two translated texts, so every CRSError carries them whichever
 * constructor built it.
 */
#include "link/rserror.h"

#include <utility>

#include "multilang/translate.h"

CRSError::CRSError(int32_t code, std::string where, int32_t line, std::string file)
    : IError(code, std::move(where), line, std::move(file)) {
    initMessages();
}

CRSError::CRSError(int32_t code, std::string where, std::unique_ptr<IError> cause, int32_t line,
                   std::string file)
    : IError(code, std::move(where), std::move(cause), line, std::move(file)) {
    initMessages();
}

void CRSError::initMessages() {
    appendMessage(translate("Nie można otworzyć portu RS."));
    appendMessage(translate("Nie można wykonać operacji na RS."));
}
