#include "todo-panel/frame/TodoPanelInstall.h"

#include <QPointer>
#include <limits>

#include "platform/motion/ReducedMotion.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "reminders/draft/TodoReminderText.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/QuillonTodoApp.h"
#include "todo-panel/drag/TodoDragInstall.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/frame/TodoPanelShellLink.h"
#include "todo-panel/model/TodoPanelEditing.h"
#include "todo-panel/list/TodoListInstall.h"  // PopoverView's inline accessors need it whole
#include "todo-panel/reminder/TodoReminderEditorHost.h"

namespace quillon {

namespace {

// The to-do panel's callbacks acting on the delegate's to-do panel operations.
// A child of the delegate: the callbacks stop acting once it is gone.
class DelegateTodoPanelHost final : public QObject, public TodoPanelHost {
public:
    explicit DelegateTodoPanelHost(QuillonTodoApp& delegate) : QObject(&delegate), delegate_(delegate) {}

    void openTodoSettings() override { delegate_.openSettings(SettingsModule::todo); }
    void closeTodoPanel() override { delegate_.closeTodoPanel(); }
    void setTodoHeight(double height) override { delegate_.setTodoHeight(height); }
    void applyTodoPanelSize() override { delegate_.applyPanelSize(SettingsModule::todo); }
    void resizeTodoPanelForContentChange(bool reduceMotion) override {
        delegate_.resizeTodoPanelForContentChange(reduceMotion);
    }
    void setTodoContentMotionReduced(bool reduced) override { delegate_.setTodoContentMotionReduced(reduced); }

private:
    QuillonTodoApp& delegate_;
};

}  // namespace

TodoPanelViewFactory todoPanelViewFactory(ReducedMotion* motion, const TodoTextMeasure& measure) {
    const QPointer<ReducedMotion> followed(motion);
    const TodoTextMeasure* sizes = &measure;
    return [followed, sizes](QuillonTodoApp& delegate) {
        AppStore& store = delegate.store();
        MenuBarPanelSizing& sizing = delegate.todoSizing();
        // The opening height before the view exists, not limited by any screen yet.
        sizing.setNaturalHeight(todoPanelInitialHeight(store, std::numeric_limits<double>::max()));

        auto* host = new DelegateTodoPanelHost(delegate);
        TodoPanelController::Callbacks callbacks = todoPanelCallbacks(host, host);
        TodoPanelListHost::Links listLinks;
        listLinks.onContentTransition = callbacks.onContentTransition;
        listLinks.reminderText = [](const TodoReminder& reminder, Date now) {
            return TodoReminderText::metadata(reminder, now);
        };
        auto controller = std::make_unique<TodoPanelController>(store, sizing, delegate.clock(), std::move(callbacks), *sizes);
        controller->setSound(&delegate.todoSound());
        if (followed) controller->followReducedMotion(followed.data());

        auto* view = new PopoverView(*controller);
        view->setObjectName(QStringLiteral("todo-panel"));
        // The list page and the first-task screens fill the view's slots.
        const TodoListParts list = installTodoList(*view, *sizes, std::move(listLinks));
        // The reminder editor opens from a to-do's menu and its reminder line.
        installTodoReminderEditor(*view, *list.page, delegate.clock());
        // Drag-to-reorder over the list, on the delegate's timers.
        installTodoDrag(*view, delegate.timers(), list.page);
        TodoPanelController* editing = controller.get();
        auto isEditing = [editing] { return todoPanelHoldsEdit(editing->state()); };
        return TodoPanelView{view, std::move(controller), std::move(isEditing)};
    };
}

}  // namespace quillon
