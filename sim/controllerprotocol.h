// The controller's side of the frame protocol: every request the program sends, answered with
// the answer the program accepts for it, built from and acting on the controller model. A
// frame with a wrong checksum, of a type the controller does not take, of a length that does
// not fit its type, or with an unknown command gets a COMMAND answer with the matching status
// bit; bit 16 is set in every COMMAND answer while the controller holds error codes.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/controllermodel.h"
#include "sim/frameparser.h"

// An answer before framing, payload in host order.
struct simFrame_t {
    uint8_t type = MSG_TYPE_COMMAND;
    std::vector<uint8_t> payload;

    // The whole frame as sent: header, big-endian fields, checksum.
    std::vector<uint8_t> wire() const;
};

class CControllerProtocol {
  public:
    explicit CControllerProtocol(CControllerModel& model);

    // Carries the request out when it is valid and gives its answer.
    simFrame_t answer(const receivedFrame_t& frame);
    // A COMMAND answer: CMD_DONE in byte 0 when done, the answer word, the status word.
    simFrame_t commandAnswer(bool done, uint16_t answerWord, uint16_t status) const;

  private:
    simFrame_t command(const std::vector<uint8_t>& payload);
    simFrame_t write(const std::vector<uint8_t>& payload, size_t length,
                     void (CControllerModel::*store)(const uint8_t*));
    simFrame_t sample();

    CControllerModel& m_model;
};
