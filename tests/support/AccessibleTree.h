#pragma once
// What a screen reader meets of a widget, read through Qt's accessibility interfaces (the
// ones the desktop's accessibility bridge serves): every node that is not invisible, with
// its descendants, depth first, as "<name>" lines. An invisible node and all it holds are
// passed over, as a reader passes over them.
#include <QAccessible>
#include <QStringList>
#include <QWidget>

namespace quillon::test {

inline void collectAccessibleNames(QAccessibleInterface* node, QStringList& names) {
    if (!node || !node->isValid() || node->state().invisible) return;
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty()) names.append(name);
    for (int i = 0; i < node->childCount(); ++i) collectAccessibleNames(node->child(i), names);
}

// The names a reader meets under `widget` (itself included).
inline QStringList accessibleNamesMet(QWidget* widget) {
    QStringList names;
    collectAccessibleNames(QAccessible::queryAccessibleInterface(widget), names);
    return names;
}

}  // namespace quillon::test
