#include "ui-kit/panel/PanelEnvironmentDelivery.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

void deliverPanelEnvironmentChange(QWidget& root) {
    // Taken before the first handler runs, and held weakly: any handler may delete parts.
    QList<QPointer<QWidget>> parts;
    parts << &root;
    for (QWidget* child : root.findChildren<QWidget*>()) parts << child;
    const QPointer<QWidget> guardedRoot(&root);
    for (const QPointer<QWidget>& part : std::as_const(parts)) {
        if (!guardedRoot) return;
        if (!part) continue;
        if (part != guardedRoot && !guardedRoot->isAncestorOf(part)) continue;
        PanelEnvironmentChangeEvent change;
        QApplication::sendEvent(part.data(), &change);
    }
}

}  // namespace quillon
