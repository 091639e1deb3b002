// One frame of the scrolling motto line, at the bar's usual scale of 2: the text is
// rasterised once, so a frame only moves two bitmaps and composes them with the
// glyph. Thirty of these a second must stay far below a millisecond each. On a bar
// that runs the band itself a frame is only a new column, far cheaper still.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "mottos/menubar/MottoFrameRenderer.h"
#include "mottos/menubar/MottoMenuBarText.h"
#include "mottos/menubar/MottoStatusSink.h"
#include "mottos/menubar/MottoStatusTextView.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"

using namespace quillon;

namespace {

const QString line = QStringLiteral("Stay hungry, stay foolish  \u00B7  少即是多  \u00B7  Keep it simple and carry on walking") +
                     QStringLiteral("  \u00B7  千里之行，始于足下");

// A motto item that takes every frame and measures no ink.
class DiscardingSink final : public MottoStatusSink {
public:
    bool isAvailable() const override { return true; }
    void show(const StatusImage& picture, const QRectF&) override { benchmark::DoNotOptimize(picture.image.constBits()); }
    void describe(const QString&, const QString&) override {}
    std::optional<QRectF> inkBounds(const QImage&) const override { return std::nullopt; }
    double scale() const override { return 2; }
    bool pointerInside() const override { return false; }
    bool isWidthLocked() const override { return false; }
};

// Composing one marquee frame from the view's bitmaps at a moving time.
void marqueeFrameCompose(benchmark::State& state) {
    DiscardingSink sink;
    FakeFrameClock clock;
    FakeReducedMotion motion;
    MottoStatusTextView view(sink, clock, motion);
    view.present(line, MottoDisplayMode::horizontal, true, line);
    double now = clock.now();
    for (auto _ : state) {
        now += 1.0 / 30;
        std::vector<MottoFrameLayer> layers;
        for (const MottoTextLayerSample& sample : view.state().layers(now)) {
            layers.push_back({view.currentBitmap(), sample.frame, sample.opacity});
        }
        benchmark::DoNotOptimize(MottoFrameRenderer::compose(view.glyph(), *view.geometry(), layers, 2));
    }
}
BENCHMARK(marqueeFrameCompose);

// Runs the frame clock while a sideways motto is shown on a bar of kind `Sink`.
template <typename Sink>
void runMarquee(benchmark::State& state) {
    Sink sink;
    FakeFrameClock clock;
    FakeReducedMotion motion;
    MottoStatusTextView view(sink, clock, motion);
    view.present(line, MottoDisplayMode::horizontal, true, line);
    for (auto _ : state) clock.runFrame();
}

// A whole tick of the frame clock while the marquee runs: pointer check, sampling,
// composing and handing the frame over.
void marqueeTick(benchmark::State& state) { runMarquee<DiscardingSink>(state); }
BENCHMARK(marqueeTick);

// A bar that runs the band itself (the strip): each frame only moves the band, and
// the bar reports the pointer itself.
class BandSink final : public MottoStatusSink {
public:
    bool isAvailable() const override { return true; }
    void show(const StatusImage& picture, const QRectF&) override { benchmark::DoNotOptimize(picture.image.constBits()); }
    void describe(const QString&, const QString&) override {}
    std::optional<QRectF> inkBounds(const QImage&) const override { return std::nullopt; }
    double scale() const override { return 1; }
    bool pointerInside() const override { return false; }
    bool isWidthLocked() const override { return false; }
    bool reportsHover() const override { return true; }
    bool runsMarquee() const override { return true; }
    void showMarquee(const StatusImage&, const QRectF&, const StatusMarquee& band, int column) override {
        benchmark::DoNotOptimize(band.segment.constBits());
        benchmark::DoNotOptimize(column);
    }
    void moveMarquee(int column) override { benchmark::DoNotOptimize(column); }
};

// One wake of a running band at scale 1 (25 of them a second): the next column,
// handing it over and arming the wake for the one after.
void marqueeBandStep(benchmark::State& state) { runMarquee<BandSink>(state); }
BENCHMARK(marqueeBandStep);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
