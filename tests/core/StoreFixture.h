#pragma once
// A to-do store on a temporary folder with fake time, and the event log it
// writes, read back from the log's files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <memory>
#include <sqlite3.h>
#include <vector>

#include "core/log/DiagnosticLog.h"
#include "core/storage/SQLiteRepository.h"
#include "core/store/AppStore.h"
#include "platform/foundation/FakeTime.h"
#include "tests/core/TodoFixtures.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolders.h"

// Readable QString values in failure messages.
namespace quillon::test {

// 2026-03-05 at the given local time.
inline Date localDate(int hour, int minute, double second = 0) {
    const QDateTime whole(QDate(2026, 3, 5), QTime(hour, minute, 0));
    return Date::fromDateTime(whole).addingSeconds(second);
}

// Runs what is queued for a later pass of the event loop.
inline void runLaterPasses() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Holds a write lock on the database from a second connection, so the store's saves fail.
class WriteLock {
public:
    explicit WriteLock(const QString& path) {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

class StoreTest : public ::testing::Test {
protected:
    TempFolder temp;
    FakeTime time{localDate(10, 0)};
    // The log's own clock stays near real time, so its pruning keeps what it wrote.
    FakeTime logTime{SystemClock::shared().now()};
    QString logFolder = temp.file(QStringLiteral("Logs"));
    DiagnosticLog log{logFolder, logTime};
    QString database = temp.file(QStringLiteral("data/tasks.sqlite"));
    std::unique_ptr<AppStore> store;
    int reminderCallbacks = 0;
    QList<TodoItem> lastReminderList;

    // Writes `snapshot` into the database before a store opens it.
    void seed(const TodoSnapshot& snapshot) { SQLiteRepository(database).save(snapshot); }

    AppStore& open(bool ticking = false) {
        store = std::make_unique<AppStore>(database, ticking, log, time, time);
        store->setRemindersDidChange([this](const QList<TodoItem>& active) {
            ++reminderCallbacks;
            lastReminderList = active;
        });
        return *store;
    }

    // Every entry written so far, in order.
    std::vector<LogEntry> entries() {
        log.drain();
        std::vector<LogEntry> all;
        const QStringList names = QDir(logFolder).entryList({QStringLiteral("events-*.jsonl")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            for (const QByteArray& line : readFile(logFolder + QLatin1Char('/') + name).split('\n')) {
                if (line.isEmpty()) continue;
                auto parsed = json::parse(line);
                EXPECT_TRUE(parsed.has_value());
                if (parsed) all.push_back(LogEntry::fromJson(*parsed));
            }
        }
        std::sort(all.begin(), all.end(), [](const LogEntry& a, const LogEntry& b) { return a.sequence < b.sequence; });
        return all;
    }

    // The entries written since the last call (all of them the first time).
    std::vector<LogEntry> newEntries() {
        std::vector<LogEntry> all = entries();
        std::vector<LogEntry> fresh(all.begin() + std::min(seen_, all.size()), all.end());
        seen_ = all.size();
        return fresh;
    }

    // Every byte the log wrote, to look for text that must never be there.
    QByteArray logBytes() {
        log.drain();
        QByteArray bytes;
        for (const QString& name : QDir(logFolder).entryList(QDir::Files)) bytes += readFile(logFolder + QLatin1Char('/') + name);
        return bytes;
    }

private:
    size_t seen_ = 0;
};

// "event" of each entry, in order.
inline std::vector<QString> eventsOf(const std::vector<LogEntry>& entries) {
    std::vector<QString> events;
    for (const LogEntry& entry : entries) events.push_back(entry.event);
    return events;
}

}  // namespace quillon::test
