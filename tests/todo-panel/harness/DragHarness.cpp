// The to-do panel's drag to look at and drive by hand (not part of the bundle): the
// panel view with its frame, the drag feature, and a stand-in list of twelve to-dos
// (the fourth with three subtasks) on a store in a temporary folder, with the real
// timers, frame clock and cursor. It prints the stored order and where each row is on
// the screen at the start and after every saved change, so that a drag can be scripted:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/cmake/tests/todo-panel/todo_drag_harness
// then, with xdotool on the same display, press on a row and move it (see the README
// of todo-panel/drag). Escape goes to the panel as it would in the app.
#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include "core/log/DiagnosticLog.h"
#include "core/storage/SQLiteRepository.h"
#include "core/store/AppStore.h"
#include "platform/foundation/Clock.h"
#include "platform/motion/QtFrameClock.h"
#include "tests/todo-panel/DragTestList.h"
#include "todo-panel/drag/TodoDragFeature.h"
#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/frame/TodoQuestionCard.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"

using namespace quillon;

namespace {

TodoSnapshot twelveTodos() {
    TodoSnapshot snapshot;
    for (int n = 1; n <= 12; ++n) {
        TodoItem item{QUuid::createUuid(), QStringLiteral("To-do %1").arg(n), {}, SystemClock::shared().now(), {}, {}};
        if (n == 4) {
            for (int s = 1; s <= 3; ++s) item.subtasks.append({QUuid::createUuid(), QStringLiteral("Step 4.%1").arg(s), {}});
        }
        snapshot.active.append(item);
    }
    snapshot.menuBarEntry = true;
    return snapshot;
}

void printOrder(QTextStream& out, const TodoSnapshot& snapshot) {
    QStringList titles;
    for (const TodoItem& item : snapshot.active) {
        QStringList subtasks;
        for (const TodoSubitem& subtask : item.subtasks) subtasks.append(subtask.title);
        titles.append(subtasks.isEmpty() ? item.title : item.title + QStringLiteral(" [") + subtasks.join(QStringLiteral(", ")) + QStringLiteral("]"));
    }
    out << "order: " << titles.join(QStringLiteral(", ")) << Qt::endl;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("tasks.sqlite"));
    SQLiteRepository(database).save(twelveTodos());

    DiagnosticLog log{std::nullopt};
    AppStore store(database, true, log, SystemClock::shared(), QtTimerSource::shared());
    MenuBarPanelSizing sizing;
    sizing.setMaximumHeight(362);
    QtTodoTextMeasure measure;
    TodoPanelController::Callbacks callbacks;
    callbacks.onHeightChange = [](double) {};
    TodoPanelController panel(store, sizing, SystemClock::shared(), callbacks, measure);
    QtFrameClock frames;
    PopoverView view(panel);
    TodoDragFeature drag(view, {&QtTimerSource::shared(), &frames, nullptr});
    test::DragTestList list(store, drag.controller(), drag.shifts(), 300, &view, 0);
    drag.setList(&list);
    view.setListPage(&list.panel);

    view.setWindowTitle(QStringLiteral("todo-drag-harness"));
    view.resize(PopoverView::kWidth, 362);
    view.move(100, 100);
    view.show();
    panel.appeared();
    list.relayout();

    QTextStream out(stdout);
    // The order, then where each row's middle is on the screen now.
    const auto report = [&] {
        printOrder(out, store.snapshot());
        for (const TodoItem& item : store.snapshot().active) {
            if (QWidget* row = list.row(TodoDragAnchor::row(item.id))) {
                const QPoint centre = row->mapToGlobal(QPoint(row->width() / 2, 24));
                out << "row " << item.title << " at " << centre.x() << " " << centre.y() << Qt::endl;
            }
            for (const TodoSubitem& subtask : item.subtasks) {
                if (QWidget* row = list.row(TodoDragAnchor::child(item.id, subtask.id))) {
                    const QPoint centre = row->mapToGlobal(row->rect().center());
                    out << "row " << subtask.title << " at " << centre.x() << " " << centre.y() << Qt::endl;
                }
            }
        }
    };
    QObject::connect(&store, &AppStore::snapshotChanged, &view, [&] { QTimer::singleShot(0, &view, report); });
    QObject::connect(&store, &AppStore::storageErrorChanged, &view, [&out](const std::optional<QString>& text) {
        if (text) out << "error: " << *text << Qt::endl;
    });
    QTimer::singleShot(300, &view, report);  // once the window is placed
    return app.exec();
}
