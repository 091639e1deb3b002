#include "ui-kit/sheets/SheetLifetime.h"

#include <QDialog>
#include <QPointer>

namespace quillon::SheetLifetime {

void closeWith(QDialog* sheet, QObject* owner) {
    if (!sheet || !owner) return;
    QPointer<QDialog> guarded(sheet);
    // The owner is part-way through its destructor when this runs: nothing may call back into it.
    QObject::connect(owner, &QObject::destroyed, sheet, [guarded] {
        if (!guarded) return;
        QObject::disconnect(guarded, &QDialog::finished, nullptr, nullptr);
        if (guarded->isVisible()) guarded->reject();
    });
}

}  // namespace quillon::SheetLifetime
