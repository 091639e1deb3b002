// Text measurement as the panels use it: every redraw measures the same titles again, so a
// repeated question must be answered from the cache, far below the cost of a layout.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/TextLayout.h"

using namespace quillon;

namespace {

const QString title = QStringLiteral("整理本周的会议记录并发给团队 review the notes");

void repeatedFragments(benchmark::State& state) {
    const TextAttributes attributes = ContentTypography::attributes(ContentTypography::weight(), 16, 24);
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::fragments(title, 223, attributes));
}
BENCHMARK(repeatedFragments);

void freshFragments(benchmark::State& state) {
    const TextAttributes attributes = ContentTypography::attributes(ContentTypography::weight(), 16, 24);
    double width = 200;
    for (auto _ : state) {
        width += 0.001;  // a new key every time: a full layout
        benchmark::DoNotOptimize(TextLayout::fragments(title, width, attributes));
    }
}
BENCHMARK(freshFragments);

void repeatedWidth(benchmark::State& state) {
    const QFont font = *ContentTypography::attributes(ContentTypography::weight(), 16, 24).font;
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::width(title, font));
}
BENCHMARK(repeatedWidth);

// A card's first two lines of a pasted or stored title, laid out afresh each time: the
// cost must stay that of a short title whatever the length (1k, 100k, 1M characters).
void firstLinesOfLongTitle(benchmark::State& state) {
    const TextAttributes attributes = ContentTypography::attributes(ContentTypography::weight(), 16, 24);
    const QString text = QStringLiteral("long title ").repeated(int(state.range(0) / 11 + 1)).left(state.range(0));
    double width = 200;
    for (auto _ : state) {
        width += 0.001;  // a new key every time: a full layout
        benchmark::DoNotOptimize(TextLayout::fragments(text, width, attributes, {}, 2));
    }
    state.SetLabel(std::to_string(state.range(0)) + " characters");
}
BENCHMARK(firstLinesOfLongTitle)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A title of one character that runs on for 1k, 100k or 1M units, of each kind Unicode
// holds together (0: a letter and its marks, 1: Hangul choseong, 2: Arabic prepended
// marks, 3: emoji joined by ZWJ): the first two lines must cost what a short title's do
// (goal: a fraction of a millisecond), plus only the hashing and copying of the text that
// every cache key and paragraph costs (about a millisecond per million units).
void firstLinesOfEndlessCharacter(benchmark::State& state) {
    const TextAttributes attributes = ContentTypography::attributes(ContentTypography::weight(), 16, 24);
    const qsizetype units = state.range(0);
    QString text;
    switch (state.range(1)) {
    case 0: text = QLatin1Char('a') + QString(units - 1, QChar(0x0301)); break;
    case 1: text = QString(units, QChar(0x1100)); break;
    case 2: text = QString(units - 1, QChar(0x0600)) + QLatin1Char('a'); break;
    default: text = QString::fromUtf8("👨\u200D").repeated(units / 3) + QString::fromUtf8("👧"); break;
    }
    double width = 200;
    for (auto _ : state) {
        width += 0.001;  // a new key every time: a full layout
        benchmark::DoNotOptimize(TextLayout::fragments(text, width, attributes, {}, 2));
    }
    state.SetLabel(std::to_string(units) + " units, kind " + std::to_string(state.range(1)));
}
BENCHMARK(firstLinesOfEndlessCharacter)
    ->ArgsProduct({{1000, 100000, 1000000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
