#include "platform/notifications/DesktopNotificationCenter.h"

#include <QSet>
#include <algorithm>

#include "platform/notifications/NotificationError.h"

namespace quillon {

DesktopNotificationCenter::DesktopNotificationCenter(std::unique_ptr<NotificationServer> server, const Clock& clock,
                                                     TimerSource& timers, NotificationIdentity identity,
                                                     QObject* parent)
    : QObject(parent),
      server_(std::move(server)),
      clock_(clock),
      timer_(timers.makeTimer()),
      identity_(std::move(identity)) {
    timer_->setCallback([this] { reevaluate(); });
    // The service is the permission: its coming and going is a change of the settings.
    connect(server_.get(), &NotificationServer::availabilityChanged, this,
            &DesktopNotificationCenter::serviceChangedHands);
    connect(server_.get(), &NotificationServer::actionInvoked, this, &DesktopNotificationCenter::onActionInvoked);
    connect(server_.get(), &NotificationServer::notificationClosed, this,
            [this](uint id, uint) { onNotificationClosed(id); });
    connect(server_.get(), &NotificationServer::activationToken, this,
            [this](uint id, const QString& token) { activationTokens_.insert(id, token); });
}

DesktopNotificationCenter::~DesktopNotificationCenter() {
    // A write put off until the due requests were answered happens in withdrawForExit.
    // Calls still in flight at the server complete now (as failures), then whatever is queued runs.
    closing_ = true;
    timer_->stop();
    server_->disconnect(this);
    withdrawForExit();
    server_.reset();
    completions_.drain();
}

void DesktopNotificationCenter::complete(std::function<void()> completion) {
    if (closing_) {
        completion();
    } else {
        completions_.post(std::move(completion));
    }
}

NotificationSettings DesktopNotificationCenter::settingsFor(const NotificationServerFacts& facts) {
    if (!facts.available) {
        return {AuthorizationStatus::denied, NotificationSetting::disabled, NotificationSetting::disabled,
                AlertStyle::none, false};
    }
    return {AuthorizationStatus::authorized, NotificationSetting::enabled,
            facts.has(QStringLiteral("sound")) ? NotificationSetting::enabled : NotificationSetting::notSupported,
            AlertStyle::alert};
}

QString DesktopNotificationCenter::bodyText(const QString& body, const NotificationServerFacts& facts) {
    if (!facts.has(QStringLiteral("body-markup"))) return body;
    // To-do titles are the user's text: markup characters must show as themselves.
    QString escaped = body;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return escaped;
}

void DesktopNotificationCenter::probe(std::function<void(const NotificationServerFacts&)> then) {
    if (!server_) {
        then(NotificationServerFacts{});
        return;
    }
    server_->probe([this, then = std::move(then)](NotificationServerFacts facts) {
        if (!closing_) facts_ = facts;
        then(facts);
    });
}

void DesktopNotificationCenter::serviceChangedHands(const QString& owner) {
    if (closing_) return;
    serviceOwner_ = owner;
    ++ownerChanges_;
    // The notifications of the service before went with it, and the ids it gave name
    // nothing on this one, or someone else's notification: forgotten, never closed or
    // replaced. (An id this owner gave, answered before the change was told, stays.)
    delivered_.removeIf([&](const Delivered& entry) {
        if (entry.owner == owner) return false;
        deliveredIdentifiers_.remove(entry.notification.request.identifier);
        activationTokens_.remove(entry.serverId);
        return true;
    });
    closes_.removeIf([&](const ServerId& close) { return close.owner != owner; });
    releaseAwaiting();
    if (delegate_) delegate_->settingsMayHaveChanged();
}

void DesktopNotificationCenter::releaseAwaiting() {
    // Nobody holds the name: nothing could show them yet.
    if (awaitingService_.isEmpty() || !serviceOwner_ || serviceOwner_->isEmpty()) return;
    // Still filed as they were: only the list that holds them changes. The pass probes
    // first, and keeps them waiting should there still be no service.
    due_.append(std::move(awaitingService_));
    awaitingService_.clear();
    awaitingIdentifiers_.clear();
    if (duePassOpen_ == 0 && closePassOpen_ == 0) queuePass();
}

void DesktopNotificationCenter::setNotificationCategories(const QList<NotificationCategory>& categories) {
    categories_.clear();
    for (const NotificationCategory& category : categories) categories_.insert(category.identifier, category);
}

void DesktopNotificationCenter::requestAuthorization(AuthorizationOptions,
                                                     std::function<void(AuthorizationResult)> completion) {
    probe([this, completion = std::move(completion)](const NotificationServerFacts& facts) {
        const AuthorizationResult result = facts.available
                                               ? AuthorizationResult(true)
                                               : AuthorizationResult(notificationError(
                                                     NotificationErrorCode::notificationsNotAllowed));
        complete([completion, result] { completion(result); });
    });
}

void DesktopNotificationCenter::getNotificationSettings(std::function<void(NotificationSettings)> completion) {
    probe([this, completion = std::move(completion)](const NotificationServerFacts& facts) {
        const NotificationSettings settings = settingsFor(facts);
        complete([completion, settings] { completion(settings); });
    });
}

void DesktopNotificationCenter::add(const NotificationRequest& request,
                                    std::function<void(std::optional<Error>)> completion) {
    if (pendingIdentifiers_.remove(request.identifier)) {
        pending_.removeIf([&](const Pending& entry) { return entry.request.identifier == request.identifier; });
    }
    // A newer request for the identifier stands in for one still waiting for a service.
    if (awaitingIdentifiers_.remove(request.identifier)) {
        awaitingService_.removeIf([&](const Pending& entry) { return entry.request.identifier == request.identifier; });
        fileStale_ = true;
    }
    if (!request.trigger) {
        savePending();
        armTimer();
        deliver(request, [this, completion = std::move(completion)](std::optional<Error> error, const QString&) {
            complete([completion, error] { completion(error); });
        });
        return;
    }
    double seconds = request.trigger->seconds;
    if (!(seconds >= 1)) seconds = 1;  // also a NaN
    // An absolute wall-clock time: the monotonic timer stops while the machine sleeps.
    pending_.append(Pending{request, clock_.now().addingSeconds(seconds)});
    pendingIdentifiers_.insert(request.identifier);
    savePending();
    armTimer();
    complete([completion] { completion(std::nullopt); });
}

void DesktopNotificationCenter::getPendingRequests(std::function<void(QList<NotificationRequest>)> completion) {
    QList<NotificationRequest> requests;
    requests.reserve(pending_.size());
    for (const Pending& entry : std::as_const(pending_)) requests.append(entry.request);
    complete([completion = std::move(completion), requests] { completion(requests); });
}

void DesktopNotificationCenter::getDeliveredNotifications(
    std::function<void(QList<DeliveredNotification>)> completion) {
    QList<DeliveredNotification> notifications;
    for (const Delivered& entry : delivered_) notifications.append(entry.notification);
    // A due request counts as delivered while it waits for its pass, or for a service.
    for (const Pending& entry : std::as_const(due_)) notifications.append(DeliveredNotification{entry.request, entry.fireAt});
    for (const Pending& entry : std::as_const(awaitingService_)) {
        notifications.append(DeliveredNotification{entry.request, entry.fireAt});
    }
    for (auto it = inFlight_.cbegin(); it != inFlight_.cend(); ++it) {
        if (!withdrawn_.contains(it.key())) notifications.append(it.value());
    }
    complete([completion = std::move(completion), notifications] { completion(notifications); });
}

void DesktopNotificationCenter::withdrawInFlight(const QSet<QString>& identifiers) {
    for (auto it = inFlight_.cbegin(); it != inFlight_.cend(); ++it) {
        if (identifiers.contains(it.value().request.identifier)) withdrawn_.insert(it.key());
    }
    // Not sent yet: never sent.
    const auto named = [&](const Pending& entry) { return identifiers.contains(entry.request.identifier); };
    if (due_.removeIf(named) > 0) fileStale_ = true;
    if (!awaitingService_.isEmpty() && awaitingService_.removeIf(named) > 0) {
        for (const QString& identifier : identifiers) awaitingIdentifiers_.remove(identifier);
        fileStale_ = true;
    }
}

void DesktopNotificationCenter::removePendingRequests(const QStringList& identifiers) {
    if (identifiers.isEmpty()) return;
    // Looked up by hash: the app may name as many as are pending.
    const QSet<QString> named(identifiers.cbegin(), identifiers.cend());
    withdrawInFlight(named);
    const qsizetype removed = pending_.removeIf([&](const Pending& entry) {
        if (!named.contains(entry.request.identifier)) return false;
        pendingIdentifiers_.remove(entry.request.identifier);
        return true;
    });
    if (removed > 0) savePending();
    armTimer();
}

void DesktopNotificationCenter::removeDeliveredNotifications(const QStringList& identifiers) {
    if (identifiers.isEmpty()) return;
    const QSet<QString> named(identifiers.cbegin(), identifiers.cend());
    withdrawInFlight(named);
    QList<ServerId> ids;
    delivered_.removeIf([&](const Delivered& entry) {
        if (!named.contains(entry.notification.request.identifier)) return false;
        ids.append(ServerId{entry.serverId, entry.owner});
        activationTokens_.remove(entry.serverId);
        deliveredIdentifiers_.remove(entry.notification.request.identifier);
        return true;
    });
    closeOnServer(ids);
}

void DesktopNotificationCenter::closeOnServer(const QList<ServerId>& ids) {
    if (!server_ || ids.isEmpty()) return;
    closes_.append(ids);
    // At exit the closes go in withdrawForExit's passes.
    if (!closing_ && duePassOpen_ == 0 && closePassOpen_ == 0) sendClosePass();
}

void DesktopNotificationCenter::sendClosePass() {
    // A bus refuses a connection's calls beyond the answers it may await, and a refused
    // close leaves its notification on screen.
    const qsizetype count = std::min(closes_.size(), qsizetype(kDeliveryBatch));
    const QList<ServerId> pass = closes_.first(count);
    closes_.remove(0, count);
    closePassOpen_ += int(count);
    for (const ServerId& close : pass) server_->close(close.id, [this] { closePassAnswered(); });
}

void DesktopNotificationCenter::closePassAnswered() {
    if (--closePassOpen_ > 0 || closing_) return;
    queuePass();
}

void DesktopNotificationCenter::reevaluate() {
    const Date now = clock_.now();
    QList<Pending> due;
    pending_.removeIf([&](const Pending& entry) {
        if (entry.fireAt > now) return false;
        due.append(entry);
        pendingIdentifiers_.remove(entry.request.identifier);
        return true;
    });
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.fireAt < b.fireAt; });
    // They stay in the file (as due ones) until each is shown or kept for its retry.
    due_.append(std::move(due));
    if (duePassOpen_ == 0) sendDuePass();
    armTimer();
}

