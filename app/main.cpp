#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"

namespace {

// A standard stream the program was started without would lend its number to the next file
// opened (the save database), and events or messages would land inside that file. Each closed
// one is held by /dev/null instead; a closed standard output also fails every write to it, so
// an --events stream that goes nowhere stops the run like a full disk does.
void HoldClosedStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        const int held = open("/dev/null", O_RDWR);
        if (held != -1 && held != fd) close(held);  // not the lowest free number: leave it
        if (fd == STDOUT_FILENO) std::cout.setstate(std::ios::badbit);
        if (fd == STDERR_FILENO) std::cerr.setstate(std::ios::badbit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardStreams();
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
