// orven-cli: the command-line tool for the LPG controller.
#include <iostream>

#include "cli/cliapp.h"
#include "cli/console.h"

int main(int argc, char** argv) {
    const CConsole console(argc, argv);
    CCliApp app(std::cin, std::cout, std::cerr);
    app.setErrorIsTerminal(CConsole::errorIsTerminal());
    return app.run(console.arguments());
}
