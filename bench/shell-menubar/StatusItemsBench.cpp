// Run offscreen: build/cmake/bench/shell-menubar/shell_menubar_bench
#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/fake/FakeStatusBar.h"
#include "shell/menubar/MenuBarStatusItems.h"

using namespace quillon;

namespace {

StatusImage glyph(SettingsModule) {
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.6));
    painter.drawEllipse(QRectF(3, 3, 12, 12));
    return StatusImage{image, true};
}

struct Items {
    Items() : items(bar, artwork(), {}, time, time, [](const QString&, const QString&, const LogFields&) {}) {
        items.apply(Preferences{}, false);
        todo.id = QUuid::createUuid();
        todo.title = QStringLiteral("Write the quarterly report");
        snapshot.active = {todo};
        snapshot.selectedID = todo.id;
        ClockSession session;
        session.itemID = todo.id;
        session.runStartedAt = time.now();
        snapshot.session = session;
    }
    static MenuBarArtwork artwork() {
        MenuBarArtwork artwork;
        artwork.moduleIcon = glyph;
        artwork.appIcon = glyph(SettingsModule::general);
        return artwork;
    }
    FakeStatusBar bar;
    FakeTime time;
    MenuBarStatusItems items;
    TodoItem todo;
    TodoSnapshot snapshot;
};

// The to-do clock ticks: a new timer text is rendered, measured and shown.
void todoTickRedraw(benchmark::State& state) {
    Items items;
    double second = 0;
    for (auto _ : state) {
        second += 1;
        items.items.updateTodo(TodoStatusInput{items.snapshot, items.time.now().addingSeconds(second), {}, {}});
    }
}
BENCHMARK(todoTickRedraw);

// The same tick while a panel is open: the title is fitted to the frozen width first.
void todoTickRedrawFrozen(benchmark::State& state) {
    Items items;
    items.items.updateTodo(TodoStatusInput{items.snapshot, items.time.now(), {}, {}});
    items.items.lockWidths();
    items.snapshot.active[0].title = QStringLiteral("Write the quarterly report and send it to the whole team");
    double second = 0;
    for (auto _ : state) {
        second += 1;
        items.items.updateTodo(TodoStatusInput{items.snapshot, items.time.now().addingSeconds(second), {}, {}});
    }
}
BENCHMARK(todoTickRedrawFrozen);

// A publication that changes nothing the item shows (a paused timer, another field).
void todoUnchangedRedraw(benchmark::State& state) {
    Items items;
    const TodoStatusInput input{items.snapshot, items.time.now(), {}, {}};
    items.items.updateTodo(input);
    for (auto _ : state) items.items.updateTodo(input);
}
BENCHMARK(todoUnchangedRedraw);

// One tick of the order watch with no button held: reads the button mask only.
void orderWatchIdleTick(benchmark::State& state) {
    Items items;
    for (auto _ : state) items.items.menuBar().observeNativeOrder();
}
BENCHMARK(orderWatchIdleTick);

// One tick during a Ctrl-drag: every module item's frame is read and merged.
void orderWatchDragTick(benchmark::State& state) {
    Items items;
    double x = 900;
    for (StatusItem* item : items.bar.orderedItems()) {
        static_cast<FakeStatusItem*>(item)->fakeButton()->setFrame(QRectF(x, 0, 24, 24));
        x += 28;
    }
    items.bar.setPressedMouseButtons(Qt::LeftButton);
    items.bar.setModifierFlags(Qt::ControlModifier);
    for (auto _ : state) items.items.menuBar().observeNativeOrder();
}
BENCHMARK(orderWatchDragTick);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
