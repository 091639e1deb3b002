/*
 * Builds a working panel in layers: a store on the database file, a controller on the store, a
 * view on the controller, and the list installed in the view. Each layer refers to the one beneath
 * it, so they are taken down in the opposite order. Tests act through the input helpers or the
 * store, call settle, and then read the widgets, the live snapshot or, for what was really saved,
 * the database through a second store. Opening again on the same file stands in for a restart.
 */
#pragma once
// The to-do panel as the application builds it, on a store in a temporary folder with
// fake time: the panel's controller and view with the list installed, shown offscreen.
// Helpers type, compose with an input method, and click the way a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <memory>

#include "core/log/DiagnosticLog.h"
#include "core/storage/SQLiteRepository.h"
#include "core/store/AppStore.h"
#include "platform/foundation/FakeTime.h"
#include "platform/input/FakeInputMethod.h"
#include "shell/panel/MenuBarPanelSizing.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolders.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelHeader.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/frame/TodoQuestionCard.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/list/TodoListInstall.h"
#include "todo-panel/list/TodoListPage.h"

namespace quillon::listtest {

// Runs what was queued for later turns of the event loop.
inline void settle() {
    // Handling one event may queue another, so one pass is not enough. Three passes cover short
    // chains; work that keeps queueing more could still be left over.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The members' order matters: temp comes before database, whose initial value asks it for a path.
// The parts in list are filled in anew by open, so pointers taken from it before a reopening must
// not be used afterwards.
class ListTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    FakeTime time{Date::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(10, 0)))};
    DiagnosticLog log{std::nullopt};
    QString database = temp.file(QStringLiteral("data/tasks.sqlite"));
    MenuBarPanelSizing sizing;
    std::unique_ptr<AppStore> store;
    std::unique_ptr<TodoPanelController> controller;
    std::unique_ptr<PopoverView> view;
    TodoListParts list;
    FakeInputMethod inputMethod;
    // Counts the content transitions asked for, by the controller and by the list alike.
    int transitions = 0;

    void SetUp() override { open(); }
    void TearDown() override {
        // The view goes first and the store last, since each is built on the next.
        view.reset();
        controller.reset();
        store.reset();
    }

    void open(const Preferences& preferences = Preferences()) {
        view.reset();
        controller.reset();
        // The new store is built before the assignment destroys the old one, so for a moment both
        // have the file open. A test that deletes the file has to reset the store itself first.
        store = std::make_unique<AppStore>(database, false, log, time, time);
        store->setPreferences(preferences);
        TodoPanelController::Callbacks callbacks;
        callbacks.openSettings = [] {};
        callbacks.closePopover = [] {};
        callbacks.onHeightChange = [](double) {};
        const auto transition = [this](bool, std::function<void()> change) {
            ++transitions;
            // The change runs at once, with no animation. If this call were left out, the content
            // would never switch.
            change();
        };
        callbacks.onContentTransition = transition;
        // High enough that the content in these tests is not cut to the maximum.
        sizing.setMaximumHeight(2000);
        controller = std::make_unique<TodoPanelController>(*store, sizing, time, callbacks, QtTodoTextMeasure::shared());
        view = std::make_unique<PopoverView>(*controller);
        TodoPanelListHost::Links links;
        links.onContentTransition = transition;
        links.reminderText = [](const TodoReminder& reminder, Date now) {
            // The text is just the seconds left, so it is easy to predict: a reminder an hour
            // ahead reads "提醒 3600".
            return QStringLiteral("提醒 %1").arg(reminder.date.secondsSince(now));
        };
        list = installTodoList(*view, QtTodoTextMeasure::shared(), links);
        view->resize(PopoverView::kWidth, 700);
        view->show();
        settle();
    }

    // The snapshot as the database holds it, read by a fresh store on the same file.
    TodoSnapshot stored() {
        // The reader opens the file while the test's own store is still in use, so it finds only
        // what has been written to the database.
        AppStore reader(database, false, log, time, time);
        return reader.snapshot();
    }

    QUuid add(const QString& title) {
        EXPECT_TRUE(store->add(title));
        // Relies on a new to-do being placed at the end of the active list.
        return store->snapshot().active.last().id;
    }

    QUuid addSubtask(const QUuid& itemID, const QString& title) {
        EXPECT_TRUE(store->addSubtask(title, itemID));
        return store->snapshot().active[store->snapshot().activeIndex(itemID)].subtasks.last().id;
    }

    const TodoItem& item(const QUuid& id) const {
        // The id has to be that of an active to-do. Read the reference at once, as a later change
        // to the store may replace the list behind it.
        return store->snapshot().active[store->snapshot().activeIndex(id)];
    }

    // The focused widget, where typing goes.
    static QWidget* focused() { return QApplication::focusWidget(); }

    static void type(QWidget* target, const QString& text) {
        ASSERT_NE(target, nullptr);
        for (const QChar c : text) {
            // The key code is 0 and the text carries the character, so an editor has to take its
            // input from the text. No release is sent.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &press);
        }
    }

    static void key(QWidget* target, int key) {
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(target, &press);
    }

    // A real click: press and release reach the window, which hands them on.
    void click(QWidget* target, QPointF at = QPointF(-1, -1)) {
        ASSERT_NE(target, nullptr);
        QWidget* top = target->window();
        // A negative x, as in the default, means the middle of the target.
        const QPointF local = at.x() < 0 ? QPointF(target->rect().center()) : at;
        const QPointF inWindow = target->mapTo(top, local);
        QWindow* window = top->windowHandle();
        // A widget has a native window only once it has been created, so the panel must have been
        // shown before a click.
        ASSERT_NE(window, nullptr);
        QMouseEvent press(QEvent::MouseButtonPress, inWindow, top->mapToGlobal(inWindow), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Sent to the window and not to the target, so Qt finds the widget under the point itself.
        // A widget covering the target would receive the click, as it would from a real mouse.
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, inWindow, top->mapToGlobal(inWindow), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    }
};

}  // namespace quillon::listtest
