// The to-do panel's drag to look at and drive by hand (not part of the bundle): the
// panel view with its frame, the list and the drag as the app installs them, over
// twelve to-dos (the fourth with three subtasks, shown while it is expanded) on a store
// in a temporary folder, with the real timers, frame clock and cursor. It prints the
// stored order and where each title is on the screen at the start and after every
// saved change, so that a drag can be scripted:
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
#include "todo-panel/card/TodoSubtaskRow.h"
#include "todo-panel/card/TodoSubtaskTitle.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/card/TodoTitleView.h"
#include "todo-panel/drag/TodoDragInstall.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/frame/TodoQuestionCard.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/list/TodoListInstall.h"
#include "todo-panel/list/TodoListPage.h"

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
    snapshot.menuBarEntry = true;  // no to-do pinned to the top: every one may be dragged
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
    sizing.setMaximumHeight(420);
    QtTodoTextMeasure measure;
    TodoPanelController::Callbacks callbacks;
    callbacks.onHeightChange = [](double) {};
    TodoPanelController panel(store, sizing, SystemClock::shared(), callbacks, measure);
    PopoverView view(panel);
    const TodoListParts list = installTodoList(view, measure, {});
    installTodoDrag(view, QtTimerSource::shared(), list.page);

    view.setWindowTitle(QStringLiteral("todo-drag-harness"));
    view.resize(PopoverView::kWidth, 420);
    view.move(100, 100);
    view.show();
    panel.appeared();
    panel.toggleExpansion(store.snapshot().active[3].id);

    QTextStream out(stdout);
    // The order, then where the middle of each title is on the screen now.
    const auto report = [&] {
        printOrder(out, store.snapshot());
        for (const TodoItem& item : store.snapshot().active) {
            TodoTaskCard* card = list.page->card(item.id);
            if (!card) continue;
            const QPoint centre = card->title()->mapToGlobal(card->title()->rect().center());
            out << "row " << item.title << " at " << centre.x() << " " << centre.y() << Qt::endl;
            for (TodoSubtaskRow* row : card->subtaskRows()) {
                const QPoint middle = row->title()->mapToGlobal(row->title()->rect().center());
                out << "row " << row->subtask().title << " at " << middle.x() << " " << middle.y() << Qt::endl;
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
