/*
 * Windows side of the session queries: arguments are re-read as UTF-16 and converted, a desktop is
 * always assumed, and a window program can borrow the console it was started from.
 */
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>

#include "platform/session.h"
#include "platform/widetext.h"

std::vector<std::string> programArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    int count = 0;
    // Entry 0 of the parsed command line is the program's name, hence the loop from 1; the array
    // is freed with LocalFree.
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count); wide != nullptr) {
        for (int i = 1; i < count; ++i) {
            arguments.push_back(wideToUtf8(wide[i]));
        }
        ::LocalFree(wide);
        return arguments;
    }
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

bool desktopSessionPresent(const std::vector<std::string>& /*arguments*/) {
    return true;
}

void useParentConsole() {
    // A console program (or output already redirected to a file or pipe) keeps what it has.
    if (::GetStdHandle(STD_OUTPUT_HANDLE) != nullptr || !::AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    FILE* stream = nullptr;
    ::freopen_s(&stream, "CONOUT$", "w", stdout);
    ::freopen_s(&stream, "CONOUT$", "w", stderr);
    ::SetConsoleOutputCP(CP_UTF8);
}
