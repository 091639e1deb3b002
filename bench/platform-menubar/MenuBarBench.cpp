// Run offscreen: build/cmake/bench/platform-menubar/platform_menubar_bench
#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/strip/StripStatusBar.h"

using namespace quillon;

namespace {

struct Strip {
    Strip() : bar(StripOptions{QString()}) {
        for (int index = 0; index < 10; ++index) {
            StatusItem* item = bar.createItem(QStringLiteral("QuillonItem-%1").arg(index), StatusItemLength::variable);
            item->button()->setTitle(StatusItemTitle(QStringLiteral("  item %1").arg(index)));
            items.append(item);
        }
        QCoreApplication::processEvents();
    }
    StripStatusBar bar;
    QList<StatusItem*> items;
};

// One tick of the order watch or the hover poller: every item's window and frame.
void pollFrames(benchmark::State& state) {
    Strip strip;
    for (auto _ : state) {
        double sum = 0;
        for (StatusItem* item : strip.items) {
            const std::optional<StatusItemWindow> window = item->button()->window();
            sum += window && window->visible ? window->frame.x() : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(pollFrames);

// The to-do title changes every second: a fixed-length item repaints its slot only.
void fixedTitleChangeAndRepaint(benchmark::State& state) {
    Strip strip;
    StatusItem* todo = strip.bar.createItem(QStringLiteral("QuillonModule-todo"), 120);
    int second = 0;
    for (auto _ : state) {
        todo->button()->setTitle(StatusItemTitle(QStringLiteral("  Report  %1").arg(++second % 3600)));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(fixedTitleChangeAndRepaint);

// A variable-length title that changes width moves the items left of it.
void variableTitleChangeAndRepaint(benchmark::State& state) {
    Strip strip;
    StatusItem* todo = strip.items.last();
    int second = 0;
    for (auto _ : state) {
        todo->button()->setTitle(StatusItemTitle(QString(++second % 20 + 1, QLatin1Char('m'))));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(variableTitleChangeAndRepaint);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
