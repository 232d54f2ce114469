// The controller's identity as the device-information page writes it, for every place that
// shows it beside that page (the hand-over report).
#pragma once

#include <cstdint>
#include <string>

// "1.3": the major and minor number of the version word.
std::string deviceVersionText(uint32_t version);
// "12 h : 05 min" in the current language; the counter runs in half seconds.
std::string workingTimeText(uint32_t halfSeconds);
