#include "about/programversion.h"

#ifndef ORVEN_VERSION
#error "ORVEN_VERSION comes from the build"
#endif

std::string_view programVersion() {
    return ORVEN_VERSION;
}

std::string_view programLicence() {
    return "GPL-3.0-or-later";
}

std::string versionText(std::string_view program) {
    std::string text(program);
    text += " ";
    text += programVersion();
    // The licence by its identifier and the address of its text: the same in every language.
    text += "\n";
    text += programLicence();
    text += " <https://www.gnu.org/licenses/gpl-3.0.html>\n";
    return text;
}
