// A secret typed on a terminal (the workshop's access code): the prompt goes to the error
// stream and the line is read without echo, so that the secret shows neither on the screen nor
// in a terminal's scroll-back. The terminal gets its echo back however the reading ends, a
// signal that ends the program (Ctrl-C, a hang-up, SIGTERM) included. From a pipe or a file one
// line is read as it comes, without a prompt.
#pragma once

#include <istream>
#include <ostream>
#include <string>

class CSecretInput {
  public:
    // One line from in, which is the process's standard input; false at the end of the input.
    static bool readLine(std::istream& in, std::ostream& err, const std::string& prompt,
                         std::string& line);
};
