/*
 * Keeps one popup in step with the controller's state. Each state change runs sync(), which
 * compares the wanted target with `shown_`, closes the old popup and opens a new one. When the
 * popup finishes by itself it only asks the controller to drop the target. `closing_` marks the
 * closes that start here, so they are not reported back as the user's.
 */
#include "todo-panel/reminder/TodoReminderEditorHost.h"

#include <QScreen>

#include "reminders/editor/TodoReminderPopover.h"
#include "todo-panel/card/TodoItemMenu.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/list/TodoListPage.h"
#include "ui-kit/controls/ItemMoreButton.h"

namespace quillon {

namespace {

// Space between the menu button and the popup.
constexpr int kAnchorGap = 4;

}  // namespace

TodoReminderEditorHost::TodoReminderEditorHost(TodoPanelController& controller, TodoListPage& list,
                                               const Clock& systemClock, QObject* parent)
    : QObject(parent), controller_(controller), list_(list), clock_(systemClock) {
    connect(&controller_, &TodoPanelController::stateChanged, this, [this] { sync(); });
    // The state may already hold a target, and no signal would announce it.
    sync();
}

TodoReminderEditorHost::~TodoReminderEditorHost() {
    // Set first, so a `hidden` signal during the delete does not reach the controller. The popup's
    // parent is the list's window, so it would not go away with this host.
    closing_ = true;
    delete editor_.data();
}

void TodoReminderEditorHost::sync() {
    const std::optional<TodoReminderEditorTarget>& target = controller_.state().reminderEditor;
    // The same target still reopens when its popup has gone, because `editor_` is then null.
    if (target == shown_ && (editor_ || !target)) return;
    closeEditor();
    if (target) open(*target);
}

void TodoReminderEditorHost::open(const TodoReminderEditorTarget& target) {
    const TodoSnapshot& snapshot = controller_.store().snapshot();
    const qsizetype index = snapshot.activeIndex(target.itemID);
    TodoTaskCard* card = list_.card(target.itemID);
    if (index < 0 || !card) {
        // Nothing to edit or to anchor to: the request is dropped.
        controller_.closeReminderEditor();
        return;
    }
    // Must precede place(), which does nothing without it.
    shown_ = target;
    auto* editor = new TodoReminderPopover(controller_.store(), clock_, snapshot.active[index],
                                           [this] { controller_.closeReminderEditor(); }, list_.window());
    editor->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor_ = editor;
    connect(editor, &TodoReminderPopover::heightChanged, this, [this] { place(); });
    connect(editor, &TodoReminderPopover::hidden, this, [this, token = target.token] {
        // An outside click ended the popup: the panel forgets the editor too.
        if (closing_) return;
        const std::optional<TodoReminderEditorTarget>& current = controller_.state().reminderEditor;
        if (current && current->token == token) controller_.closeReminderEditor();
    });
    place();
    editor->show();
    editor->setFocus();
}

void TodoReminderEditorHost::closeEditor() {
    shown_.reset();
    if (!editor_) return;
    closing_ = true;
    TodoReminderPopover* editor = editor_;
    // Cleared before hiding, so code that runs during the hide finds no open editor. Deletion is
    // deferred because this can run inside one of the popup's own signals or callbacks.
    editor_.clear();
    editor->hide();
    editor->deleteLater();
    closing_ = false;
}

void TodoReminderEditorHost::place() {
    if (!editor_ || !shown_) return;
    TodoTaskCard* card = list_.card(shown_->itemID);
    if (!card) return;
    const QWidget* anchor = card->menu()->button();
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() + kAnchorGap));
    QRect frame(QPoint(below.x() - editor_->width() / 2, below.y()), editor_->size());
    if (const QScreen* screen = anchor->screen()) {
        // Flush against the screen's edge the editor would look cut off there.
        const QRect available =
            screen->availableGeometry().adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin);
        // Above the button when there is no room below it.
        if (frame.bottom() > available.bottom()) {
            frame.moveBottom(anchor->mapToGlobal(QPoint(0, -kAnchorGap)).y());
        }
        // With an available left of 8, a width of 1424 and an editor 320 wide, this is 1112, so a
        // left of 1200 moves back to 1112. An editor wider than the area makes it smaller than the
        // left edge; the inner max then keeps the clamp's bounds in order.
        const int rightmost = available.left() + available.width() - frame.width();
        frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), rightmost)));
        // Applied last, so an editor too tall for the space keeps its top on screen.
        frame.moveTop(std::max(frame.top(), available.top()));
    }
    editor_->move(frame.topLeft());
}

TodoReminderEditorHost* installTodoReminderEditor(PopoverView& view, TodoListPage& list, const Clock& systemClock) {
    return new TodoReminderEditorHost(view.controller(), list, systemClock, &view);
}

}  // namespace quillon
