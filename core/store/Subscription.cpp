/*
 * Ends deliveries through a flag shared with the callbacks, besides disconnecting the signal.
 */
#include "core/store/Subscription.h"

namespace quillon {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The old subscription must end before its handles are overwritten, or its handler would
        // keep running.
        cancel();
        connection_ = std::move(other.connection_);
        active_ = std::move(other.active_);
    }
    return *this;
}

void Subscription::cancel() {
    // Disconnecting doesn't recall deliveries already queued; they check this flag when they run.
    if (active_) *active_ = false;
    QObject::disconnect(connection_);
}

namespace subscription_detail {

void deliverLater(const QPointer<const QObject>& source, QObject* context, const std::shared_ptr<bool>& active,
                  std::function<void()> deliver) {
    QMetaObject::invokeMethod(
        context,
        [source, active, deliver = std::move(deliver)] {
            if (*active && source) deliver();
        },
        Qt::QueuedConnection);
}

}  // namespace subscription_detail

}  // namespace quillon