void DesktopNotificationCenter::queuePass() {
    if (passQueued_ || closing_) return;
    passQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            passQueued_ = false;
            sendPass();
        },
        Qt::QueuedConnection);
}

void DesktopNotificationCenter::sendPass() {
    if (closing_ || duePassOpen_ > 0 || closePassOpen_ > 0) return;
    if (!closes_.isEmpty() && server_) {
        sendClosePass();
    } else {
        sendDuePass();
    }
}

void DesktopNotificationCenter::sendDuePass() {
    // A pass of closes on its way queues this one when it is answered.
    if (closing_ || duePassOpen_ > 0 || closePassOpen_ > 0) return;
    if (due_.isEmpty()) {
        settleDuePasses();
        return;
    }
    QList<quint64> tokens;
    const Date now = clock_.now();
    qsizetype taken = 0;
    for (; taken < due_.size() && tokens.size() < kDeliveryBatch; ++taken) {
        const Pending& entry = due_.at(taken);
        const DeliveredNotification shown{entry.request, now};
        if (delegate_) {
            const PresentationOptions presentation = delegate_->willPresent(shown);
            if (!presentation.banner && !presentation.list) {
                fileStale_ = true;  // done with: nothing to show
                continue;
            }
        }
        const quint64 token = ++nextDelivery_;
        inFlight_.insert(token, shown);
        sending_.insert(token, entry);
        tokens.append(token);
    }
    due_.remove(0, taken);
    if (tokens.isEmpty()) {
        queuePass();
        return;
    }
    duePassOpen_ = int(tokens.size());
    duePassOwnerChanges_ = ownerChanges_;
    probe([this, tokens](const NotificationServerFacts& facts) {
        for (const quint64 token : tokens) sendDue(token, facts);
    });
}

