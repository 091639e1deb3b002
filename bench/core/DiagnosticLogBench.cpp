// The cost of DiagnosticLog::record on the caller's thread: stamping the time
// and queueing the record. The disk work happens on the log's worker thread;
// each run drains it outside the timed loop.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/log/DiagnosticLog.h"

using namespace quillon;

namespace {

void recordOnTheCallersThread(benchmark::State& state) {
    QTemporaryDir temp;
    DiagnosticLog log(temp.path() + QStringLiteral("/Logs"));
    const QString module = QStringLiteral("todo");
    const QString event = QStringLiteral("add(_:).saved");
    for (auto _ : state) {
        log.record(module, event, logLevel::info,
                   {{QStringLiteral("operation"), QStringLiteral("7B1D2C3E-0000-4000-8000-000000000001")},
                    {QStringLiteral("active_count"), QStringLiteral("12")},
                    {QStringLiteral("timer"), QStringLiteral("idle")}});
    }
    log.drain();  // after the loop: not timed
}
// Bounded: the worker writes each record to disk, far slower than the caller queues them.
BENCHMARK(recordOnTheCallersThread)->Iterations(20000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void repeatedFailureOnTheCallersThread(benchmark::State& state) {
    QTemporaryDir temp;
    DiagnosticLog log(temp.path() + QStringLiteral("/Logs"));
    for (auto _ : state) {
        log.record(QStringLiteral("sound"), QStringLiteral("playback.failed"), logLevel::error,
                   {{QStringLiteral("error"), QStringLiteral("POSIX:2")}});
    }
    log.drain();  // after the loop: not timed
}
BENCHMARK(repeatedFailureOnTheCallersThread)->Iterations(20000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void recordWithoutFolder(benchmark::State& state) {
    DiagnosticLog log(std::nullopt);
    for (auto _ : state) log.record(QStringLiteral("todo"), QStringLiteral("tick"), logLevel::info);
}
BENCHMARK(recordWithoutFolder)->Unit(benchmark::kMicrosecond);

}  // namespace

