// The error hierarchy: every failure raised as an exception is an IError with a code that selects
// a message from the class's table, the where text, the short source file name, the line and an
// optional cause. The where text is for developers; the reason, when there is one, says the cause
// for people (the system's own words and the object concerned). Errors are thrown by value and
// caught by const IError&.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class IError : public std::exception {
  public:
    IError(int32_t code, std::string where, int32_t line, std::string file);
    IError(int32_t code, std::string where, std::unique_ptr<IError> cause, int32_t line,
           std::string file);
    IError(const IError& other);
    IError& operator=(const IError& other);
    IError(IError&&) noexcept = default;
    IError& operator=(IError&&) noexcept = default;
    ~IError() override = default;

    virtual const char* getClassName() const { return "IError"; }
    // The entry of the message table selected by the code; entry 0 for a code outside it.
    virtual std::string getMessage() const;
    virtual std::unique_ptr<IError> clone() const { return std::make_unique<IError>(*this); }

    const char* what() const noexcept override;

    int32_t getCode() const { return m_code; }
    void setCode(int32_t code) { m_code = code; }
    int32_t getLine() const { return m_line; }
    void setLine(int32_t line) { m_line = line; }
    const std::string& getWhere() const { return m_where; }
    void setWhere(std::string where) { m_where = std::move(where); }
    const std::string& getFile() const { return m_file; }
    void setFile(std::string file) { m_file = std::move(file); }
    const std::string& getReason() const { return m_reason; }
    void setReason(std::string reason) { m_reason = std::move(reason); }
    const IError* getCause() const { return m_cause.get(); }
    // Takes ownership; the cause held before is destroyed.
    void setCause(std::unique_ptr<IError> cause) { m_cause = std::move(cause); }

    const std::vector<std::string>& messages() const { return m_messages; }

  protected:
    void appendMessage(std::string text) { m_messages.push_back(std::move(text)); }

  private:
    void initMessages();

    std::unique_ptr<IError> m_cause;
    int32_t m_code;
    int32_t m_line;
    std::string m_where;
    std::string m_file;
    std::string m_reason;
    std::vector<std::string> m_messages;
    mutable std::string m_what;
};

// General run-time failures.
class CRunTime : public IError {
  public:
    CRunTime(int32_t code, std::string where, int32_t line, std::string file);
    CRunTime(int32_t code, std::string where, std::unique_ptr<IError> cause, int32_t line,
             std::string file);
    const char* getClassName() const override { return "CRunTime"; }
    std::unique_ptr<IError> clone() const override { return std::make_unique<CRunTime>(*this); }

  private:
    void initMessages();
};

// Failures of the thread library.
class CThreadError : public IError {
  public:
    CThreadError(int32_t code, std::string where, int32_t line, std::string file);
    CThreadError(int32_t code, std::string where, std::unique_ptr<IError> cause, int32_t line,
                 std::string file);
    const char* getClassName() const override { return "CThreadError"; }
    std::unique_ptr<IError> clone() const override { return std::make_unique<CThreadError>(*this); }

  private:
    void initMessages();
};

// Mixed into classes that raise errors of type T.
template <typename T>
class IErrorHelper {
  public:
    virtual ~IErrorHelper() = default;

    [[noreturn]] virtual void throwError(int32_t code, const std::string& where, int32_t line,
                                         const char* file) const {
        throw T(code, where, line, file);
    }
    [[noreturn]] virtual void throwError(int32_t code, const std::string& where,
                                         std::unique_ptr<IError> cause, int32_t line,
                                         const char* file) const {
        throw T(code, where, std::move(cause), line, file);
    }
};