void DesktopNotificationCenter::sendDue(quint64 token, const NotificationServerFacts& facts) {
    const auto found = sending_.constFind(token);
    if (found == sending_.constEnd()) {
        duePassAnswered();
        return;
    }
    const Pending entry = *found;
    const auto drop = [this, token] {
        inFlight_.remove(token);
        sending_.remove(token);
        return withdrawn_.remove(token);
    };
    if (closing_ || !server_) {
        drop();  // the file took it at exit
        duePassAnswered();
        return;
    }
    if (withdrawn_.contains(token)) {
        drop();  // withdrawn before it was sent: never sent
        fileStale_ = true;
        duePassAnswered();
        return;
    }
    if (!facts.available) {
        drop();
        dueAnswered(entry, notificationError(NotificationErrorCode::notificationsNotAllowed),
                    QStringLiteral("no_service"));
        duePassAnswered();
        return;
    }
    server_->notify(serverNotification(entry.request), [this, token, entry](const NotifyReply& reply) {
        sending_.remove(token);
        settleNotify(token, entry.request, reply, [this, entry](std::optional<Error> error, const QString& failure) {
            dueAnswered(entry, std::move(error), failure);
        });
        duePassAnswered();
    });
}

void DesktopNotificationCenter::duePassAnswered() {
    if (--duePassOpen_ > 0 || closing_) return;
    // The service changed hands while this pass was out: what it found no service for may
    // be shown now, whatever order the bus told the change and the answers in.
    if (duePassOwnerChanges_ != ownerChanges_) releaseAwaiting();
    if (due_.isEmpty()) settleDuePasses();
    // Closes queued meanwhile go next, then the due requests left.
    if (!due_.isEmpty() || !closes_.isEmpty()) queuePass();
}

