// The cost of a long history: today's statistics (walked on every panel redraw)
// and the encoding and decoding of the whole file (every change is saved whole).
#include <benchmark/benchmark.h>

#include <QTimeZone>

#include "platform/foundation/Uuid.h"
#include "pomodoro/model/PomodoroCoding.h"
#include "pomodoro/readouts/PomodoroReadouts.h"

using namespace quillon;

namespace {

constexpr double kDay = 86400;
const Date kNow(800000000.0);

// `days` of history, eight focus sessions a day of two stretches each, newest first.
PomodoroState history(int days) {
    PomodoroState state;
    for (int day = 0; day < days; ++day) {
        for (int session = 0; session < 8; ++session) {
            const Date start = kNow.addingSeconds(-day * kDay - (session + 1) * 3600.0);
            const Date pause = start.addingSeconds(600);
            const Date end = start.addingSeconds(1800);
            state.records.append(PomodoroRecord{makeUuid(), start, end, {{start, pause}, {pause.addingSeconds(300), end}}, true});
        }
    }
    return state;
}

void BM_TodayStatistics(benchmark::State& bench) {
    const PomodoroState state = history(int(bench.range(0)));
    const DayCalendar calendar(QTimeZone("Europe/Berlin"));
    for (auto _ : bench) {
        benchmark::DoNotOptimize(PomodoroReadouts::todaySeconds(state, kNow, calendar));
        benchmark::DoNotOptimize(PomodoroReadouts::todayCompletions(state, kNow, calendar));
        benchmark::DoNotOptimize(PomodoroReadouts::todayRecords(state, kNow, calendar));
    }
    bench.SetItemsProcessed(bench.iterations() * state.records.size());
}
BENCHMARK(BM_TodayStatistics)->Arg(30)->Arg(365)->Arg(3 * 365);

void BM_EncodeState(benchmark::State& bench) {
    const PomodoroState state = history(int(bench.range(0)));
    for (auto _ : bench) benchmark::DoNotOptimize(pomodoroCoding::encode(state));
    bench.SetBytesProcessed(bench.iterations() * pomodoroCoding::encode(state).size());
}
BENCHMARK(BM_EncodeState)->Arg(30)->Arg(365)->Arg(3 * 365);

void BM_DecodeState(benchmark::State& bench) {
    const QByteArray bytes = pomodoroCoding::encode(history(int(bench.range(0))));
    for (auto _ : bench) benchmark::DoNotOptimize(pomodoroCoding::decode(bytes, kNow));
    bench.SetBytesProcessed(bench.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeState)->Arg(30)->Arg(365)->Arg(3 * 365);

}  // namespace
