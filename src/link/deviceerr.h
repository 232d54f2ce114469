// Decoding of the controller's four error bytes into fault lines in the user's language. Each
// byte belongs to one module of the controller and each of its bits to one fault.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One module's decoder: message j describes bit j. The messages are translated when the decoder
// is built, so a decoder speaks the language that was current then.
class CDeviceErrorBase {
  public:
    // A decoder of an unknown module: it knows no fault.
    CDeviceErrorBase() = default;
    virtual ~CDeviceErrorBase() = default;
    CDeviceErrorBase(const CDeviceErrorBase&) = delete;
    CDeviceErrorBase& operator=(const CDeviceErrorBase&) = delete;

    // The module's name in the current language.
    virtual void getModuleName(std::string& name) const;

    // For every set bit with a message, lowest bit first: CR LF and the message. Empty for 0.
    std::string decodeByte(uint8_t byte) const;
    size_t messageCount() const { return m_messages.size(); }

  protected:
    // The Polish messages by bit number.
    explicit CDeviceErrorBase(const std::vector<std::string>& polishMessages);

  private:
    std::vector<std::string> m_messages;
};

// Byte 0: the I2C bus.
class CI2CErr : public CDeviceErrorBase {
  public:
    CI2CErr();
    void getModuleName(std::string& name) const override;
};

// Byte 1: the EEPROM.
class CEEPROMError : public CDeviceErrorBase {
  public:
    CEEPROMError();
    void getModuleName(std::string& name) const override;
};

// Byte 2: the sensors and the supply.
class CSensorErr : public CDeviceErrorBase {
  public:
    CSensorErr();
    void getModuleName(std::string& name) const override;
};

// Byte 3: the current watch of the eight LPG injectors.
class CLPGInjErr : public CDeviceErrorBase {
  public:
    CLPGInjErr();
    void getModuleName(std::string& name) const override;
};

inline constexpr size_t DEVICE_ERROR_BYTES = 4;
using deviceErrors_t = std::array<uint8_t, DEVICE_ERROR_BYTES>;

// The decoders of the four error bytes, owned in byte order. A base of the device object; the
// list starts empty and is built at start-up and rebuilt after a change of language.
class CLPGDeviceErr {
  public:
    CLPGDeviceErr() = default;
    virtual ~CLPGDeviceErr() = default;
    CLPGDeviceErr(const CLPGDeviceErr&) = delete;
    CLPGDeviceErr& operator=(const CLPGDeviceErr&) = delete;

    // Replaces the list by new decoders in the current language.
    void buildDecoders();
    void clearDecoders();

    // The fault lines of all four bytes: each non-empty byte text followed by CR LF. Empty
    // exactly when no known fault bit is set; bytes without a decoder add nothing.
    std::string decodeErrors(const deviceErrors_t& bytes) const;

    size_t decoderCount() const { return m_decoders.size(); }
    // The decoder of byte `index`, or nullptr when the list has none for it.
    const CDeviceErrorBase* decoder(size_t index) const;

  private:
    std::vector<std::unique_ptr<CDeviceErrorBase>> m_decoders;
};
