#pragma once
// The app's real notification centre. The desktop's service can only show a
// notification now, so the centre keeps what the app asks for in-process:
// pending requests with absolute fire times (wall clock), the categories, and the
// delivered notifications with their server ids. One timer, never armed for more
// than 60 s, fires due requests; `reevaluate()` checks again after a wake or a
// clock change. Permission is modelled on the service: granted when it answers,
// denied (and a request for it fails with code 1) when there is none, with the
// settings saying the service is away; the delegate hears when it comes or goes.
//
// With a pending file (`keepPendingIn`), the pending requests outlive the app: one
// that fell due while the app was not running is delivered once at the next start,
// with the actions of its category. A due request that the service fails to show is
// reported to the delegate and tried again a few times; one that found no service at
// all waits for one and is shown once it comes. A request withdrawn while its Notify is
// still on its way is closed as soon as the service answers.
//
// A notification's id means something only to the service that gave it: when the
// service's name changes hands (a daemon restarting numbers its notifications afresh),
// the ids given before are forgotten, never closed or replaced on the new one.
//
// A notification's answers reach only the run that showed it (the service sends them
// to that connection). So when the centre goes (the app quits), it withdraws its
// notifications that wait for an answer, and stores those not yet answered in the
// pending file, due at once: the next start shows each again, once, with working
// actions. Without a file that takes them they stay on screen rather than be lost.
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/notifications/CompletionQueue.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/notifications/NotificationServer.h"
#include "platform/notifications/PendingNotificationFile.h"

namespace quillon {

// How the app names itself to the notification service.
struct NotificationIdentity {
    QString appName = QStringLiteral("QuillonTodo");
    QString desktopEntry = QStringLiteral("app.quillon.todo");
    QString appIcon;
};

class DesktopNotificationCenter final : public QObject, public NotificationCenter {
    Q_OBJECT
public:
    // The longest the delivery timer waits before looking at the wall clock again.
    static constexpr double kLongestWait = 60.0;
    // The action key by which the service reports a click on the notification itself.
    static inline const QString kDefaultActionKey = QStringLiteral("default");
    // How often a due request that the service refused to show is tried again, and the
    // wait before each further try (times the number of failures so far). One that found
    // no service is not tried: it waits for one to come.
    static constexpr int kDeliveryRetries = 3;
    static constexpr double kRetryDelay = 30.0;
    // The pending file's name in the app's data folder.
    static inline const QString kPendingFileName = QStringLiteral("pending-notifications.json");
    // The longest the centre waits for the service while the app quits.
    static constexpr int kExitWaitMs = 1000;
    // How many due requests one pass hands to the service: the service is probed once
    // per pass, so no more calls than this (and the probe) are ever on their way at once,
    // and the event loop (a quit among it) runs between passes. Closes go in passes of the
    // same size, and one pass of either kind is on its way at a time. A bus refuses a
    // connection's calls beyond the answers it may await (dbus-daemon's default: 128),
    // so this stays within that.
    static constexpr int kDeliveryBatch = 128;

    DesktopNotificationCenter(std::unique_ptr<NotificationServer> server, const Clock& clock, TimerSource& timers,
                              NotificationIdentity identity = {}, QObject* parent = nullptr);
    ~DesktopNotificationCenter() override;

    void setDelegate(NotificationCenterDelegate* delegate) override { delegate_ = delegate; }
    void setNotificationCategories(const QList<NotificationCategory>& categories) override;
    void requestAuthorization(AuthorizationOptions options,
                              std::function<void(AuthorizationResult)> completion) override;
    void getNotificationSettings(std::function<void(NotificationSettings)> completion) override;
    void add(const NotificationRequest& request, std::function<void(std::optional<Error>)> completion) override;
    void getPendingRequests(std::function<void(QList<NotificationRequest>)> completion) override;
    void getDeliveredNotifications(std::function<void(QList<DeliveredNotification>)> completion) override;
    void removePendingRequests(const QStringList& identifiers) override;
    void removeDeliveredNotifications(const QStringList& identifiers) override;

    // Delivers what is due by the wall clock and re-arms the timer. The app calls
    // it after a wake and after the clock was set.
    void reevaluate() override;
    // Within a batch the file and the timer wait for its end: the file is written once
    // (or at exit, should the app quit first), whatever the batch held.
    void beginChanges() override { ++changeDepth_; }
    void endChanges() override;

    // Keeps the pending requests in `path` from now on, after taking the ones stored
    // there: those that fell due meanwhile are delivered on the next pass of the event
    // loop. An unreadable file is reported here and never overwritten.
    std::optional<Error> keepPendingIn(const QString& path, PendingNotificationFile::Writer writer = {});

    // The requests waiting for their time.
    qsizetype pendingCount() const { return pending_.size(); }
    // Due requests not yet answered by the service: queued for a later pass or on their way.
    qsizetype deliveriesUnderWay() const { return due_.size() + sending_.size(); }
    // Closes not yet answered by the service: queued for a later pass or on their way.
    qsizetype closesUnderWay() const { return closes_.size() + closePassOpen_; }
    // Due requests that found no service to show them, waiting for one to come.
    qsizetype awaitingService() const { return awaitingService_.size(); }

