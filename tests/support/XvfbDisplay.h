#pragma once
#include <string>
#include <sys/types.h>

namespace testing_support {

// A private X server (Xvfb, 1280 × 720 × 24) for tests of the window, started on the first
// display number it finds free and stopped with the object. Mesa draws into it in software.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    // One server for the whole test program, started on first use and stopped at its exit.
    static const XvfbDisplay& Shared();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False when no server could be started (why() says why: the test then skips).
    bool ok() const { return !display_.empty(); }
    const std::string& why() const { return why_; }
    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    // The environment a child process needs to open its window here.
    std::string DisplayEnv() const { return "DISPLAY=" + display_; }

    // Points this process at the server (DISPLAY, and SDL at its X11 driver).
    void UseInThisProcess() const;

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string why_;
};

}  // namespace testing_support
