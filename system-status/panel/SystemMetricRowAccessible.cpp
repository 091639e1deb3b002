/*
 * Registers a factory that gives metric rows their accessible interface, then answers queries from
 * the row's current texts, title and flags, keeping no copy that could go stale.
 */
#include "system-status/panel/SystemMetricRowAccessible.h"

#include <QStringList>

#include "system-status/panel/SystemMetricRow.h"
#include "system-status/panel/SystemStatusText.h"

namespace quillon {

namespace {

QAccessibleInterface* rowFactory(const QString&, QObject* object) {
    if (auto* row = qobject_cast<SystemMetricRow*>(object)) return new SystemMetricRowAccessible(row);
    // Null tells Qt that this factory does not handle the object, so other factories are asked.
    return nullptr;
}

}  // namespace

SystemMetricRowAccessible::SystemMetricRowAccessible(SystemMetricRow* row) : QAccessibleWidget(row, QAccessible::Grouping) {}

SystemMetricRow* SystemMetricRowAccessible::row() const { return static_cast<SystemMetricRow*>(widget()); }

void SystemMetricRowAccessible::install() {
    // The static's initializer runs once, on the first call.
    static const bool installed = [] {
        QAccessible::installFactory(rowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessible::State SystemMetricRowAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (row() && row()->isHiddenFromAccessibility()) state.invisible = true;
    return state;
}

QString SystemMetricRowAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    QStringList parts;
    for (const SystemStatusText* text : row()->findChildren<SystemStatusText*>()) {
        // Empty texts are skipped so that the name has no stray commas.
        if (!text->text().isEmpty()) parts << text->text();
    }
    return parts.join(QStringLiteral(", "));
}

QStringList SystemMetricRowAccessible::actionNames() const { return {row()->toggleTitle()}; }

void SystemMetricRowAccessible::doAction(const QString& actionName) {
    // The name must equal the current title, in the row's language; another name does nothing.
    if (actionName == row()->toggleTitle() && row()->onToggle) row()->onToggle(row()->metric());
}

}  // namespace quillon
