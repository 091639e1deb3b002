#pragma once
// The message of a panel toast after a change: what it is about (`title`, the
// to-do's or subtask's title), what happened (`detail`) and whether the toast
// offers to take the change back. `id` is fresh for every message, so the same
// text shown twice is two toasts.
#include <QString>
#include <QUuid>

namespace quillon {

struct Feedback {
    QUuid id;
    QString title;
    QString detail;
    bool offersUndo = false;

    friend bool operator==(const Feedback&, const Feedback&) = default;
};

}  // namespace quillon
