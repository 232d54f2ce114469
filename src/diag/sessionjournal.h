// What this run of the program did to the connected controller that a hand-over report names:
// the autocalibrations and how they ended, the error memory as read before and after each
// clearing, and the injectors the service tools switched off and on. The device object keeps it
// for the controller it talks to and feeds it at its own operations; another controller (another
// serial number) starts it anew. Thread-safe: the calibrations and the pages note from the
// window's thread, a report may read it at any time.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CSessionJournal {
  public:
    // Each list keeps only its newest entries: a day in the workshop makes far fewer, and a
    // program left running for days must not grow without end.
    static constexpr size_t MAX_CALIBRATIONS = 16;
    static constexpr size_t MAX_CLEARINGS = 16;
    static constexpr size_t MAX_INJECTOR_SWITCHES = 64;
    static constexpr size_t ERROR_BYTES = 4;

    using sessionClock_t = std::chrono::system_clock;
    using errorBytes_t = std::array<uint8_t, ERROR_BYTES>;

    enum class calibration_t { idle, driving };
    enum class calibrationEnd_t { completed, stopped, failed };

    struct calibrationEntry_t {
        sessionClock_t::time_point at{};
        calibration_t kind = calibration_t::idle;
        calibrationEnd_t end = calibrationEnd_t::completed;
        // Idle: the main correction the controller holds afterwards, when it is known.
        bool correctionKnown = false;
        double mainCorrectionMs = 0;
        // Idle: the main correction read at the start, when it could be read.
        bool correctionBeforeKnown = false;
        double mainCorrectionBeforeMs = 0;
        // Idle: the controller went back to automatic mode at the end.
        bool leftInAutomatic = true;
    };

    struct errorsRead_t {
        sessionClock_t::time_point at{};
        errorBytes_t bytes{};
    };

    // One clearing of the error memory: the last read before it (none when nothing was read
    // since the previous clearing) and the first read after it (none until one is made).
    struct clearingEntry_t {
        sessionClock_t::time_point at{};
        std::optional<errorsRead_t> before;
        std::optional<errorsRead_t> after;
    };

    // One mask sent to the controller; confirmed once the controller took it.
    struct injectorEntry_t {
        sessionClock_t::time_point at{};
        uint8_t mask = 0;
        uint32_t injCount = 0;
        bool confirmed = false;
    };

    struct contents_t {
        std::string serial;
        std::vector<calibrationEntry_t> calibrations;
        std::vector<clearingEntry_t> clearings;
        std::vector<injectorEntry_t> injectors;
        std::optional<errorsRead_t> lastErrorsRead;
        // Entries the bounds dropped, oldest first, per list.
        size_t droppedCalibrations = 0;
        size_t droppedClearings = 0;
        size_t droppedInjectorSwitches = 0;
    };

    // The controller now connected; a serial number other than the one kept starts anew.
    void setController(const std::string& serial);
    void noteErrorsRead(const errorBytes_t& bytes);
    void noteErrorsCleared();
    // Before the mask is sent: if the send fails, the controller may hold either mask.
    void noteInjectorsSending(uint8_t mask, uint32_t injCount);
    // The mask of the last noteInjectorsSending was taken.
    void noteInjectorsTaken();
    // Stamped now when entry.at is left empty.
    void noteCalibration(calibrationEntry_t entry);

    contents_t contents() const;

  private:
    template <class T>
    static void append(std::vector<T>& list, T entry, size_t bound, size_t& dropped);

    mutable std::mutex m_lock;
    contents_t m_contents;
    // The last read belongs to the next clearing only while no clearing came after it.
    bool m_readSinceClearing = false;
};
