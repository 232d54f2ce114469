// The desktop program orven.
#include "shell/lpgdevapp.h"

int main(int argc, char** argv) {
    return CLPGDevApp::runProgram(argc, argv);
}
