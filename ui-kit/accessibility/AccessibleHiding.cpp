/*
 * Two dynamic properties on the widget carry its state: one holds the role and marks the widget as
 * taking part, the other says whether it is withdrawn. `allow` sets the first and installs a
 * factory that answers just for widgets having it. The node made there looks up the second on each
 * query, so `setHidden` only stores the flag and announces the change.
 */
#include "ui-kit/accessibility/AccessibleHiding.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>
#include <mutex>

namespace quillon::AccessibleHiding {

namespace {

constexpr const char* kRoleProperty = "quillonAccessibleHidingRole";
constexpr const char* kHiddenProperty = "quillonAccessibleHidden";

class HideableAccessible final : public QAccessibleWidget {
public:
    HideableAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        if (hidden()) return QString();
        // This node stands in for the standard label node, so it has to supply the label's text as
        // the name itself. An explicit accessible name still wins.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State result = QAccessibleWidget::state();
        if (hidden()) {
            result.invisible = true;
            result.focusable = false;
        }
        return result;
    }
    // The child queries must agree with each other: while withdrawn they answer 0, null and -1, so
    // no child can be reached by index or by position.
    int childCount() const override { return hidden() ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override { return hidden() ? nullptr : QAccessibleWidget::child(index); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return hidden() ? -1 : QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override { return hidden() ? nullptr : QAccessibleWidget::childAt(x, y); }
    QStringList actionNames() const override { return hidden() ? QStringList() : QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override {
        if (!hidden()) QAccessibleWidget::doAction(name);
    }

private:
    bool hidden() const { return isHidden(widget()); }
};

// Returning null leaves the object to Qt's other factories, so widgets never passed to `allow`
// keep their standard nodes.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new HideableAccessible(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

}  // namespace

// The factory and the role property must be in place before the query below, which may itself
// create the node.
void allow(QWidget* widget, QAccessible::Role role) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(factory); });
    widget->setProperty(kRoleProperty, int(role));
    // A node made before now (a label announces its text as it is built while assistive
    // technology is on) is the standard one: drop it, so the next query makes this one.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    // A node that is already of this class is kept, along with the role it was built with.
    if (node && !dynamic_cast<HideableAccessible*>(node)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
}

void setHidden(QWidget* widget, bool hidden) {
    // Setting the same value again sends no events.
    if (isHidden(widget) == hidden) return;
    // Stored before the events go out, so a tool that queries in response reads the new state. It
    // is stored even when no assistive technology is active.
    widget->setProperty(kHiddenProperty, hidden);
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    // The event names the flag that changed, not its new value, so it is set for hiding and
    // showing alike.
    changed.invisible = true;
    QAccessibleStateChangeEvent state(widget, changed);
    QAccessible::updateAccessibility(&state);
    QAccessibleEvent name(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent children(widget, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&children);
}

// An unset property converts to false, so a widget counts as shown until it is withdrawn.
bool isHidden(const QWidget* widget) { return widget->property(kHiddenProperty).toBool(); }

}  // namespace quillon::AccessibleHiding
