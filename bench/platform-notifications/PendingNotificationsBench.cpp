// The pending list at the sizes a crafted or long-neglected file can reach (200,000
// entries, the most a file holds, are 7 MB): reading and writing the file, and the
// centre's work when many reminders are removed, fail or are withdrawn at quit at once.
// Each must grow with the number of reminders, never with its square; the start with
// 200,000 should cost well under a second. A file of 1.66 million tiny entries (64 MB,
// under the read limit) is refused once the one too many is read: well under half a
// second, and it adds to the peak memory little beyond the file's own bytes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <optional>

#include "platform/foundation/FakeTime.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "platform/notifications/FakeNotificationServer.h"
#include "platform/notifications/PendingNotificationFile.h"

using namespace quillon;

namespace {

// `count` entries as short as the reader takes them, due at `fireAt`.
QByteArray storedPending(int64_t count, const char* fireAt, const char* category = "") {
    QByteArray text = R"({"version":1,"pending":[)";
    for (int64_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += R"({"identifier":"r)" + QByteArray::number(i) + R"(","fireAt":)" + fireAt;
        if (*category) text += R"(,"category":")" + QByteArray(category) + '"';
        text += '}';
    }
    return text + "]}";
}

// A centre of its own that has taken `stored` from a file in a folder of its own.
struct CentreWithFile {
    QTemporaryDir folder;
    FakeTime time;
    FakeNotificationServer* server = new FakeNotificationServer;
    std::unique_ptr<DesktopNotificationCenter> centre;
    explicit CentreWithFile(const QByteArray& stored) {
        const QString path = folder.filePath(QStringLiteral("pending.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(stored) != stored.size()) std::abort();
        file.close();
        centre = std::make_unique<DesktopNotificationCenter>(std::unique_ptr<NotificationServer>(server), time, time);
        centre->setNotificationCategories({NotificationCategory{QStringLiteral("todo-reminder"), {}, {}, false}});
        if (centre->keepPendingIn(path)) std::abort();
    }
};

void decodePendingFile(benchmark::State& state) {
    const QByteArray text = storedPending(state.range(0), "2e9");
    for (auto _ : state) benchmark::DoNotOptimize(PendingNotificationFile::decode(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(decodePendingFile)->Arg(1000)->Arg(PendingNotificationFile::kMaximumEntries)->Unit(benchmark::kMillisecond);

void encodePendingFile(benchmark::State& state) {
    const auto pending = PendingNotificationFile::decode(storedPending(state.range(0), "2e9"));
    for (auto _ : state) benchmark::DoNotOptimize(PendingNotificationFile::encode(*pending));
}
// The process's resident memory now, or at its peak since the peak was last reset, in MB.
double residentMB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) return line.mid(int(strlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}
void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Far more tiny entries than a file may hold: refused. "added_peak_MB" is what reading
// them added to the process's peak memory beyond the file's bytes already in memory.
void refuseTinyEntries(benchmark::State& state) {
    const QByteArray text = storedPending(state.range(0), "2e9");
    resetPeakMemory();
    const double before = residentMB("VmRSS:");
    for (auto _ : state) {
        if (PendingNotificationFile::decode(text)) state.SkipWithError("a file past the bound was taken");
    }
    state.counters["added_peak_MB"] = residentMB("VmHWM:") - before;
    state.counters["file_MB"] = double(text.size()) / (1024 * 1024);
}
BENCHMARK(refuseTinyEntries)->Arg(1660000)->Unit(benchmark::kMillisecond);

BENCHMARK(encodePendingFile)->Arg(1000)->Arg(PendingNotificationFile::kMaximumEntries)->Unit(benchmark::kMillisecond);

// What the start does with the file: read, decode, take each once.
void takePendingFile(benchmark::State& state) {
    const QByteArray text = storedPending(state.range(0), "2e9");
    for (auto _ : state) {
        CentreWithFile centre(text);
        benchmark::DoNotOptimize(centre.centre.get());
    }
}
BENCHMARK(takePendingFile)->Arg(1000)->Arg(PendingNotificationFile::kMaximumEntries)->Unit(benchmark::kMillisecond);

void removeManyPending(benchmark::State& state) {
    const QByteArray text = storedPending(state.range(0), "2e9");
    QStringList all;
    for (int64_t i = 0; i < state.range(0); ++i) all.append(QStringLiteral("r") + QString::number(i));
    for (auto _ : state) {
        state.PauseTiming();
        CentreWithFile centre(text);
        state.ResumeTiming();
        centre.centre->removePendingRequests(all);
    }
}
BENCHMARK(removeManyPending)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// All due at once with no service: each finds none and is kept for one to come.
void failManyDue(benchmark::State& state) {
    const QByteArray text = storedPending(state.range(0), "0", "todo-reminder");
    for (auto _ : state) {
        state.PauseTiming();
        CentreWithFile centre(text);
        centre.server->setFacts({});
        state.ResumeTiming();
        centre.time.advance(0);
        while (centre.centre->deliveriesUnderWay() > 0) QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(failManyDue)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// All kept for a service, which then comes: each is shown. (The quit that withdraws them
// falls outside the timing: withdrawManyAtExit measures it.)
void showManyKeptForAService(benchmark::State& state) {
    const QByteArray text = storedPending(state.range(0), "0", "todo-reminder");
    std::optional<CentreWithFile> centre;
    for (auto _ : state) {
        state.PauseTiming();
        centre.reset();
        centre.emplace(text);
        centre->server->setFacts({});
        centre->time.advance(0);
        while (centre->centre->deliveriesUnderWay() > 0) QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        centre->server->changeAvailability(NotificationServerFacts{true, {QStringLiteral("actions")}, {}});
        QCoreApplication::sendPostedEvents();
        while (centre->centre->deliveriesUnderWay() > 0) QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }
    centre.reset();
}
BENCHMARK(showManyKeptForAService)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// All shown, then the app quits: each is stored to show again and withdrawn.
void withdrawManyAtExit(benchmark::State& state) {
    const QByteArray text = storedPending(state.range(0), "0", "todo-reminder");
    for (auto _ : state) {
        state.PauseTiming();
        CentreWithFile centre(text);
        centre.time.advance(0);
        while (centre.centre->deliveriesUnderWay() > 0) QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        centre.centre.reset();
    }
}
BENCHMARK(withdrawManyAtExit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