void DesktopNotificationCenter::settleDuePasses() {
    // All answered: the retries and what was shown reach the file at once, and the timer
    // takes the retries.
    if (fileStale_) savePending();
    armTimer();
}

void DesktopNotificationCenter::dueAnswered(const Pending& entry, std::optional<Error> error,
                                            const QString& serverFailure) {
    // Shown, or kept below for its retry, or given up: the file no longer holds it as it was.
    fileStale_ = true;
    if (!error) {
        if (delegate_ && !closing_ && deliveredIdentifiers_.contains(entry.request.identifier)) {
            // Just appended: found from the end at once, however many are on screen.
            const auto delivered = std::find_if(delivered_.crbegin(), delivered_.crend(), [&](const Delivered& d) {
                return d.notification.request.identifier == entry.request.identifier;
            });
            if (delivered != delivered_.crend()) delegate_->didDeliver(delivered->notification);
        }
        return;
    }
    if (closing_ || isNotificationError(*error, NotificationErrorCode::centreClosed)) return;
    DeliveryFailure failure{entry.request, *error, serverFailure, entry.failures + 1, false};
    // Tried again later, unless the app asked for the same identifier again meanwhile.
    const bool replaced = pendingIdentifiers_.contains(entry.request.identifier);
    if (isNotificationError(*error, NotificationErrorCode::notificationsNotAllowed)) {
        // No service was there to show it: nothing was tried, so nothing is counted, and it
        // waits (filed) for one to come, however long that takes. The menu bar rang meanwhile.
        if (!replaced) {
            failure.willRetry = true;
            awaitingService_.append(entry);
            awaitingIdentifiers_.insert(entry.request.identifier);
        }
        if (delegate_) delegate_->didFailToDeliver(failure);
        return;
    }
    if (failure.attempt <= kDeliveryRetries && !replaced) {
        failure.willRetry = true;
        Pending retry = entry;
        retry.failures = failure.attempt;
        retry.fireAt = clock_.now().addingSeconds(kRetryDelay * failure.attempt);
        pending_.append(retry);
        pendingIdentifiers_.insert(retry.request.identifier);
        // The file and the timer take the retries once the pass of due requests is over.
    }
    if (delegate_) delegate_->didFailToDeliver(failure);
}

