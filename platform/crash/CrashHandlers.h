#pragma once
// The desktop keeps no per-application crash reports we may read (the system's
// core dumps hold process memory), so the app writes its own: when the process
// dies of SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT or SIGTRAP, or through
// std::terminate, one report goes into a private folder, then the signal is
// raised again so the process ends as it would have.
//
// A report holds the header line given at install time (a JSON object), a JSON
// line with the time, the signal and its code, then the backtrace as module
// names and offsets. Never the environment, the arguments, paths or memory.
//
// Everything that needs memory, the loader or locale is done at install time;
// the handlers use async-signal-safe calls only.
#include <string>

namespace quillon::crash {

struct CrashHandlerSettings {
    std::string folder;          // made (0700) when missing; must be ours and not a link
    std::string headerLine;      // one JSON object without a line feed
    std::string fileNamePrefix;  // reports are named <prefix>-YYYY-MM-DD-HHMMSS.ips (UTC)
};

// Installs the handlers (on an alternate stack) and the terminate handler. Returns 0,
// or the errno of what failed; nothing is installed then. Call once, early, on the
// main thread.
int installCrashHandlers(const CrashHandlerSettings& settings);

}  // namespace quillon::crash
