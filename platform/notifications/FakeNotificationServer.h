#pragma once
// A notification service for tests of the desktop centre: it answers probes with
// the facts a test sets, records every Notify and CloseNotification, and lets the
// test play the user (actions, closings). Answers come at once unless held.
#include <QList>
#include <memory>
#include <vector>

#include "platform/notifications/NotificationServer.h"

namespace quillon {

class FakeNotificationServer final : public NotificationServer {
    Q_OBJECT
public:
    explicit FakeNotificationServer(QObject* parent = nullptr);
    ~FakeNotificationServer() override;

    void probe(std::function<void(NotificationServerFacts)> done) override;
    void notify(const ServerNotification& notification, std::function<void(NotifyReply)> done) override;
    // Recorded at once; the answer comes at once unless held.
    void close(uint id, std::function<void()> done) override;
    // Answers come at once, so there is nothing to wait for; held ones stay held,
    // as from a service that hangs.
    bool finishCalls(int) override { return held_.empty(); }

    // What the next probes answer; by default a service with actions and body markup.
    void setFacts(NotificationServerFacts facts) { facts_ = std::move(facts); }
    // Whether Notify calls fail.
    void setNotifyFails(bool fails) { notifyFails_ = fails; }
    // Holds every answer until releaseHeld() (to test work in flight).
    void setHoldsAnswers(bool holds) { holds_ = holds; }
    void releaseHeld();
    int heldCount() const { return static_cast<int>(held_.size()); }

    const QList<ServerNotification>& shown() const { return shown_; }
    // The id the server gave the i-th Notify.
    uint idOf(qsizetype index) const { return static_cast<uint>(index + 1); }
    const QList<uint>& closed() const { return *closed_; }
    // The same record, kept for a test after the centre that owns the server has gone.
    std::shared_ptr<const QList<uint>> closedRecord() const { return closed_; }
    int probeCount() const { return probes_; }

    // The service comes or goes: the next probes answer `facts`, and the centre hears of it.
    // Each coming is a daemon of its own, under a new owner (gone: none).
    void changeAvailability(NotificationServerFacts facts) {
        facts_ = std::move(facts);
        owner_ = facts_.available ? QStringLiteral(":fake.%1").arg(++owners_) : QString();
        emit availabilityChanged(owner_);
    }
    // Who answers calls now.
    const QString& owner() const { return owner_; }
    void invokeAction(uint id, const QString& key) { emit actionInvoked(id, key); }
    void closeByUser(uint id) { emit notificationClosed(id, 2); }
    void sendActivationToken(uint id, const QString& token) { emit activationToken(id, token); }

private:
    void answer(std::function<void()> reply);

    NotificationServerFacts facts_;
    int owners_ = 1;
    QString owner_ = QStringLiteral(":fake.1");
    bool notifyFails_ = false;
    bool holds_ = false;
    std::vector<std::function<void()>> held_;
    std::vector<std::function<void()>> abandoned_;
    QList<ServerNotification> shown_;
    std::shared_ptr<QList<uint>> closed_ = std::make_shared<QList<uint>>();
    int probes_ = 0;
};

}  // namespace quillon