void DesktopNotificationCenter::withdrawForExit() {
    QList<ServerId> answered;
    QList<ServerId> unanswered;
    QList<quint64> unansweredInFlight;
    QList<Pending> again;
    // A newer request for the same identifier stands in for the notification on screen.
    const auto superseded = [&](const NotificationRequest& request) {
        return pendingIdentifiers_.contains(request.identifier);
    };
    const auto showAgain = [&](const DeliveredNotification& notification) {
        if (!superseded(notification.request)) again.append(Pending{notification.request, notification.deliveredAt});
    };
    for (const Delivered& entry : std::as_const(delivered_)) {
        if (!waitsForAnswer(entry.notification.request)) continue;
        if (entry.answered) {
            answered.append(ServerId{entry.serverId, entry.owner});
        } else {
            unanswered.append(ServerId{entry.serverId, entry.owner});
            showAgain(entry.notification);
        }
    }
    // A Notify still on its way shows a notification this run would never hear from.
    // A due request's stays in the file as it is; another one's is stored to show again.
    QList<quint64> dueInFlight;
    for (auto it = inFlight_.cbegin(); it != inFlight_.cend(); ++it) {
        if (withdrawn_.contains(it.key())) continue;
        if (sending_.contains(it.key())) {
            dueInFlight.append(it.key());
            continue;
        }
        if (!waitsForAnswer(it.value().request)) continue;
        unansweredInFlight.append(it.key());
        showAgain(it.value());
    }

    QList<ServerId> closing = answered;
    // Written when something changed since the last write; otherwise the file already
    // holds every pending and due request.
    const bool write = pendingFile_ && (fileStale_ || !again.isEmpty());
    const bool saved = write && !pendingFile_->save(filed() + again);
    const bool stored = again.isEmpty() || saved;
    if (stored) {
        // Due at once (their own time has passed): the next start shows them on its first pass.
        closing += unanswered;
        for (const quint64 token : std::as_const(unansweredInFlight)) withdrawn_.insert(token);
    }
    const bool dueKept = pendingFile_ && (!write || saved);
    if (dueKept) {
        for (const quint64 token : std::as_const(dueInFlight)) withdrawn_.insert(token);
    }
    if (!server_) return;
    // After the closes the app asked for during the run and has not yet sent.
    closes_.append(closing);
    // Closes, and the Notify answers that lead to a close, must reach the service before
    // the process ends; a service that does not answer holds the quit up only briefly.
    if (closes_.isEmpty() && closePassOpen_ == 0 && !(stored && !unansweredInFlight.isEmpty()) &&
        !(dueKept && !dueInFlight.isEmpty())) {
        return;
    }
    // A bus refuses a connection's calls beyond the answers it may await (dbus-daemon's
    // default is 128), and a refused close leaves its notification on screen beside the
    // one the next start shows. So the calls on their way are answered first (a withdrawn
    // Notify's answer queues its close), then the closes go in passes, each answered
    // before the next.
    bool answering = server_->finishCalls(kExitWaitMs);
    // The first pass always goes; once the service stops answering, no further one.
    for (bool first = true; !closes_.isEmpty() && (first || answering); first = false) {
        sendClosePass();
        if (answering) answering = server_->finishCalls(kExitWaitMs);
    }
}

