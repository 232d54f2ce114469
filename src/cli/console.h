// What the tool needs of the console it runs in: its arguments in UTF-8, output the console
// shows in UTF-8, and whether standard error is a terminal (for the progress bar).
#pragma once

#include <string>
#include <vector>

class CConsole {
  public:
    CConsole(int argc, char** argv);

    const std::vector<std::string>& arguments() const { return m_arguments; }

    static bool inputIsTerminal();
    static bool errorIsTerminal();

  private:
    std::vector<std::string> m_arguments;
};
