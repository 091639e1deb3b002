#pragma once
// The message a store publishes for a panel's toast after a change: what it is
// about (`title`), what happened (`detail`) and whether the toast offers to take
// the change back. `id` is fresh for every message, so the same text shown twice
// is two toasts. The to-do and motto stores' own feedback converts to this.
#include <QString>
#include <QUuid>

namespace quillon {

struct ToastFeedback {
    QUuid id;
    QString title;
    QString detail;
    bool offersUndo = false;

    friend bool operator==(const ToastFeedback&, const ToastFeedback&) = default;
};

}  // namespace quillon
