// A stored motto of one character that runs on for 1k or 200k units, of each kind
// Unicode holds together (0: a letter and its marks, 1: Hangul choseong, 2: Arabic
// prepended marks, 3: emoji joined by ZWJ), turned into the text the bar shows: it must
// cost what a short motto does (tens of microseconds) plus only reading the text once to
// split its lines (about 2 ms for 200k units here), never shaping the whole character.
#include <benchmark/benchmark.h>

#include "mottos/rules/MottoTextRules.h"

using namespace quillon;

namespace {

void menuBarTextOfEndlessCharacter(benchmark::State& state) {
    const qsizetype units = state.range(0);
    QString text;
    switch (state.range(1)) {
    case 0: text = QLatin1Char('e') + QString(units - 1, QChar(0x0301)); break;
    case 1: text = QString(units, QChar(0x1100)); break;
    case 2: text = QString(units - 1, QChar(0x0600)) + QLatin1Char('a'); break;
    default: text = QString::fromUtf8("👨\u200D").repeated(units / 3) + QString::fromUtf8("👧"); break;
    }
    for (auto _ : state) benchmark::DoNotOptimize(MottoTextRules::menuBarText(text));
    state.SetLabel(std::to_string(units) + " units, kind " + std::to_string(state.range(1)));
}
BENCHMARK(menuBarTextOfEndlessCharacter)->ArgsProduct({{1000, 200000}, {0, 1, 2, 3}})->Unit(benchmark::kMicrosecond);

}  // namespace
