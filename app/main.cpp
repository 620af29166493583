/*
 * Passes the command line, without the program name, to the game and turns a standard exception
 * into an error message and exit code.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return GameApp::Main(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "iconrush: stopped by an unexpected error: " << e.what() << "\n";
        return GameApp::kExitCannotStart;
    }
}
