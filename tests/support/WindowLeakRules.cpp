// Linked into the test programs that open a real window. Mesa's GL driver and D-Bus (reached
// through SDL) keep a few blocks until the process ends, and the driver is unloaded before the
// leak report, which then cannot say whose blocks they are. Keeping the driver's libraries
// loaded to the end lets the suppressions name them; our own leaks are reported as anywhere.
#include <dlfcn.h>

#include <initializer_list>

#if defined(__SANITIZE_ADDRESS__)
// intercept_tls_get_addr=0 as in the test environment (cmake/IconRush.cmake): the runtime
// misreads some of the driver's thread-local blocks and the leak check crashes at exit.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" ICONRUSH_LSAN_SUPPRESSIONS ":intercept_tls_get_addr=0";
}
#endif

namespace {

const bool kDriversKept = [] {
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

}  // namespace
