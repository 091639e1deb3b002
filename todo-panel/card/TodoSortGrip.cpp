#include "todo-panel/card/TodoSortGrip.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <mutex>

#include "todo-panel/card/TodoListText.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

namespace {

constexpr double kSortGripWidth = 20;

// The grip as assistive tools see it: its name and the two move actions.
class TodoSortGripAccessible final : public QAccessibleWidget {
public:
    explicit TodoSortGripAccessible(TodoSortGrip* grip) : QAccessibleWidget(grip, QAccessible::Grip) {}

    QStringList actionNames() const override { return grip()->actionNames(); }
    void doAction(const QString& name) override { grip()->perform(name); }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TodoSortGrip* grip() const { return static_cast<TodoSortGrip*>(widget()); }
};

QAccessibleInterface* gripFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("quillon::TodoSortGrip") && object && object->isWidgetType()) {
        return new TodoSortGripAccessible(static_cast<TodoSortGrip*>(object));
    }
    return nullptr;
}

}  // namespace

TodoSortGrip::TodoSortGrip(QWidget* parent) : PanelSortGrip(kSortGripWidth, parent) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(gripFactory); });
}

void TodoSortGrip::setName(const QString& name) {
    name_ = name;
    setAccessibleName(name);
}

QStringList TodoSortGrip::actionNames() const {
    const bool english = PanelEnvironment::of(this).english;
    return {todoListText(QStringLiteral("上移"), english), todoListText(QStringLiteral("下移"), english)};
}

bool TodoSortGrip::perform(const QString& name) {
    // A screen reader may hold on to the grip across a question that withdrew the list
    // behind it: a disabled grip moves nothing.
    if (!isEnabled()) return false;
    const QStringList names = actionNames();
    const qsizetype index = names.indexOf(name);
    if (index < 0 || !move_) return false;
    move_(index == 0 ? -1 : 1);
    return true;
}

bool TodoSortGrip::event(QEvent* event) {
    const bool handled = PanelSortGrip::event(event);
    // The base names itself "拖拽排序" on these; the row's own name stays.
    if (!name_.isEmpty() && (event->type() == PanelEnvironmentChangeEvent::type() || event->type() == QEvent::ParentChange)) {
        setAccessibleName(name_);
    }
    return handled;
}

}  // namespace quillon