std::optional<Error> DesktopNotificationCenter::keepPendingIn(const QString& path,
                                                             PendingNotificationFile::Writer writer) {
    PendingNotificationFile file(path, std::move(writer));
    PendingNotificationFile::Loaded loaded = file.load();
    if (loaded.error) return loaded.error;  // left alone: nothing is written to it
    pendingFile_ = std::move(file);
    // A request the app made already, or an identifier stored twice, is taken once.
    const bool madeBefore = !pending_.isEmpty();
    pendingIdentifiers_.reserve(pending_.size() + loaded.pending.size());
    // Sieved where they were read, then taken whole: a second list as long would cost
    // as much memory again.
    const bool dropped = loaded.pending.removeIf([this](const Pending& stored) {
                             if (pendingIdentifiers_.contains(stored.request.identifier)) return true;
                             pendingIdentifiers_.insert(stored.request.identifier);
                             return false;
                         }) > 0;
    if (madeBefore) {
        pending_.append(std::move(loaded.pending));
    } else {
        pending_ = std::move(loaded.pending);
    }
    // The file already holds just these unless something was added or dropped.
    if (madeBefore || dropped) savePending();
    // What fell due while the app was not running goes out on the next pass.
    armTimer();
    return std::nullopt;
}

QList<DesktopNotificationCenter::Pending> DesktopNotificationCenter::filed() const {
    QList<Pending> all;
    all.reserve(pending_.size() + due_.size() + sending_.size() + awaitingService_.size());
    all.append(pending_);
    for (auto it = sending_.cbegin(); it != sending_.cend(); ++it) {
        if (!withdrawn_.contains(it.key())) all.append(it.value());
    }
    all.append(due_);
    all.append(awaitingService_);
    return all;
}

void DesktopNotificationCenter::endChanges() {
    if (changeDepth_ == 0 || --changeDepth_ > 0) return;
    if (fileStale_) savePending();
    armTimer();
}

void DesktopNotificationCenter::savePending() {
    if (!pendingFile_ || closing_) return;
    if (changeDepth_ > 0) {
        fileStale_ = true;  // the batch's end writes it, once
        return;
    }
    pendingFile_->save(filed());
    fileStale_ = false;
}

void DesktopNotificationCenter::armTimer() {
    // The batch's end arms it once for all its changes.
    if (closing_ || changeDepth_ > 0) return;
    if (pending_.isEmpty()) {
        timer_->stop();
        return;
    }
    Date earliest = pending_.first().fireAt;
    for (const Pending& entry : pending_) earliest = std::min(earliest, entry.fireAt);
    // Never trust one long wait: the wall clock may jump, and the timer stops during sleep.
    const double wait = std::clamp(earliest.secondsSince(clock_.now()), 0.0, kLongestWait);
    timer_->start(wait, false);
}

void DesktopNotificationCenter::deliver(const NotificationRequest& request,
                                        std::function<void(std::optional<Error>, QString)> done) {
    const PresentationOptions presentation =
        delegate_ ? delegate_->willPresent(DeliveredNotification{request, clock_.now()})
                  : PresentationOptions{.banner = true, .list = true};
    if (!presentation.banner && !presentation.list) {
        done(std::nullopt, QString());
        return;
    }
    const quint64 token = ++nextDelivery_;
    inFlight_.insert(token, DeliveredNotification{request, clock_.now()});
    probe([this, token, request, done = std::move(done)](const NotificationServerFacts& facts) {
        if (closing_ || !server_) {
            inFlight_.remove(token);
            done(notificationError(NotificationErrorCode::centreClosed), QString());
            return;
        }
        if (!facts.available) {
            inFlight_.remove(token);
            withdrawn_.remove(token);
            done(notificationError(NotificationErrorCode::notificationsNotAllowed), QStringLiteral("no_service"));
            return;
        }
        server_->notify(serverNotification(request), [this, token, request, done](const NotifyReply& reply) {
            settleNotify(token, request, reply, done);
        });
    });
}

