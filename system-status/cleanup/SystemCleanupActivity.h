#pragma once
// One snapshot of what the user's processes are doing: which programs run and which
// files are open. Taken fresh before every scan and again before every removal.
//
// A rule counts as running while a process matches one of its terms. A term holding a
// "/" or a space matches anywhere in the executable path or first two arguments; a plain
// word must be a whole path component, optionally followed by a version or a "-suffix"
// ("python" matches /usr/bin/python3.11, "pip" does not match pipewire).
#include "platform/system/ProcessActivity.h"
#include "system-status/cleanup/SystemCacheCleaner.h"

namespace quillon {

struct SystemCleanupActivity {
    bool available = false;
    std::vector<std::vector<std::string>> processPaths;
    std::unordered_set<FileIdentity, FileIdentityHash> openFiles;

    static SystemCleanupActivity capture(ProcessInspector& inspector);
    // An available snapshot without processes or open files (activity not inspected).
    static SystemCleanupActivity uninspected();

    bool isRunning(const SystemCacheCleaner::Rule& rule) const;
    static bool matches(const std::string& processText, const std::string& term);
};

}  // namespace quillon
