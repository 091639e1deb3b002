// Run on X11 (the real cost of moving a window), e.g.:
//   xvfb-run -a -s "-screen 0 1440x900x24" build/cmake/bench/shell-panel/shell_panel_bench
// Without a display it runs offscreen. Each iteration is one whole resize animation in
// real time on the real frame clock; "cpu_per_core" is the process's CPU time divided
// by the wall time of the animation (1.0 = one core busy). Goal: below 0.2.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <ctime>

#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/motion/FakeReducedMotion.h"
#include "shell/panel/MenuBarPanel.h"
#include "shell/panel/PanelResizeRegions.h"

using namespace quillon;

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A list-like module view: forty rows of text on the panel's surface.
QWidget* listView() {
    auto* view = new QWidget;
    view->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(16, 16, 16, 16);
    for (int row = 0; row < 40; ++row)
        layout->addWidget(new QLabel(QStringLiteral("Row %1 — 写周报 and review the quarterly plan").arg(row)));
    layout->addStretch();
    return view;
}

struct Desktop {
    Desktop() {
        const QScreen* primary = QGuiApplication::primaryScreen();
        ScreenInfo screen;
        screen.name = primary->name();
        screen.frame = primary->geometry();
        screen.visibleFrame = QRectF(primary->geometry()).adjusted(0, 24, 0, 0);
        screen.scale = primary->devicePixelRatio();
        screen.refreshRate = primary->refreshRate();
        bar.setScreens({screen});
        item = static_cast<FakeStatusItem*>(bar.createItem(QStringLiteral("QuillonModule-todo"), -1));
        item->fakeButton()->setFrame(QRectF(screen.frame.center().x() - 15, screen.frame.top(), 30, 24));
    }
    FakeStatusBar bar;
    FakeStatusItem* item = nullptr;
    FakeReducedMotion motion;  // motion on, whatever the desktop says
};

// Runs the event loop until `done` is set (or 3 s pass) and reports the CPU share.
template <typename Start>
void measure(benchmark::State& state, Start start) {
    double cpuTotal = 0;
    double wallTotal = 0;
    for (auto _ : state) {
        QEventLoop loop;
        bool done = false;
        const double cpu0 = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        start([&] {
            done = true;
            loop.quit();
        });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        if (!done) loop.exec();
        const double seconds = wall.nsecsElapsed() / 1e9;
        const double cpu = processCpuSeconds() - cpu0;
        state.SetIterationTime(seconds);
        cpuTotal += cpu;
        wallTotal += seconds;
    }
    state.counters["cpu_per_core"] = wallTotal > 0 ? cpuTotal / wallTotal : 0;
}

// The to-do panel's live resize: 0.34 s of window frames, content laid out once.
void liveResize(benchmark::State& state) {
    Desktop desktop;
    MenuBarPanel panel({true, 24.0, true}, {&desktop.motion, nullptr, nullptr});
    panel.setContent(listView());
    panel.setContentSize({404, 300});
    panel.showUnder(desktop.item->fakeButton(), &desktop.bar);
    QCoreApplication::processEvents();
    bool tall = false;
    measure(state, [&](auto finished) {
        tall = !tall;
        panel.resizeForContentChange({404, tall ? 620.0 : 300.0}, false);
        QTimer* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&panel, poll, finished] {
            if (panel.isLiveAnimationRunning()) return;
            poll->deleteLater();
            finished();
        });
        poll->start(5);
    });
}
BENCHMARK(liveResize)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// A content change covered by snapshots (the Pomodoro panel's transitions).
void presentedTransition(benchmark::State& state) {
    Desktop desktop;
    MenuBarPanel panel({true, std::nullopt, false}, {&desktop.motion, nullptr, nullptr});
    panel.setContent(listView());
    panel.setContentSize({404, 300});
    panel.showUnder(desktop.item->fakeButton(), &desktop.bar);
    QCoreApplication::processEvents();
    bool tall = false;
    measure(state, [&](auto finished) {
        tall = !tall;
        PanelResizeContent content;
        content.matchesUnchangedContent = true;
        panel.animateSize({404, tall ? 620.0 : 300.0}, 0.34, content, finished);
    });
}
BENCHMARK(presentedTransition)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Comparing two full-panel pictures on a 2× screen (808 × 1280 pixels).
void regionMatching(benchmark::State& state) {
    QImage before(808, 1280, QImage::Format_ARGB32_Premultiplied);
    before.fill(QColor(246, 246, 246));
    QImage after = before.copy();
    for (int y = 400; y < 700; ++y) after.setPixelColor(300, y, Qt::black);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PanelResizeRegions::matching(before, QSizeF(404, 640), after, QSizeF(404, 640), 0));
    }
}
BENCHMARK(regionMatching)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