void DesktopNotificationCenter::settleNotify(quint64 token, const NotificationRequest& request, const NotifyReply& reply,
                                             const std::function<void(std::optional<Error>, QString)>& done) {
    inFlight_.remove(token);
    const bool withdrawn = withdrawn_.remove(token);
    if (!reply.id) {
        // Code 1 when no service took the call (it left between the probe and the call).
        const NotificationErrorCode code = closing_          ? NotificationErrorCode::centreClosed
                                           : reply.noService ? NotificationErrorCode::notificationsNotAllowed
                                                             : NotificationErrorCode::deliveryFailed;
        done(notificationError(code), reply.failure);
        return;
    }
    // Shown by a service that has left the bus since: the notification went with it, and
    // its id names nothing now, or a successor's notification.
    if (serviceOwner_ && reply.owner != *serviceOwner_) {
        done(std::nullopt, QString());
        return;
    }
    if (withdrawn) {
        // The app withdrew it while the service was showing it.
        closeOnServer({ServerId{*reply.id, reply.owner}});
        done(std::nullopt, QString());
        return;
    }
    if (!closing_) {
        // The service replaced the earlier notification of this identifier in place.
        if (deliveredIdentifiers_.contains(request.identifier)) {
            delivered_.removeIf(
                [&](const Delivered& entry) { return entry.notification.request.identifier == request.identifier; });
        }
        delivered_.append(Delivered{DeliveredNotification{request, clock_.now()}, *reply.id, reply.owner});
        deliveredIdentifiers_.insert(request.identifier);
    }
    done(std::nullopt, QString());
}

ServerNotification DesktopNotificationCenter::serverNotification(const NotificationRequest& request) const {
    ServerNotification notification;
    notification.appName = identity_.appName;
    notification.appIcon = identity_.appIcon;
    if (deliveredIdentifiers_.contains(request.identifier)) {
        for (const Delivered& entry : delivered_) {
            if (entry.notification.request.identifier == request.identifier) notification.replacesId = entry.serverId;
        }
    }
    notification.summary = request.content.title;
    notification.body = bodyText(request.content.body, facts_);
    notification.hints.insert(QStringLiteral("desktop-entry"), identity_.desktopEntry);
    // The app rings its own alert sounds.
    notification.hints.insert(QStringLiteral("suppress-sound"), true);
    const auto category = categories_.constFind(request.content.categoryIdentifier);
    if (category != categories_.constEnd()) {
        // A notification with answers stays until the user deals with it.
        notification.expireTimeout = 0;
        if (facts_.has(QStringLiteral("actions"))) {
            notification.actions << kDefaultActionKey << QString();
            for (const NotificationAction& action : category->actions) {
                notification.actions << action.identifier << action.title;
            }
        }
    }
    return notification;
}

bool DesktopNotificationCenter::waitsForAnswer(const NotificationRequest& request) const {
    return categories_.contains(request.content.categoryIdentifier);
}

void DesktopNotificationCenter::onActionInvoked(uint id, const QString& actionKey) {
    const auto entry = std::find_if(delivered_.begin(), delivered_.end(),
                                    [&](const Delivered& delivered) { return delivered.serverId == id; });
    // Only notifications of this run carry what an answer needs; anything else is ignored.
    if (entry == delivered_.end()) return;
    QString actionIdentifier;
    if (actionKey == kDefaultActionKey) {
        actionIdentifier = kDefaultActionIdentifier;
    } else {
        const auto category = categories_.constFind(entry->notification.request.content.categoryIdentifier);
        if (category == categories_.constEnd()) return;
        const bool known = std::any_of(category->actions.cbegin(), category->actions.cend(),
                                       [&](const NotificationAction& action) { return action.identifier == actionKey; });
        if (!known) return;
        actionIdentifier = actionKey;
    }
    entry->answered = true;
    const NotificationResponse response{entry->notification, actionIdentifier, activationTokens_.take(id)};
    if (delegate_) delegate_->didReceive(response, [] {});
}

void DesktopNotificationCenter::onNotificationClosed(uint id) {
    // A closed notification only leaves the delivered list: the category asks for no dismiss answer.
    delivered_.removeIf([&](const Delivered& entry) {
        if (entry.serverId != id) return false;
        deliveredIdentifiers_.remove(entry.notification.request.identifier);
        return true;
    });
    activationTokens_.remove(id);
}

}  // namespace quillon
