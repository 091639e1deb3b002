#pragma once
// The to-do whose reminder editor is open in the to-do panel, and a token that
// tells one opening from the next (the editor is rebuilt when it changes).
#include <QUuid>

namespace quillon {

struct TodoReminderEditorTarget {
    QUuid itemID;
    QUuid token;

    friend bool operator==(const TodoReminderEditorTarget&, const TodoReminderEditorTarget&) = default;
};

}  // namespace quillon
