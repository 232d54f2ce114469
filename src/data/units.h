// The controller's units: the shared rounding helpers, the timer tick and speed factor derived
// from the controller's clock, the temperature table and the pressure sensor conversion.
#pragma once

#include <cstddef>
#include <cstdint>

// Nearest integer, halves away from zero (0.5 x sign added, then truncated toward zero).
double roundHalfAway(double x);
// One decimal, halves away from zero: floor((|x| + 0.05) x 10) / 10 with the sign of x.
double round1(double x);
// Two decimals, halves away from zero.
double round2(double x);
// A time in ms on the controller's tick grid, then to three decimals.
double quantizeTime(double x);

// Round to nearest, then clamp into the range of a byte or a 16-bit word (NaN gives 0), so that
// an out-of-range field never wraps around into a plausible-looking value.
uint8_t toByte(double value);
uint16_t toWord(double value);

// The controller's timer frequency; the program always uses it whatever the controller reports.
inline constexpr uint32_t CONTROLLER_CLOCK_HZ = 40000;

// Tick (ms) = 1000 / clock and speed factor = clock x 120, kept for the whole process. They hold
// the values for 40000 Hz until set; the diagnostic reader reads them from its own thread.
// A clock of 0 leaves both unchanged.
void setControllerClock(uint32_t clockHz);
double controllerTick();
double speedFactor();

// Temperature in deg C of a raw sensor byte: 209 at 0 falling to -36 at 255.
int temperatureOfByte(uint8_t raw);
// The smallest byte whose temperature is not above celsius; 0 when there is none.
uint8_t temperatureIndex(double celsius);

// Pressure in kPa of a raw sensor byte; 0 when the result would not be above 0.
double pressureOfByte(uint8_t raw);
// The sensor byte of a pressure before rounding (113.22 for 101 kPa).
double pressureRaw(double kPa);
// The sensor byte of a pressure, rounded and clamped into 0..255.
uint8_t pressureByte(double kPa);
