#pragma once
// A drag controller over a real to-do store on a temporary folder, with fake time,
// a fake panel host, a fake cursor and a list model that lays rows out and scrolls
// the way the list page does, reporting resting frames after every change.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QTimer>
#include <memory>

#include "core/log/DiagnosticLog.h"
#include "core/storage/SQLiteRepository.h"
#include "core/store/AppStore.h"
#include "platform/foundation/FakeTime.h"
#include "tests/support/TempFolders.h"
#include "tests/todo-panel/DragTestSupport.h"
#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/drag/controller/TodoDragHost.h"
#include "todo-panel/drag/controller/TodoDragListPort.h"
#include "todo-panel/drag/controller/TodoSortCursor.h"

namespace quillon::test {

// Plays the panel frame: an editor may be open, Escape marks the drag cancelled and
// sends it back, and the end of a gesture settles a drag still standing one turn later.
class FakeDragHost final : public TodoDragHost {
public:
    TodoDragController* controller = nullptr;
    bool editing = false;
    bool cancelled = false;
    bool reduced = false;
    bool active = true;
    bool refuses = false;
    int began = 0, settling = 0, ended = 0;

    bool isEditing() const override { return editing; }
    bool dragCancelled() const override { return cancelled; }
    bool reduceMotion() const override { return reduced; }
    bool isApplicationActive() const override { return active; }
    bool dragBegan(const QUuid&, const std::optional<QUuid>&) override {
        if (refuses) return false;
        ++began;
        return true;
    }
    void dragSettling() override { ++settling; }
    void dragEnded() override { ++ended; }
    void gestureEnded() override {
        QTimer::singleShot(0, [this] {
            if (controller && !controller->state().dragIsSettling && controller->state().inProgress()) {
                controller->settleDrag(false);
            }
            cancelled = false;
        });
    }
    void escape() {
        if (!controller->state().inProgress()) return;
        cancelled = true;
        controller->settleDrag(false);
    }
};

class FakeSortCursor final : public TodoSortCursor {
public:
    int pushes = 0, pops = 0;
    void push() override { ++pushes; }
    void pop() override { ++pops; }
};

// The list page as the drag sees it: the displayed to-do first, then the others,
// each to-do as one row (its card plus shown subtask rows), stacked without gaps in a
// scrolling area whose visible part starts at y 62 of the panel.
class FakeDragList final : public TodoDragListPort {
public:
    static constexpr double kTop = 62;
    double viewportHeight = 300;
    double taskHeight = 50;
    double subtaskHeight = 30;
    double scrollOffset = 0;
    QList<TodoScrollRequest> scrolls;

    FakeDragList(AppStore& store, TodoDragController& controller) : store_(store), controller_(controller) {}

    double contentHeight() const {
        double height = 0;
        for (const TodoItem& item : store_.snapshot().popoverItems()) height += rowHeight(item);
        return height;
    }
    double maxOffset() const { return std::max(0.0, contentHeight() - viewportHeight); }

    // Lays the rows out at the current scroll offset and reports their frames.
    void report() {
        TodoDragFrames frames;
        double y = kTop - scrollOffset;
        for (const TodoItem& item : store_.snapshot().popoverItems()) {
            frames.insert(TodoDragAnchor::row(item.id), QRectF(0, y, 404, rowHeight(item)));
            double childY = y + taskHeight;
            for (const TodoSubitem& subtask : item.subtasks) {
                frames.insert(TodoDragAnchor::child(item.id, subtask.id), QRectF(0, childY, 404, subtaskHeight));
                childY += subtaskHeight;
            }
            y += rowHeight(item);
        }
        frames.insert(TodoDragAnchor::viewport(), QRectF(0, kTop, 404, viewportHeight));
        controller_.setFrames(frames);
    }

    void scrollToRow(const TodoScrollRequest& request) override {
        scrolls.append(request);
        const std::optional<QRectF> row = contentFrame(request.rowID);
        if (!row) return;
        const double target =
            request.anchor == TodoScrollAnchor::top ? row->top() : row->bottom() - viewportHeight;
        scrollOffset = std::clamp(target, 0.0, maxOffset());
        report();
    }
    QPixmap dragPicture(const TodoDragAnchor&) override { return {}; }

private:
    double rowHeight(const TodoItem& item) const { return taskHeight + subtaskHeight * item.subtasks.size(); }
    // A row's frame inside the scrolled content (to-dos and subtasks).
    std::optional<QRectF> contentFrame(const QUuid& id) const {
        double y = 0;
        for (const TodoItem& item : store_.snapshot().popoverItems()) {
            if (item.id == id) return QRectF(0, y, 404, rowHeight(item));
            double childY = y + taskHeight;
            for (const TodoSubitem& subtask : item.subtasks) {
                if (subtask.id == id) return QRectF(0, childY, 404, subtaskHeight);
                childY += subtaskHeight;
            }
            y += rowHeight(item);
        }
        return std::nullopt;
    }

    AppStore& store_;
    TodoDragController& controller_;
};

class DragStoreTest : public ::testing::Test {
protected:
    TempFolder temp;
    FakeTime time;
    DiagnosticLog log{std::nullopt};
    QString database = temp.file(QStringLiteral("data/tasks.sqlite"));
    std::unique_ptr<AppStore> store;
    FakeDragHost host;
    FakeSortCursor cursor;
    std::unique_ptr<TodoDragController> controller;
    std::unique_ptr<FakeDragList> list;

    // Saves `snapshot`, opens the store and the drag over it, and (unless a test brings
    // its own list) lays the list model out.
    void open(const TodoSnapshot& snapshot, bool withListModel = true) {
        SQLiteRepository(database).save(snapshot);
        store = std::make_unique<AppStore>(database, false, log, time, time);
        controller = std::make_unique<TodoDragController>(*store, host, time, cursor);
        host.controller = controller.get();
        if (!withListModel) return;
        list = std::make_unique<FakeDragList>(*store, *controller);
        controller->setList(list.get());
        QObject::connect(store.get(), &AppStore::snapshotChanged, controller.get(), [this] { list->report(); });
        list->report();
    }

    // What a second store opening the same file reads.
    TodoSnapshot savedSnapshot() { return AppStore(database, false, log, time, time).snapshot(); }

    const TodoItem& item(int n) const {
        for (const TodoItem& candidate : store->snapshot().active) {
            if (candidate.id == dragID(n)) return candidate;
        }
        static const TodoItem none;
        ADD_FAILURE() << "no to-do " << n;
        return none;
    }
    QRectF rowFrame(const TodoDragAnchor& anchor) const { return controller->frames().value(anchor); }

    // A whole gesture on a to-do card: press at its middle, move by each of `moves`
    // (translation from the press), release.
    void pressAndMove(int n, QList<double> moves) {
        const double startY = rowFrame(TodoDragAnchor::row(dragID(n))).center().y();
        for (double translation : moves) controller->updateDrag(item(n), translation, startY + translation);
    }
    void release() {
        controller->finishDrag(0);
        controller->gestureEnded();
        QCoreApplication::processEvents();
    }

    static QList<QUuid> ids(const QList<TodoItem>& items) {
        QList<QUuid> result;
        for (const TodoItem& i : items) result.append(i.id);
        return result;
    }
    static QList<QUuid> ids(const QList<TodoSubitem>& items) {
        QList<QUuid> result;
        for (const TodoSubitem& i : items) result.append(i.id);
        return result;
    }
};

}  // namespace quillon::test
