/*
 * Turns the program's argument list into start options. Single-dash toolkit options are skipped
 * together with any value they take, the program's own double-dash options fill startOptions_t,
 * and "--help" or "--version" end the parse at once. Parsing stops at the first bad argument and
 * leaves its text in the error string for the caller to print.
 */
#include "shell/commandline.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "multilang/translate.h"
#include "pages/pagefactory.h"

namespace {

// The toolkit's options that take a value in the next argument.
constexpr std::array<const char*, 12> TOOLKIT_VALUED = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin",
    "-style",    "-stylesheet",         "-session",       "-display",
    "-geometry", "-qwindowgeometry",    "-qwindowtitle",  "-qwindowicon"};

// An argument of two or more characters that starts with one dash counts as the toolkit's, even an
// unknown one such as "-x"; a lone "-" is not one and ends up invalid.
bool isToolkitOption(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' && argument[1] != '-';
}

// Only the twelve listed names take the next argument, so "-style=fusion" skips nothing after it.
bool toolkitTakesValue(const std::string& argument) {
    return std::any_of(TOOLKIT_VALUED.begin(), TOOLKIT_VALUED.end(),
                       [&argument](const char* option) { return argument == option; });
}

}  // namespace

// The position in CODES is the language index, so "ru" gives 2; the match is case sensitive, so
// "PL" gives -1.
int CCommandLine::languageOf(const std::string& code) {
    static const char* const CODES[LANGUAGE_COUNT] = {"pl", "en", "ru", "it", "de"};
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        if (code == CODES[i]) {
            return i;
        }
    }
    return -1;
}

CCommandLine::result_t CCommandLine::parse(const std::vector<std::string>& arguments,
                                           startOptions_t& options, std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Arguments are read in order: "--help --lang xx" returns help, but "--lang xx --help"
        // returns invalid first.
        if (argument == "--help" || argument == "-h") {
            return result_t::help;
        }
        if (argument == "--version") {
            return result_t::version;
        }
        if (isToolkitOption(argument)) {
            // A valued toolkit option given last pushes i past the end, and the loop simply ends.
            i += toolkitTakesValue(argument) ? 1 : 0;
            continue;
        }
        if (argument == "--demo") {
            options.demonstration = true;
            continue;
        }
        const bool valued = argument == "--port" || argument == "--com" || argument == "--lang" ||
                            argument == "--page" || argument == "--replay";
        // An unknown argument, or a valued option with no following argument or an empty one, is
        // rejected with only the option itself in error.
        if (!valued || i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = argument;
            return result_t::invalid;
        }
        const std::string& value = arguments[++i];
        error = argument + " " + value;
        if (argument == "--port") {
            // --port and --com exclude each other in either order, but a repeated --port or --com
            // just overwrites the earlier value.
            if (options.comPort != 0) {
                return result_t::invalid;
            }
            options.portPath = value;
        } else if (argument == "--com") {
            unsigned port = 0;
            const auto [end, failure] =
                std::from_chars(value.data(), value.data() + value.size(), port);
            // The whole value must be digits: "3x" fails the end check, "-1" and an overflowing
            // number fail from_chars, and "0" is rejected.
            if (failure != std::errc() || end != value.data() + value.size() || port == 0 ||
                !options.portPath.empty()) {
                return result_t::invalid;
            }
            options.comPort = port;
        } else if (argument == "--replay") {
            options.replay = value;
        } else if (argument == "--page") {
            const auto page = CPageFactory::byName(value);
            if (!page) {
                error += " (" + CPageFactory::names() + ")";
                return result_t::invalid;
            }
            options.page = *page;
        } else {
            options.language = languageOf(value);
            if (options.language < 0) {
                return result_t::invalid;
            }
        }
        error.clear();
    }
    return result_t::run;
}
