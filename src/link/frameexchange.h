// One request/answer exchange with the controller, and the retry policy every controller
// operation uses. The exchange holds the device mutex throughout, so the diagnostic reader's
// frames and the user's frames never interleave on the line; a user's exchange takes the line
// before the reader's next one (CLineTurn).
#pragma once

#include <array>
#include <cstdint>

#include "link/lineturn.h"
#include "link/serialport.h"
#include "link/timing.h"
#include "msglib/threadlib.h"
#include "proto/frameproto.h"

class IUserHooks;

using frameBuffer_t = std::array<uint8_t, 410>;

// How one operation talks: what it sends, which answer it accepts and how it retries.
struct exchangeRule_t {
    uint8_t requestType;
    uint8_t command;        // COMMAND requests: the command code
    uint8_t requestLength;  // payload bytes sent
    uint8_t acceptType;
    uint8_t acceptLength;  // the least payload an accepted answer carries (0: any)
    bool pause;            // wait before each attempt
    bool presence;         // the presence test's own, smaller number of attempts
    bool stopOnOtherType;  // a good exchange with another answer type ends the attempts
};

// The exchanges of the controller operations.
namespace exchanges {
inline constexpr exchangeRule_t PRESENCE{
    MSG_TYPE_COMMAND, CMD_TEST, COMMAND_LENGTH, MSG_TYPE_COMMAND,
    COMMAND_LENGTH,   false,    true,           false};
inline constexpr exchangeRule_t READ_DEVINFO{
    MSG_TYPE_COMMAND, CMD_DEVINFO, COMMAND_LENGTH, MSG_TYPE_DEVINFO, 0, false, false, false};
inline constexpr exchangeRule_t READ_FLAGS{
    MSG_TYPE_COMMAND, CMD_FLAGS, COMMAND_LENGTH, MSG_TYPE_FLAGS, 0, false, false, false};
inline constexpr exchangeRule_t READ_MOUNT_DATA{
    MSG_TYPE_COMMAND, CMD_MOUNT_DATA, COMMAND_LENGTH, MSG_TYPE_MOUNT_DATA, 0, false, false, false};
inline constexpr exchangeRule_t WRITE_MOUNT_DATA{MSG_TYPE_MOUNT_DATA,
                                                 0,
                                                 MOUNT_DATA_LENGTH,
                                                 MSG_TYPE_COMMAND,
                                                 COMMAND_LENGTH,
                                                 false,
                                                 false,
                                                 false};
inline constexpr exchangeRule_t READ_STATISTIC{
    MSG_TYPE_COMMAND, CMD_STATISTIC, COMMAND_LENGTH, MSG_TYPE_STATISTIC, 0, false, false, false};
inline constexpr exchangeRule_t READ_SETTINGS{MSG_TYPE_COMMAND,
                                              CMD_SETUP,
                                              SETUP_REQUEST_LENGTH,
                                              MSG_TYPE_SETUP,
                                              SETTINGS_LENGTH,
                                              false,
                                              false,
                                              false};
inline constexpr exchangeRule_t WRITE_SETTINGS{
    MSG_TYPE_SETUP, 0, SETTINGS_LENGTH, MSG_TYPE_COMMAND, COMMAND_LENGTH, false, false, false};
inline constexpr exchangeRule_t READ_SETUP_TIMES{
    MSG_TYPE_COMMAND, CMD_SETUP_TABLE, COMMAND_LENGTH, MSG_TYPE_TABLE,
    TABLE_LENGTH,     false,           false,          true};
inline constexpr exchangeRule_t WRITE_SETUP_TIMES{
    MSG_TYPE_TABLE, 0, TABLE_LENGTH, MSG_TYPE_COMMAND, COMMAND_LENGTH, false, false, false};
inline constexpr exchangeRule_t WORK_LPG{
    MSG_TYPE_COMMAND, CMD_WORK_LPG, COMMAND_LENGTH, MSG_TYPE_COMMAND,
    COMMAND_LENGTH,   true,         false,          false};
inline constexpr exchangeRule_t WORK_GAS{
    MSG_TYPE_COMMAND, CMD_WORK_GAS, COMMAND_LENGTH, MSG_TYPE_COMMAND,
    COMMAND_LENGTH,   true,         false,          false};
inline constexpr exchangeRule_t WORK_AUTO{
    MSG_TYPE_COMMAND, CMD_WORK_AUTO, COMMAND_LENGTH, MSG_TYPE_COMMAND,
    COMMAND_LENGTH,   true,          false,          false};
inline constexpr exchangeRule_t READ_ERRORS{
    MSG_TYPE_COMMAND, CMD_ERROR, COMMAND_LENGTH, MSG_TYPE_ERRORS,
    ERRORS_LENGTH,    false,     false,          false};
inline constexpr exchangeRule_t CLEAR_ERRORS{MSG_TYPE_COMMAND,
                                             CMD_CLEAR_ERRORS,
                                             COMMAND_LENGTH,
                                             MSG_TYPE_COMMAND,
                                             COMMAND_LENGTH,
                                             false,
                                             false,
                                             false};
inline constexpr exchangeRule_t READ_FUEL_SENSOR{
    MSG_TYPE_COMMAND,   CMD_FUEL_SENSOR, COMMAND_LENGTH, MSG_TYPE_FUEL_SENSOR,
    FUEL_SENSOR_LENGTH, false,           false,          false};
inline constexpr exchangeRule_t WRITE_FUEL_SENSOR{MSG_TYPE_FUEL_SENSOR,
                                                  0,
                                                  FUEL_SENSOR_LENGTH,
                                                  MSG_TYPE_COMMAND,
                                                  COMMAND_LENGTH,
                                                  false,
                                                  false,
                                                  false};
inline constexpr exchangeRule_t SET_INJECTORS{MSG_TYPE_COMMAND,
                                              CMD_SET_INJECTORS,
                                              COMMAND_LENGTH,
                                              MSG_TYPE_COMMAND,
                                              COMMAND_LENGTH,
                                              true,
                                              false,
                                              false};
inline constexpr exchangeRule_t GET_INJECTORS{MSG_TYPE_COMMAND,
                                              CMD_GET_INJECTORS,
                                              COMMAND_LENGTH,
                                              MSG_TYPE_COMMAND,
                                              COMMAND_LENGTH,
                                              true,
                                              false,
                                              false};
inline constexpr exchangeRule_t READ_EEPROM{
    MSG_TYPE_COMMAND,    CMD_EEPROM, COMMAND_LENGTH, MSG_TYPE_EEPROM,
    EEPROM_BLOCK_LENGTH, false,      false,          false};
inline constexpr exchangeRule_t WRITE_EEPROM{
    MSG_TYPE_EEPROM, 0, EEPROM_BLOCK_LENGTH, MSG_TYPE_COMMAND, COMMAND_LENGTH, false, false, false};
}  // namespace exchanges

