// orven-cli: the command-line tool for the LPG controller.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cliapp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return CCliApp(std::cin, std::cout, std::cerr).run(args);
}
