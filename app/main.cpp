#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
#ifdef __EMSCRIPTEN__
        // The page runs the frames; main() returns and the game goes on.
        GameApp::StartInBrowser(args, std::cout, std::cerr);
        return 0;
#else
        return GameApp::Main(args, std::cout, std::cerr);
#endif
    } catch (const std::exception& e) {
        std::cerr << "iconrush: stopped by an unexpected error: " << e.what() << "\n";
        return GameApp::kExitCannotStart;
    }
}