    // The server's capabilities as last probed (empty before the first probe).
    const NotificationServerFacts& serverFacts() const { return facts_; }
    // The settings that follow from whether a service answers.
    static NotificationSettings settingsFor(const NotificationServerFacts& facts);
    // The body as the service shows it: with "body-markup", &, < and > are escaped.
    static QString bodyText(const QString& body, const NotificationServerFacts& facts);

private:
    using Pending = PendingNotification;
    struct Delivered {
        DeliveredNotification notification;
        uint serverId = 0;
        QString owner;          // the service's connection that gave the id
        bool answered = false;  // the user chose one of its actions
    };
    // A notification to close on the service, by the id its owner gave it.
    struct ServerId {
        uint id = 0;
        QString owner;
    };

    void probe(std::function<void(const NotificationServerFacts&)> then);
    void deliver(const NotificationRequest& request, std::function<void(std::optional<Error>, QString)> done);
    // The service's answer to one Notify: the delivered list takes the notification, or
    // closes it when it was withdrawn meanwhile; `done` hears how it went.
    void settleNotify(quint64 token, const NotificationRequest& request, const NotifyReply& reply,
                      const std::function<void(std::optional<Error>, QString)>& done);
    // Due requests go out in passes of at most kDeliveryBatch, one probe each, the next
    // pass on a later turn of the event loop once the service has answered the last.
    void sendDuePass();
    void sendDue(quint64 token, const NotificationServerFacts& facts);
    void dueAnswered(const Pending& entry, std::optional<Error> error, const QString& serverFailure);
    void duePassAnswered();
    // The service's name changed hands: the ids given before are forgotten, and what found
    // no service goes out again.
    void serviceChangedHands(const QString& owner);
    // The due requests that found no service go out again, in a later pass, once someone
    // holds the service's name.
    void releaseAwaiting();
    // Once every due request is answered: writes the file, arms the timer.
    void settleDuePasses();
    // Takes these notifications off the screen: the closes are queued and go out in passes
    // of at most kDeliveryBatch, the next on a later turn of the event loop once the
    // service has answered the last, never beside a pass of due requests.
    void closeOnServer(const QList<ServerId>& ids);
    void sendClosePass();
    void closePassAnswered();
    // The next pass once none is on its way: closes first, then due requests.
    void sendPass();
    void queuePass();
    // What the file holds: the pending requests, then the due ones not yet shown.
    QList<Pending> filed() const;
    void savePending();
    // Deliveries of these identifiers still on their way are closed when the service answers.
    void withdrawInFlight(const QSet<QString>& identifiers);
    ServerNotification serverNotification(const NotificationRequest& request) const;
    // Whether the request belongs to a registered category: then it carries actions and
    // stays on screen until the user deals with it.
    bool waitsForAnswer(const NotificationRequest& request) const;
    // At exit: takes the notifications that wait for an answer off the screen, after
    // storing the unanswered ones to be shown again at the next start; the closes go in
    // passes, each answered before the next.
    void withdrawForExit();
    void armTimer();
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id);
    // Posts `completion` unless the centre is closing, when it runs at once.
    void complete(std::function<void()> completion);

    std::unique_ptr<NotificationServer> server_;
    const Clock& clock_;
    std::unique_ptr<Timer> timer_;
    NotificationIdentity identity_;
    NotificationCenterDelegate* delegate_ = nullptr;
    QHash<QString, NotificationCategory> categories_;
    QList<Pending> pending_;
    QList<Delivered> delivered_;
    // The identifiers in `pending_` and in `delivered_` (each list holds an identifier
    // once), so that a lookup costs the same however many there are.
    QSet<QString> pendingIdentifiers_;
    QSet<QString> deliveredIdentifiers_;
    QHash<uint, QString> activationTokens_;
    // Deliveries whose Notify has not been answered yet (by token), and those of them
    // whose request was withdrawn meanwhile.
    // Counted as delivered: the app sees it shown, and can withdraw it, from the moment it fell due.
    QHash<quint64, DeliveredNotification> inFlight_;
    QSet<quint64> withdrawn_;
    // Due requests leave the pending list at once but the file only when each was shown
    // or kept for its retry: those waiting for a pass, earliest first, and those on
    // their way (by token, in sending order).
    QList<Pending> due_;
    QMap<quint64, Pending> sending_;
    int duePassOpen_ = 0;  // deliveries of the pass on its way not yet answered
    // Due requests that found no service to show them, in the order they fell due, and
    // their identifiers: shown when a service comes, and filed meanwhile. They count as
    // delivered, so the app can withdraw them.
    QList<Pending> awaitingService_;
    QSet<QString> awaitingIdentifiers_;
    // Who holds the service's name, as last told (unknown until it first changes hands),
    // how often it changed hands, and how often when the pass of due requests on its way
    // began: a service found away by a pass that began before a change may be there now.
    std::optional<QString> serviceOwner_;
    quint64 ownerChanges_ = 0;
    quint64 duePassOwnerChanges_ = 0;
    // Server ids still to close, in order, and the closes of the pass on its way not yet answered.
    QList<ServerId> closes_;
    int closePassOpen_ = 0;
    bool passQueued_ = false;
    // The file lags behind the lists (shown or retried during passes, or changed within a
    // batch): written once the due requests are all answered or the batch ends, or at exit.
    bool fileStale_ = false;
    int changeDepth_ = 0;  // batches of changes open
    quint64 nextDelivery_ = 0;
    std::optional<PendingNotificationFile> pendingFile_;
    NotificationServerFacts facts_;
    CompletionQueue completions_;
    bool closing_ = false;
};

}  // namespace quillon