class CFrameExchange {
  public:
    CFrameExchange(CSerialPort& port, CMutex& deviceMutex);

    void setTiming(const linkTiming_t& timing) { m_timing = timing; }
    const linkTiming_t& timing() const { return m_timing; }
    // Pumped during the pauses between attempts.
    void setHooks(IUserHooks* hooks) { m_hooks = hooks; }

    // One exchange. The buffer holds the host-order request payload and receives the answer;
    // length and type are replaced by the answer's. Serial-port errors pass through.
    // expectedLength: the payload the answer should carry, so that the whole answer is waited
    // for at once (0: unknown).
    bool exchange(frameBuffer_t& buffer, uint8_t& length, uint8_t& type, size_t expectedLength = 0);
    // The diagnostic reader's form: 0 success, 2 failure; the status word is not examined.
    // The reader itself asks with lineTurn_t::reader and so lets waiting users go first.
    int exchangeDiag(frameBuffer_t& buffer, uint8_t& length, uint8_t& type,
                     lineTurn_t turn = lineTurn_t::user);

    // Runs an operation's exchange with its retries. payload (requestLength bytes, host order)
    // is sent as is; for a COMMAND request without payload the command block is built from the
    // rule and the argument word. On success the answer is in answer/answerLength.
    bool perform(const exchangeRule_t& rule, frameBuffer_t& answer, uint8_t& answerLength,
                 uint16_t argument = 0, const uint8_t* payload = nullptr);

    // Users waiting for the line now (CLineTurn).
    int usersWaiting() const { return m_turn.usersWaiting(); }

  private:
    bool transfer(frameBuffer_t& buffer, uint8_t& length, uint8_t& type, bool checkStatus,
                  lineTurn_t turn, size_t expectedLength);
    bool accepted(const exchangeRule_t& rule, const frameBuffer_t& answer, uint8_t length,
                  uint8_t type) const;
    void pause();

    CSerialPort& m_port;
    CLineTurn m_turn;
    linkTiming_t m_timing;
    IUserHooks* m_hooks = nullptr;
};
