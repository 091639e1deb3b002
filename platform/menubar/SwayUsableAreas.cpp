/*
 * Keeps the latest list of visible workspace rectangles, replacing it and emitting changed() only
 * when a fresh answer differs.
 */
#include "platform/menubar/SwayUsableAreas.h"

#include "platform/menubar/SwayIpc.h"
#include "platform/menubar/SwayQuery.h"

namespace quillon {

SwayUsableAreas::SwayUsableAreas(QObject* parent, int deadlineMilliseconds)
    : QObject(parent), query_(new SwayQuery(deadlineMilliseconds, this)) {}

bool SwayUsableAreas::isAsking() const {
    return query_->isAsking();
}

void SwayUsableAreas::refresh() {
    if (query_->isAsking() || (asked_.isValid() && !asked_.hasExpired(kRefreshMilliseconds))) return;
    // Started before the answer is known, so a failed question also counts toward the interval and
    // sway is not asked at every call.
    asked_.start();
    query_->ask(swayipc::kGetWorkspaces, {}, [this](std::optional<swayipc::Message> answer) {
        if (!answer) return;  // the last answer stays
        QList<QRect> areas = swayipc::visibleWorkspaceAreas(answer->payload);
        if (areas == areas_) return;
        areas_ = std::move(areas);
        emit changed();
    });
}

}  // namespace quillon
