/*
 * Lets Qt's accessibility layer read and drive the duration slider. Once installed, the factory
 * wraps a matching widget in an interface that keeps no value of its own, so reads and writes go
 * straight to the widget. The value is spoken as the widget's description and counted in minutes.
 */
#include "reminders/editor/TodoReminderSliderAccessible.h"

#include <QAccessibleWidget>

#include "reminders/draft/TodoReminderDurationScale.h"
#include "reminders/editor/TodoReminderDurationSlider.h"

namespace quillon {

namespace {

class SliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(TodoReminderDurationSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider, TodoReminderDurationSlider::kAccessibleName) {}

    // The value interface is a second base at its own offset, so the cast to it must come before
    // the pointer becomes void*; a plain this would give callers the wrong address.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return slider()->valueDescription();
        if (kind == QAccessible::Name) return TodoReminderDurationSlider::kAccessibleName;
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return slider()->minutes(); }
    void setCurrentValue(const QVariant& value) override {
        slider()->choose(value.toDouble());
    }
    QVariant maximumValue() const override { return TodoReminderDurationScale::milestones.back(); }
    QVariant minimumValue() const override { return TodoReminderDurationScale::milestones.front(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override {
        if (name == increaseAction()) return slider()->stepUp();
        if (name == decreaseAction()) return slider()->stepDown();
        QAccessibleWidget::doAction(name);
    }

private:
    TodoReminderDurationSlider* slider() const { return static_cast<TodoReminderDurationSlider*>(widget()); }
};

QAccessibleInterface* sliderFactory(const QString& className, QObject* object) {
    // The name includes the namespace, as Qt's meta-object reports it. Null leaves other classes
    // to Qt's remaining factories, and the unchecked casts here and in slider() rest on this test.
    if (className != QLatin1String("quillon::TodoReminderDurationSlider") || !object || !object->isWidgetType()) {
        return nullptr;
    }
    return new SliderAccessible(static_cast<TodoReminderDurationSlider*>(object));
}

}  // namespace

void installTodoReminderSliderAccessibility() { QAccessible::installFactory(sliderFactory); }

}  // namespace quillon
