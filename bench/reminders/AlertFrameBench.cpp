// One frame of the animated reminder alert at the menu bar's scale 2, as the frame
// clock delivers it: the artwork draws the badge over the cached capsule and the
// view frames it for the button. A frame of the still part costs a comparison.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
#include "reminders/menubar/TodoReminderMenuArtwork.h"
#include "reminders/menubar/TodoStatusReminderView.h"
#include "ui-kit/style/Units.h"

namespace {

using namespace quillon;

const QString kText = QStringLiteral("写周报 · 时间到");

class CountingSink final : public TodoReminderAlertSink {
public:
    QFont alertFont() const override { return fontOfPixelSize(13); }
    void showAlertPicture(const StatusImage& picture) override { benchmark::DoNotOptimize(picture.image.constBits()); }
};

// The artwork alone: every call draws a new badge (the frames alternate).
void artworkMovingFrame(benchmark::State& state) {
    TodoReminderMenuArtwork artwork;
    const QFont font = fontOfPixelSize(13);
    const TodoCheckmarkFrame frames[] = {TodoCheckmarkFrame::at(0.3), TodoCheckmarkFrame::at(0.8)};
    int i = 0;
    for (auto _ : state) {
        QImage image = artwork.image(kText, true, font, 2, frames[i++ & 1]);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(artworkMovingFrame);

// A whole frame of the moving part: clock tick, frame, artwork, framing, delivery.
void viewMovingFrame(benchmark::State& state) {
    FakeStatusBar bar;
    ScreenInfo screen;
    screen.scale = 2;
    bar.setScreens({screen});
    FakeFrameClock clock;
    FakeReducedMotion reduced;
    TodoStatusReminderView view(bar, clock, reduced);
    auto sink = std::make_shared<CountingSink>();
    view.present(sink, kText, false, QUuid::createUuid());
    for (auto _ : state) {
        state.PauseTiming();
        view.present(sink, kText, false, QUuid::createUuid());  // back to the start of the cycle
        state.ResumeTiming();
        clock.runFrame();
    }
}
BENCHMARK(viewMovingFrame);

// A tick during the still part of the cycle: nothing is drawn.
void viewStillTick(benchmark::State& state) {
    FakeStatusBar bar;
    FakeFrameClock clock;
    FakeReducedMotion reduced;
    TodoStatusReminderView view(bar, clock, reduced);
    auto sink = std::make_shared<CountingSink>();
    view.present(sink, kText, false, QUuid::createUuid());
    double restEnds = clock.now() + 2.3;
    clock.advance(1.2);
    for (auto _ : state) {
        clock.runFrame();
        if (clock.now() > restEnds) {
            state.PauseTiming();
            clock.advance(1.3);  // through the moving part into the still part of the next cycle
            restEnds += 2.4;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(viewStillTick);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
