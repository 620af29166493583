#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunTask.h"

// The iconrush program: wires the log, the saved data, the content and the engine, loads the
// first scene of the scene list and runs the frames.
class GameApp {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitCannotStart = 1;  // content or saved data unusable
    static constexpr int kExitUsage = 2;        // bad command line

    // The whole program for main(): parses `args` (after the program name), prints help or a
    // usage error, or runs. Returns the exit code.
    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
#ifdef __EMSCRIPTEN__
    // The web version's main(): starts the run, whose frames then come from the page's main
    // loop, one each time the browser draws; returns at once.
    static void StartInBrowser(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
#endif

    GameApp(CommandLine::Options options, std::ostream& out, std::ostream& err);
    // The whole run, to its exit code.
    int Run();

private:
    // The run: boot, the frames (suspending after each in a browser), the way down.
    RunTask Play();
    int Fail(const std::string& message);

    CommandLine::Options options_;
    std::ostream& out_;
    std::ostream& err_;
};
