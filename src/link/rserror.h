#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "errors/ierror.h"

// Failures of the serial port; its own two texts are translated when the error is built.
class CRSError : public IError {
  public:
    CRSError(int32_t code, std::string where, int32_t line, std::string file);
    CRSError(int32_t code, std::string where, std::unique_ptr<IError> cause, int32_t line,
             std::string file);
    const char* getClassName() const override { return "CRSError"; }
    std::unique_ptr<IError> clone() const override { return std::make_unique<CRSError>(*this); }

  private:
    void initMessages();
};
