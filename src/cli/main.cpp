// orven-cli: the command-line tool for the LPG controller.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cliapp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    CCliApp app(std::cin, std::cout, std::cerr);
    app.setErrorIsTerminal(::isatty(STDERR_FILENO) == 1);
    return app.run(args);
}
