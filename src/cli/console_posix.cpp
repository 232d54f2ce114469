#include <unistd.h>

#include "cli/console.h"

CConsole::CConsole(int argc, char** argv) : m_arguments(argv + 1, argv + argc) {}

bool CConsole::inputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

bool CConsole::errorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
