#include "system-status/cleanup/SystemCleanupActivity.h"

namespace quillon {

SystemCleanupActivity SystemCleanupActivity::capture(ProcessInspector& inspector) {
    ProcessActivity raw = inspector.capture();
    SystemCleanupActivity activity;
    if (!raw.available) return activity;
    activity.available = true;
    activity.processPaths = std::move(raw.processes);
    activity.openFiles = std::move(raw.openFiles);
    return activity;
}

SystemCleanupActivity SystemCleanupActivity::uninspected() {
    SystemCleanupActivity activity;
    activity.available = true;
    return activity;
}

bool SystemCleanupActivity::matches(const std::string& text, const std::string& term) {
    if (term.empty()) return false;
    if (term.find('/') != std::string::npos) return text.find(term) != std::string::npos;
    if (term.find(' ') != std::string::npos) {
        // Words end at a space, a "/" or the end: "-m pip" is not "-m pipx".
        for (auto at = text.find(term); at != std::string::npos; at = text.find(term, at + 1)) {
            const std::size_t end = at + term.size();
            if (end == text.size() || text[end] == ' ' || text[end] == '/') return true;
        }
        return false;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        const std::string component = text.substr(start, end - start);
        if (component.rfind(term, 0) == 0) {
            if (component.size() == term.size()) return true;
            const char next = component[term.size()];
            // A version, an extension, a "-suffix", or the words after a retitled
            // process's name ("npm install").
            if ((next >= '0' && next <= '9') || next == '.' || next == '-' || next == ' ') return true;
        }
        start = end + 1;
    }
    return false;
}

bool SystemCleanupActivity::isRunning(const SystemCacheCleaner::Rule& rule) const {
    for (const auto& process : processPaths) {
        for (const auto& text : process) {
            for (const auto& term : rule.runningProcessTerms) {
                if (matches(text, term)) return true;
            }
        }
    }
    return false;
}

}  // namespace quillon
