/*
 * Plays the service by fixing each reply when the call comes in, then sending it at once or
 * holding it. A held call leaves two closures: the real reply in held_ and a substitute in
 * abandoned_. Either releaseHeld runs the first set or the destructor runs the second, so each
 * caller is answered once.
 */
#include "platform/notifications/FakeNotificationServer.h"

namespace quillon {

FakeNotificationServer::FakeNotificationServer(QObject* parent) : NotificationServer(parent) {
    facts_.available = true;
    facts_.capabilities = {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup"),
                           QStringLiteral("persistence")};
    facts_.name = QStringLiteral("fake");
}

FakeNotificationServer::~FakeNotificationServer() {
    // Held calls are abandoned: their callers hear a failure, as from a vanished service.
    auto abandoned = std::move(abandoned_);
    held_.clear();
    for (auto& fail : abandoned) fail();
}

void FakeNotificationServer::answer(std::function<void()> reply) {
    if (holds_) {
        held_.push_back(std::move(reply));
    } else {
        reply();
    }
}

void FakeNotificationServer::releaseHeld() {
    // Both queues are emptied before any reply runs, so calls made from within a reply wait for
    // the next release if answers are still held.
    auto held = std::move(held_);
    held_.clear();
    abandoned_.clear();
    for (auto& reply : held) reply();
}

void FakeNotificationServer::probe(std::function<void(NotificationServerFacts)> done) {
    ++probes_;
    const NotificationServerFacts facts = facts_;
    if (holds_) abandoned_.push_back([done] { done({}); });
    answer([done, facts] { done(facts); });
}

void FakeNotificationServer::notify(const ServerNotification& notification, std::function<void(NotifyReply)> done) {
    // A failed Notify is not recorded in shown_ and so uses up no id.
    if (notifyFails_) {
        const NotifyReply failed{std::nullopt, QStringLiteral("org.freedesktop.DBus.Error.Failed"), owner_, false};
        if (holds_) {
            abandoned_.push_back([done] { done(NotifyReply{std::nullopt, QStringLiteral("abandoned"), QString(), false}); });
        }
        answer([done, failed] { done(failed); });
        return;
    }
    shown_.append(notification);
    // Ids follow the position in shown_: the first notification gets 1, the third 3.
    const uint id = idOf(shown_.size() - 1);
    if (holds_) {
        abandoned_.push_back([done] { done(NotifyReply{std::nullopt, QStringLiteral("abandoned"), QString(), false}); });
    }
    // Answered by whoever took the call, also when the answer is held past a change of owner.
    answer([done, id, owner = owner_] { done(NotifyReply{id, QString(), owner, false}); });
}

void FakeNotificationServer::close(uint id, std::function<void()> done) {
    closed_->append(id);
    // Copied here because the next line moves `done` away.
    if (holds_) abandoned_.push_back(done);
    answer(std::move(done));
}

}  // namespace quillon
