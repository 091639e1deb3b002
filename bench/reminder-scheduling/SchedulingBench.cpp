// Thousands of to-dos with reminders ahead scheduled from nothing (a first start, a lost
// or damaged pending file, an import) through the scheduler, the real notification
// centre and its pending file on the disk: the CPU it takes and the bytes written to the
// file. Both must grow with the number of reminders, not with its square: the file is
// written once for the run, and 5,000 reminders cost a small fraction of a second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/FakeTime.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Uuid.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "platform/notifications/FakeNotificationServer.h"
#include "reminders/scheduler/SystemTodoReminderTransport.h"
#include "reminders/scheduler/TodoReminderScheduler.h"

using namespace quillon;

namespace {

QList<TodoItem> remindedToDos(int64_t count, Date now) {
    QList<TodoItem> items;
    for (int64_t i = 0; i < count; ++i) {
        TodoItem item;
        item.id = makeUuid();
        item.title = QStringLiteral("待办事项 %1").arg(i);
        item.createdAt = now;
        item.reminder = TodoReminder{makeUuid(), now.addingSeconds(86400 + 60.0 * double(i))};
        items.append(item);
    }
    return items;
}

void scheduleFromNothing(benchmark::State& state) {
    const QList<TodoItem> items = remindedToDos(state.range(0), FakeTime().now());
    double bytes = 0;
    double writes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        FakeTime time;
        DiagnosticLog log{std::nullopt, time};
        auto centre = std::make_unique<DesktopNotificationCenter>(std::make_unique<FakeNotificationServer>(), time, time);
        const auto written = [&](const QString& path, const QByteArray& data) {
            bytes += double(data.size());
            ++writes;
            return files::writeAtomically(path, data);
        };
        if (centre->keepPendingIn(folder.filePath(DesktopNotificationCenter::kPendingFileName), written)) std::abort();
        TodoReminderScheduler scheduler(std::make_unique<SystemTodoReminderTransport>(*centre, time, log), time);
        state.ResumeTiming();
        scheduler.update(items, false);
        while (scheduler.isRunning()) QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        if (centre->pendingCount() != state.range(0)) state.SkipWithError("not every reminder was scheduled");
        state.ResumeTiming();
    }
    state.counters["bytes_written"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
    state.counters["writes"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(scheduleFromNothing)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
