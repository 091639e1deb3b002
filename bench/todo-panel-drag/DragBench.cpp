// The cost of one pointer move while a to-do card is held, for lists of 20 and 200
// to-dos: the drop slot alone (quadratic in the rows: every candidate slot walks the
// provisional order), and the whole move through the controller, which also works out
// every row's shift for the list to redraw.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/log/DiagnosticLog.h"
#include "core/storage/SQLiteRepository.h"
#include "core/store/AppStore.h"
#include "platform/foundation/FakeTime.h"
#include "platform/motion/FakeFrameClock.h"
#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/drag/controller/TodoDragHost.h"
#include "todo-panel/drag/controller/TodoSortCursor.h"
#include "todo-panel/drag/model/TodoReorderLayout.h"
#include "todo-panel/drag/view/TodoRowShifts.h"

using namespace quillon;

namespace {

class BenchHost final : public TodoDragHost {
public:
    bool isEditing() const override { return false; }
    bool dragCancelled() const override { return false; }
    bool reduceMotion() const override { return false; }
    bool isApplicationActive() const override { return false; }
    bool dragBegan(const QUuid&, const std::optional<QUuid>&) override { return true; }
    void dragSettling() override {}
    void dragEnded() override {}
    void gestureEnded() override {}
};

// The program runs on QCoreApplication, which has no mouse cursor to change, so both calls do
// nothing.
class NoCursor final : public TodoSortCursor {
public:
    void push() override {}
    void pop() override {}
};

TodoSnapshot openTodos(int count) {
    TodoSnapshot snapshot;
    for (int i = 0; i < count; ++i) {
        snapshot.active.append(TodoItem{QUuid::createUuid(), QStringLiteral("To-do %1").arg(i), {}, Date(8e8 + i), {}, {}});
    }
    snapshot.menuBarEntry = true;
    return snapshot;
}

void BM_DropSlot(benchmark::State& state) {
    const int count = int(state.range(0));
    QList<QUuid> ids;
    QHash<QUuid, QRectF> frames;
    for (int i = 0; i < count; ++i) {
        ids.append(QUuid::createUuid());
        frames.insert(ids.last(), QRectF(0, 62 + 50.0 * i, 404, 50));
    }
    // The loop above gave each id its own frame, so make gets a complete set. Rows touch: row 0
    // spans 62 to 112, row 1 spans 112 to 162.
    const TodoReorderLayout layout = *TodoReorderLayout::make(ids, frames);
    double y = 62;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.targetIndex(ids.first(), y));
        // Steps of 7 put about seven positions in each 50-high row. With 20 rows y climbs from 62
        // to 1007, passes the limit of 1000 and starts again at 62.
        y = y > 50.0 * count ? 62 : y + 7;
    }
}
// Ten times the rows should cost about a hundred times as much if the slot search stays quadratic.
BENCHMARK(BM_DropSlot)->Arg(20)->Arg(200);

void BM_PointerMove(benchmark::State& state) {
    const int count = int(state.range(0));
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("tasks.sqlite"));
    // The temporary repository is gone by the end of this statement, so the to-dos are saved
    // before the store opens the same file.
    SQLiteRepository(database).save(openTodos(count));
    FakeTime time;
    DiagnosticLog log{std::nullopt};
    AppStore store(database, false, log, time, time);
    BenchHost host;
    NoCursor cursor;
    FakeFrameClock frames;
    TodoDragController controller(store, host, time, cursor);
    TodoRowShifts shifts(controller, host, frames);

    TodoDragFrames table;
    double y = 62;
    // Rows follow the store's own order, so the frames match the list that the controller sees.
    for (const TodoItem& item : store.snapshot().active) {
        table.insert(TodoDragAnchor::row(item.id), QRectF(0, y, 404, 50));
        y += 50;
    }
    table.insert(TodoDragAnchor::viewport(), QRectF(0, 62, 404, 50.0 * count));
    controller.setFrames(table);

    const TodoItem held = store.snapshot().active.first();
    double travel = 0;
    // The first update, in the middle of row 0 (62 + 25), stays outside the timed loop, which then
    // measures a drag already under way.
    controller.updateDrag(held, 0, 87);
    for (auto _ : state) {
        travel = travel > 50.0 * count ? 0 : travel + 7;
        // Travel and pointer position advance together, keeping the pointer at 87 plus the
        // distance moved.
        controller.updateDrag(held, travel, 87 + travel);
    }
    controller.cancelDrag();
}
BENCHMARK(BM_PointerMove)->Arg(20)->Arg(200);

}  // namespace

int main(int argc, char** argv) {
    // Qt removes the arguments it recognises from argc and argv before the benchmark library reads
    // the rest.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
