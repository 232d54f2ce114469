/*
 * Builds the language-lookup error. Both constructors hand their arguments to IError and then call
 * initMessages, which appends the same two translated texts whatever the code, where or cause.
 */
#include "multilang/langerror.h"

#include <utility>

#include "multilang/translate.h"

CLangError::CLangError(int32_t code, std::string where, int32_t line, std::string file)
    : IError(code, std::move(where), line, std::move(file)) {
    initMessages();
}

CLangError::CLangError(int32_t code, std::string where, std::unique_ptr<IError> cause, int32_t line,
                       std::string file)
    : IError(code, std::move(where), std::move(cause), line, std::move(file)) {
    initMessages();
}

void CLangError::initMessages() {
    appendMessage(translate("Taki język nie jest obsługiwany."));
    appendMessage(translate("Nie można znaleźć żądanego tekstu."));
}
