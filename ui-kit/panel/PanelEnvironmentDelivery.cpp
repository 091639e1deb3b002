#include "ui-kit/panel/PanelEnvironmentDelivery.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

namespace {

// Inside `root`, windows of its own (a popup parented to the panel) included, which
// QWidget::isAncestorOf does not count.
bool isInside(const QWidget* part, const QWidget* root) {
    for (const QWidget* at = part; at; at = at->parentWidget()) {
        if (at == root) return true;
    }
    return false;
}

}  // namespace

void deliverPanelEnvironmentChange(QWidget& root) {
    // Taken before the first handler runs, and held weakly: any handler may delete parts.
    QList<QPointer<QWidget>> parts;
    parts << &root;
    for (QWidget* child : root.findChildren<QWidget*>()) parts << child;
    const QPointer<QWidget> guardedRoot(&root);
    for (const QPointer<QWidget>& part : std::as_const(parts)) {
        if (!guardedRoot) return;
        if (!part) continue;
        if (!isInside(part, guardedRoot)) continue;
        PanelEnvironmentChangeEvent change;
        QApplication::sendEvent(part.data(), &change);
    }
}

}  // namespace quillon
