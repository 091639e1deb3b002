#pragma once
// A request to reveal one to-do in the panel: scroll to `itemID` and highlight
// it until `highlightedUntil`. `token` is fresh for every request, so asking to
// reveal the same to-do twice is still two requests.
#include <QUuid>

#include "platform/foundation/Date.h"

namespace quillon {

struct ReminderLocation {
    QUuid token;
    QUuid itemID;
    Date highlightedUntil;

    friend bool operator==(const ReminderLocation&, const ReminderLocation&) = default;
};

}  // namespace quillon
