#pragma once
// One snapshot of what the user's processes are doing: which programs run and which
// files are open. Taken fresh before every scan and again before every removal.
//
// A rule counts as running while a process matches one of its terms (the texts of a
// process: see ProcessActivity). A term holding a "/" matches anywhere; one holding a
// space matches words ending at a space, a "/" or the end ("-m pip" in "python3 -m pip");
// a plain word must begin a path component and end it or be followed by a version, a
// ".", a "-suffix" or a space ("pip" matches /usr/bin/pip3.11, not pipewire).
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
