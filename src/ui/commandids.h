// Command ids of the main menu and the toolbar. The menu ids are the ones the main menu's text
// table is keyed by; the toolbar's are the program's own.
#pragma once

#include <cstdint>

namespace commands {

inline constexpr int32_t APP_EXIT = 57665;
inline constexpr int32_t APP_ABOUT = 57664;
// File menu: the history page of the connected controller's snapshots.
inline constexpr int32_t VIEW_HISTORY_MENU = 32790;
// File menu: the installation report as a PDF.
inline constexpr int32_t INSTALLATION_REPORT = 32791;
// File menu: the installation report on a printer.
inline constexpr int32_t INSTALLATION_REPORT_PRINT = 32792;
// File menu: the plots page, which has no toolbar button.
inline constexpr int32_t VIEW_PLOTS_MENU = 32793;

// "Język": note that Italian and German run the other way from their language indexes.
inline constexpr int32_t LANGUAGE_PL = 32772;
inline constexpr int32_t LANGUAGE_EN = 32773;
inline constexpr int32_t LANGUAGE_RU = 32774;
inline constexpr int32_t LANGUAGE_DE = 32775;
inline constexpr int32_t LANGUAGE_IT = 32776;

// Toolbar buttons in their order: nine pages, then the three settings actions.
enum toolCommand_t : int {
    VIEW_SETTINGS = 0,
    VIEW_DISPLAY,
    VIEW_AUTO_SETUP,
    VIEW_MAP_CREATE,
    VIEW_CORRECTIONS,
    VIEW_FUEL_SENSOR,
    VIEW_ERROR_CODES,
    VIEW_SERVICE_TOOLS,
    VIEW_DEVICE_INFO,
    FACTORY_SETTINGS,
    LOAD_SETTINGS,
    SAVE_SETTINGS,
    // Pages without a toolbar button: the plots from the recording bar and the File menu, the
    // history from the File menu.
    VIEW_PLOTS,
    VIEW_HISTORY,
};
inline constexpr int TOOL_COUNT = 12;
inline constexpr int PAGE_COUNT = 9;

}  // namespace commands
