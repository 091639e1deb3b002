#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "platform/foundation/Clock.h"
#include "platform/system/LinuxSystemReadings.h"
#include "system-status/cleanup/SystemCacheCleaner.h"
#include "system-status/cleanup/SystemCleanupRules.h"
#include "system-status/sampler/SystemStatusSampler.h"

namespace quillon {
namespace {

// One sample of this machine, as the refresh loop takes it every 1, 2 or 5 seconds.
void SamplerReading(benchmark::State& state) {
    SystemStatusSampler sampler(std::make_shared<LinuxSystemReadings>(), SystemClock::shared());
    sampler.sample();
    for (auto _ : state) benchmark::DoNotOptimize(sampler.sample());
}
BENCHMARK(SamplerReading)->Unit(benchmark::kMicrosecond);

// `count` old one-byte files in folders of 100 below root/cache.
void makeOldFiles(const std::string& root, int count) {
    const auto old = static_cast<time_t>(std::time(nullptr) - 30 * 86400);
    const timespec times[2] = {{old, 0}, {old, 0}};
    for (int i = 0; i < count; ++i) {
        const std::string folder = root + "/cache/" + std::to_string(i / 100);
        if (i % 100 == 0) QDir().mkpath(QString::fromStdString(folder));
        const std::string path = folder + "/f" + std::to_string(i);
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write("x");
        file.close();
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
}

SystemCacheCleaner cleanerOf(const std::string& root) {
    SystemCacheCleaner cleaner;
    cleaner.rules.push_back({root + "/cache", SystemCacheCleaner::Rule::Kind::cache, 604800, {}});
    cleaner.inspector = std::make_shared<LinuxProcessInspector>();
    cleaner.user = ::getuid();
    return cleaner;
}

// A scan of a cache folder holding `files` old files in folders of 100, with the process
// inspection of this machine.
void CleanupScan(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string root = SystemCleanupRules::canonical(dir.path().toStdString()).value();
    makeOldFiles(root, static_cast<int>(state.range(0)));
    const SystemCacheCleaner cleaner = cleanerOf(root);
    const Date now = Date::fromUnix(static_cast<double>(std::time(nullptr)));
    for (auto _ : state) benchmark::DoNotOptimize(cleaner.plan(now).candidates.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CleanupScan)->Arg(10000)->Unit(benchmark::kMillisecond);

// The removal of those files after their scan: per file the status tests, the locks,
// the write lease and the unlink.
void CleanupRemoval(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string root = SystemCleanupRules::canonical(dir.path().toStdString()).value();
    const SystemCacheCleaner cleaner = cleanerOf(root);
    const Date now = Date::fromUnix(static_cast<double>(std::time(nullptr)));
    for (auto _ : state) {
        state.PauseTiming();
        makeOldFiles(root, static_cast<int>(state.range(0)));
        const auto plan = cleaner.plan(now);
        state.ResumeTiming();
        benchmark::DoNotOptimize(cleaner.clean(plan, now).files);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CleanupRemoval)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
