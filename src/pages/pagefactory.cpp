/*
 * Maps the toolbar's page commands to new page objects and to the short names used on the command
 * line. The name table and the switch in create are separate, so a command missing from one of
 * them has no name or no page. All lookups are linear scans of the table.
 */
#include "pages/pagefactory.h"

#include <array>
#include <utility>

#include "pages/autosetupview.h"
#include "pages/corrview.h"
#include "pages/devinfoview.h"
#include "pages/displayview.h"
#include "pages/errcodesview.h"
#include "pages/fuelsensorview.h"
#include "pages/historyview.h"
#include "pages/mapcreateview.h"
#include "pages/plotsview.h"
#include "pages/servicetoolsview.h"
#include "pages/settingsview.h"

using namespace commands;

namespace {

// Kept in toolbar order: names() lists the names in this order, and both lookups return the first
// match.
constexpr std::array<std::pair<const char*, toolCommand_t>, PAGE_COUNT + 2> PAGE_NAMES = {{
    {"settings", VIEW_SETTINGS},
    {"display", VIEW_DISPLAY},
    {"autocal", VIEW_AUTO_SETUP},
    {"map", VIEW_MAP_CREATE},
    {"corrections", VIEW_CORRECTIONS},
    {"level", VIEW_FUEL_SENSOR},
    {"errors", VIEW_ERROR_CODES},
    {"service", VIEW_SERVICE_TOOLS},
    {"info", VIEW_DEVICE_INFO},
    {"plots", VIEW_PLOTS},
    {"history", VIEW_HISTORY},
}};

}  // namespace

// The new page has no parent; any other command, including ones that are not pages, yields
// nullptr.
CMainMenuView* CPageFactory::create(toolCommand_t page) {
    switch (page) {
        case VIEW_SETTINGS:
            return new CSettingsView();
        case VIEW_DISPLAY:
            return new CDisplayView();
        case VIEW_FUEL_SENSOR:
            return new CFuelSensorView();
        case VIEW_SERVICE_TOOLS:
            return new CServiceToolsView();
        case VIEW_AUTO_SETUP:
            return new CAutoSetupView();
        case VIEW_MAP_CREATE:
            return new CMapCreateView();
        case VIEW_CORRECTIONS:
            return new CCorrView();
        case VIEW_ERROR_CODES:
            return new CErrCodesView();
        case VIEW_DEVICE_INFO:
            return new CDevInfoView();
        case VIEW_PLOTS:
            return new CPlotsView();
        case VIEW_HISTORY:
            return new CHistoryView();
        default:
            return nullptr;
    }
}

// The match is exact and case-sensitive: "Map" or " map" is not found.
std::optional<toolCommand_t> CPageFactory::byName(const std::string& name) {
    for (const auto& [pageName, page] : PAGE_NAMES) {
        if (name == pageName) {
            return page;
        }
    }
    return std::nullopt;
}

// Comma-separated with no trailing separator, for example "settings, display, autocal, ...".
std::string CPageFactory::names() {
    std::string list;
    for (const auto& entry : PAGE_NAMES) {
        list += list.empty() ? "" : ", ";
        list += entry.first;
    }
    return list;
}

// An empty string when the command has no entry in the table.
std::string CPageFactory::nameOf(toolCommand_t page) {
    for (const auto& [pageName, command] : PAGE_NAMES) {
        if (command == page) {
            return pageName;
        }
    }
    return {};
}
