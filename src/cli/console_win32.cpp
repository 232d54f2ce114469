#include <windows.h>

#include <shellapi.h>

#include "cli/console.h"
#include "platform/widetext.h"

CConsole::CConsole(int argc, char** argv) {
    // The narrow arguments come in the ANSI code page, which cannot hold every file name: take
    // the UTF-16 command line instead.
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count); wide != nullptr) {
        for (int i = 1; i < count; ++i) {
            m_arguments.push_back(wideToUtf8(wide[i]));
        }
        ::LocalFree(wide);
    } else {
        m_arguments.assign(argv + 1, argv + argc);
    }
    // The program's texts are UTF-8.
    ::SetConsoleOutputCP(CP_UTF8);
}

bool CConsole::inputIsTerminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool CConsole::errorIsTerminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}
