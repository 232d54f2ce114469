/*
 * On Windows, the constructor switches console output to UTF-8, and a standard handle counts as a
 * terminal when GetConsoleMode accepts it.
 */
#include <windows.h>

#include "cli/console.h"
#include "platform/session.h"

CConsole::CConsole(int argc, char** argv) : m_arguments(programArguments(argc, argv)) {
    // The program's texts are UTF-8.
    ::SetConsoleOutputCP(CP_UTF8);
}

bool CConsole::inputIsTerminal() {
    DWORD mode = 0;
    // GetConsoleMode fails on a handle redirected to a pipe or a file, which gives false.
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool CConsole::errorIsTerminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}
