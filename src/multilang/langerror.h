#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "errors/ierror.h"

// Failures of the text lookup; its own two texts are translated when the error is built.
class CLangError : public IError {
  public:
    CLangError(int32_t code, std::string where, int32_t line, std::string file);
    CLangError(int32_t code, std::string where, std::unique_ptr<IError> cause, int32_t line,
               std::string file);
    const char* getClassName() const override { return "CLangError"; }
    std::unique_ptr<IError> clone() const override { return std::make_unique<CLangError>(*this); }

  private:
    void initMessages();
};
