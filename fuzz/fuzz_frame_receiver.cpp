// Any byte stream from the port as the answer to a request: the receiver must neither crash nor
// read past its buffers, and must end within its time-out.
#include <cstddef>
#include <cstdint>
#include <thread>

#include "link/frameexchange.h"
#include "proto/frameproto.h"
#include "link/serialport.h"
#include "msglib/threadlib.h"
#include "sim/ptyendpoint.h"

namespace {

// Larger answers than the pseudo-terminal's buffer would only test the buffer.
constexpr size_t MAX_ANSWER = 2048;

struct line_t {
    CPtyEndpoint pty;
    CSerialPort port;
    CMutex mutex;
    CFrameExchange exchange{port, mutex};

    line_t() {
        port.openPath(pty.slavePath(), 0);
        lineSettings_t settings;
        settings.baudRate = 115200;
        port.setState(settings);
        commTimeouts_t timeouts;
        timeouts.readTotalTimeoutConstant = 5;
        port.setTimeout(timeouts);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static line_t line;
    if (size > MAX_ANSWER) {
        size = MAX_ANSWER;
    }
    // The answer goes out once the whole request has arrived, as a controller sends it.
    std::thread controller([&] {
        uint8_t request[FRAME_HEADER_SIZE + COMMAND_LENGTH + FRAME_CHECKSUM_SIZE];
        if (line.pty.read(request, sizeof request, 1000) == static_cast<long>(sizeof request)) {
            line.pty.write(data, size);
        }
    });
    frameBuffer_t buffer{};
    buffer[0] = CMD_TEST;
    uint8_t length = COMMAND_LENGTH;
    uint8_t type = MSG_TYPE_COMMAND;
    try {
        line.exchange.exchange(buffer, length, type);
    } catch (const IError&) {
        // A refused answer is a result like any other.
    }
    controller.join();
    // Whatever the exchange left unread goes before the next input.
    uint8_t rest[4096];
    while (line.pty.read(rest, sizeof rest, 0) > 0) {
    }
    return 0;
}
