#pragma once
// Published state over Qt signals. A signal reaches only the receivers connected
// when it is emitted and never replays the current value, while a subscriber of
// a store wants the value as it is now and then every change. `subscribe`
// delivers the current value (read when it is delivered) on a later pass of the
// event loop, then the value of every emission: at once (Delivery::direct) or
// also on a later pass (Delivery::queued, for a subscriber that must run after
// the whole operation that made the change has finished).
//
// Deliveries stop when the Subscription is cancelled or destroyed, or when the
// context object or the source is destroyed.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace quillon {

enum class Delivery { direct, queued };

class Subscription {
public:
    Subscription() = default;
    Subscription(QMetaObject::Connection connection, std::shared_ptr<bool> active)
        : connection_(std::move(connection)), active_(std::move(active)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel();
    bool isActive() const { return active_ && *active_; }

private:
    QMetaObject::Connection connection_;
    std::shared_ptr<bool> active_;
};

namespace subscription_detail {
// Runs `deliver` on a later pass of `context`'s event loop, unless by then the
// subscription was cancelled or `source` or `context` is gone.
void deliverLater(const QPointer<const QObject>& source, QObject* context, const std::shared_ptr<bool>& active,
                  std::function<void()> deliver);
}  // namespace subscription_detail

template <typename Source, typename Value>
Subscription subscribe(Source* source, void (Source::*signal)(const Value&), QObject* context,
                       std::function<Value()> current, std::function<void(const Value&)> handler,
                       Delivery changes = Delivery::direct) {
    auto active = std::make_shared<bool>(true);
    const QPointer<const QObject> weakSource(source);
    subscription_detail::deliverLater(weakSource, context, active, [current, handler] { handler(current()); });
    QMetaObject::Connection connection;
    if (changes == Delivery::direct) {
        connection = QObject::connect(source, signal, context, [active, handler](const Value& value) {
            if (*active) handler(value);
        });
    } else {
        connection = QObject::connect(source, signal, context, [weakSource, context, active, handler](const Value& value) {
            subscription_detail::deliverLater(weakSource, context, active, [handler, value] { handler(value); });
        });
    }
    return Subscription(std::move(connection), std::move(active));
}

}  // namespace quillon
