#pragma once
// An event log on a temporary folder with a fake clock, and its records read
// back, so tests can check what a store or player recorded.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/FakeTime.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {

class LogCapture {
public:
    // Wall time near the real time, so pruning keeps the files this log writes.
    FakeTime clock{SystemClock::shared().now(), 1000.0};
    TempFolder folder;
    DiagnosticLog log{folder.path(), clock};

    // Every record written so far of `module` (all modules when empty), in order.
    std::vector<LogEntry> entries(const QString& module = {}) {
        log.drain();
        std::vector<LogEntry> all;
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("events-*.jsonl")}, QDir::Files);
        for (const QString& name : files) {
            for (const QByteArray& line : readFile(folder.file(name)).split('\n')) {
                if (line.isEmpty()) continue;
                if (auto parsed = json::parse(line)) all.push_back(LogEntry::fromJson(*parsed));
            }
        }
        std::sort(all.begin(), all.end(), [](const LogEntry& a, const LogEntry& b) { return a.sequence < b.sequence; });
        std::erase_if(all, [&module](const LogEntry& e) { return !module.isEmpty() && e.module != module; });
        return all;
    }

    // The event names of `module`'s records, in order.
    std::vector<std::string> events(const QString& module) {
        std::vector<std::string> names;
        for (const LogEntry& e : entries(module)) names.push_back(e.event.toStdString());
        return names;
    }

    // The last record of `module` named `event`; fails the test when there is none.
    LogEntry last(const QString& module, const QString& event) {
        const auto all = entries(module);
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->event == event) return *it;
        }
        ADD_FAILURE() << "no record " << module.toStdString() << "/" << event.toStdString();
        return {};
    }

    // Moves past the log's 30 s window in which a repeated failure is only counted.
    void outlastRepeatWindow() { clock.advance(31); }
};

}  // namespace quillon::test
