/*
 * On POSIX, the arguments come from programArguments, and the terminal checks ask isatty about the
 * standard descriptors.
 */
#include <unistd.h>

#include "cli/console.h"
#include "platform/session.h"

CConsole::CConsole(int argc, char** argv) : m_arguments(programArguments(argc, argv)) {}

bool CConsole::inputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

bool CConsole::errorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
