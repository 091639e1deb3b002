#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include "core/storage/SQLiteRepository.h"
#include "core/todo/TodoCoding.h"
#include "platform/foundation/Uuid.h"

using namespace quillon;

namespace {

// A list of the size the store is expected to carry: open to-dos with two
// subtasks each, every fourth with a reminder, a quarter of them completed.
TodoSnapshot bigSnapshot(int count) {
    TodoSnapshot snapshot;
    for (int i = 0; i < count; ++i) {
        TodoItem item{makeUuid(), QStringLiteral("待办事项 number %1 with some text").arg(i), {}, Date(7.9e8 + i * 61.25), {}, {}};
        item.subtasks = {TodoSubitem{makeUuid(), QStringLiteral("first step"), Date(7.9e8 + i)},
                         TodoSubitem{makeUuid(), QStringLiteral("second step"), std::nullopt}};
        if (i % 4 == 0) item.reminder = TodoReminder{makeUuid(), Date(8e8 + i * 3600.5)};
        if (i % 4 == 1) {
            item.completedAt = Date(8e8 + i);
            snapshot.archived.append(item);
        } else {
            snapshot.active.append(item);
        }
    }
    snapshot.selectedID = snapshot.active.first().id;
    snapshot.menuBarEntry = false;
    return snapshot;
}

void encode(benchmark::State& state) {
    const TodoSnapshot snapshot = bigSnapshot(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(encodeSnapshot(snapshot));
    state.SetBytesProcessed(state.iterations() * encodeSnapshot(snapshot).size());
}

// What the storage does: one buffer kept from save to save.
void encodeIntoReusedBuffer(benchmark::State& state) {
    const TodoSnapshot snapshot = bigSnapshot(int(state.range(0)));
    std::string buffer;
    for (auto _ : state) {
        encodeSnapshot(snapshot, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * buffer.size());
}

void decode(benchmark::State& state) {
    const QByteArray text = encodeSnapshot(bigSnapshot(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(decodeSnapshot(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

// A payload of 16 MB of {} (far more values than the app writes), beside the lists
// (range 0) or inside one to-do (range 1): refused after a few values, whatever its size.
void decodeTinyValues(benchmark::State& state) {
    QByteArray tiny = QByteArray("{},").repeated(8 * 1024 * 1024 / 3 * 2);
    tiny.chop(1);
    const QByteArray text =
        state.range(0) == 0
            ? R"({"active":[],"archived":[],"wide":[)" + tiny + "]}"
            : R"({"active":[{"id":"00000041-0000-0000-0000-000000000000","title":"A","subtasks":[],"createdAt":1,"notes":[)" +
                  tiny + R"(]}],"archived":[]})";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(decodeSnapshot(text));
            state.SkipWithError("the payload was read");
        } catch (const DecodingError&) {
        }
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void save(benchmark::State& state) {
    ::umask(077);
    QTemporaryDir folder;
    SQLiteRepository repository(folder.filePath(QStringLiteral("tasks.sqlite")));
    const TodoSnapshot snapshot = bigSnapshot(int(state.range(0)));
    for (auto _ : state) repository.save(snapshot);
}

}  // namespace

BENCHMARK(encode)->Arg(1000);
BENCHMARK(encodeIntoReusedBuffer)->Arg(1000);
BENCHMARK(decode)->Arg(1000);
BENCHMARK(decodeTinyValues)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(save)->Arg(1000)->Unit(benchmark::kMillisecond);
