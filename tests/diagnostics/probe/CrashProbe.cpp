// Installs the app's crash handlers, then, as the first argument says:
// "wait" (prints "ready" and waits to be killed), "segv" (writes through a bad
// pointer) or "terminate" (throws an exception no one catches). Further
// arguments are ignored; the tests pass texts that must not reach the report.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

#include "diagnostics/CrashReporting.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (const auto error = quillon::installCrashReporting()) {
        std::fprintf(stderr, "crash_probe: %s\n", error->description.toLocal8Bit().constData());
        return 2;
    }
    const char* mode = argc > 1 ? argv[1] : "wait";
    if (std::strcmp(mode, "segv") == 0) {
        // An address the compiler cannot see through, in the never-mapped first page.
        volatile int* bad = reinterpret_cast<volatile int*>(std::strtoul("16", nullptr, 10));
        *bad = 1;
    }
    if (std::strcmp(mode, "terminate") == 0) {
        throw std::runtime_error(argc > 2 ? argv[2] : "unhandled");
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;) pause();
}
