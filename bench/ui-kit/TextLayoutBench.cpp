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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
