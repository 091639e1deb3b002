// One change through the to-do store (add, with 1,000 to-dos in the list)
// against a bare SQLite transaction that writes the same payload, in the same
// run and on the same disk. The store's cost beyond the transaction is the
// snapshot copy, the encoding, two diagnostic field maps, the publication and
// the log record; the "ratio" counter is store time / transaction time.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include <sys/stat.h>

#include "core/log/DiagnosticLog.h"
#include "core/storage/SQLiteRepository.h"
#include "core/store/AppStore.h"
#include "core/todo/TodoCoding.h"
#include "platform/foundation/FakeTime.h"
#include "platform/foundation/Uuid.h"

using namespace quillon;

namespace {

using Clocked = std::chrono::steady_clock;

double secondsBetween(Clocked::time_point from, Clocked::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// 1,000 open to-dos with two subtasks each, every fourth with a reminder.
TodoSnapshot thousandOpen() {
    TodoSnapshot snapshot;
    for (int i = 0; i < 1000; ++i) {
        TodoItem item{makeUuid(), QStringLiteral("待办事项 number %1").arg(i), {}, Date(7.9e8 + i * 61.25), {}, {}};
        item.subtasks = {TodoSubitem{makeUuid(), QStringLiteral("first step"), Date(7.9e8 + i)},
                         TodoSubitem{makeUuid(), QStringLiteral("second step"), std::nullopt}};
        if (i % 4 == 0) item.reminder = TodoReminder{makeUuid(), Date(8e8 + i * 3600.0)};
        snapshot.active.append(item);
    }
    snapshot.selectedID = snapshot.active.first().id;
    snapshot.menuBarEntry = false;
    return snapshot;
}

// The same table, pragmas and statement as the storage, without anything around them.
class BareTable {
public:
    explicit BareTable(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS app_state (id INTEGER PRIMARY KEY CHECK(id = 1), version INTEGER NOT NULL, "
                     "payload BLOB NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO app_state(id, version, payload) VALUES(1, ?, ?) "
                           "ON CONFLICT(id) DO UPDATE SET version=excluded.version, payload=excluded.payload",
                           -1, &upsert_, nullptr);
    }
    ~BareTable() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool write(const std::string& payload) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE TRANSACTION", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(upsert_, 1, 1);
        sqlite3_bind_blob(upsert_, 2, payload.data(), int(payload.size()), SQLITE_STATIC);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void storeAddAgainstBareTransaction(benchmark::State& state) {
    ::umask(077);
    QTemporaryDir folder;
    const QString storePath = folder.filePath(QStringLiteral("store/tasks.sqlite"));
    SQLiteRepository(storePath).save(thousandOpen());
    FakeTime time;  // timers never fire: no toast expiry or clock tick runs inside the loop
    DiagnosticLog log(folder.filePath(QStringLiteral("Logs")));
    AppStore store(storePath, false, log, time, time);
    if (!store.isWritable()) {
        state.SkipWithError("the store did not open");
        return;
    }
    store.setRemindersDidChange([](const QList<TodoItem>& active) { benchmark::DoNotOptimize(active.size()); });
    BareTable bare(folder.filePath(QStringLiteral("bare.sqlite")));
    const QString title = QStringLiteral("Benchmark to-do");
    std::string payload;
    size_t bytes = 0;

    double storeSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto storeStart = Clocked::now();
        const bool saved = store.add(title);
        const auto storeEnd = Clocked::now();

        encodeSnapshot(store.snapshot(), payload);  // the very bytes the store just wrote
        const auto bareStart = Clocked::now();
        const bool written = bare.write(payload);
        bytes = payload.size();
        const auto bareEnd = Clocked::now();
        if (!saved || !written) {
            state.SkipWithError("a write failed");
            break;
        }

        // Back to 1,000, not timed; the bare table takes the same second write, so both
        // write-ahead logs grow and checkpoint alike.
        store.deleteItem(store.snapshot().active.last());
        encodeSnapshot(store.snapshot(), payload);
        bare.write(payload);
        const double storeTime = secondsBetween(storeStart, storeEnd);
        storeSeconds += storeTime;
        bareSeconds += secondsBetween(bareStart, bareEnd);
        state.SetIterationTime(storeTime);
    }
    log.drain();
    if (state.iterations() == 0 || bareSeconds <= 0) return;
    const double n = double(state.iterations());
    state.counters["store_us"] = storeSeconds / n * 1e6;
    state.counters["transaction_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = storeSeconds / bareSeconds;
    state.counters["payload_bytes"] = double(bytes);
}

}  // namespace

BENCHMARK(storeAddAgainstBareTransaction)->UseManualTime()->Iterations(300)->Repetitions(3)->Unit(benchmark::kMicrosecond);
