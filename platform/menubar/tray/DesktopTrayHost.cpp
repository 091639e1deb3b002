#include "platform/menubar/tray/DesktopTrayHost.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/foundation/Files.h"
#include "platform/menubar/strip/StripX11.h"

namespace quillon {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// Asking again after a "no host": first after this long, then twice as long each time.
constexpr int kFirstAskAgainMilliseconds = 250;
constexpr int kAskAgainTimes = 8;  // 0.25 + 0.5 + … + 32 s: about a minute
// The one question asked while the app waits (at start, and when a bar's tray is made).
constexpr int kStartAnswerMilliseconds = 1000;

QDBusMessage hostQuestion() {
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    return call;
}

bool hostAnswer(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

xcb_atom_t internAtom(xcb_connection_t* c, const QByteArray& name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The X screen the display names (":0.1" is screen 1), whose tray Qt docks into.
int displayScreen() {
    const QByteArray display = qgetenv("DISPLAY");
    const int colon = display.lastIndexOf(':');
    const int dot = display.indexOf('.', colon + 1);
    if (colon < 0 || dot < 0) return 0;
    bool ok = false;
    const int screen = display.mid(dot + 1).toInt(&ok);
    return ok && screen >= 0 ? screen : 0;
}

xcb_window_t screenRoot(xcb_connection_t* c, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
        if (i == number) return it.data->root;
    }
    return XCB_WINDOW_NONE;
}

// Adds `mask` to the events this connection already takes from `window`; false when
// the window is gone.
bool addEvents(xcb_connection_t* c, xcb_window_t window, uint32_t mask) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error);
    std::free(error);
    if (!reply) return false;
    const uint32_t events = reply->your_event_mask | mask;
    std::free(reply);
    const xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &events);
    xcb_discard_reply(c, cookie.sequence);
    xcb_flush(c);
    return true;
}

// The name of the process that owns `service` on the bus; empty when unknown.
QString ownerProgram(const QString& service) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* interface = bus.isConnected() ? bus.interface() : nullptr;
    if (!interface) return {};
    const QDBusReply<uint> pid = interface->servicePid(service);
    if (!pid.isValid() || pid.value() == 0) return {};
    const std::optional<QByteArray> comm =
        files::readAll(QStringLiteral("/proc/%1/comm").arg(pid.value()), nullptr, 256);
    return comm ? QString::fromUtf8(*comm).trimmed() : QString();
}

// waybar's tray module runs in the bar's process (also named "waybar" by its wrapper scripts).
bool isWaybar(const QString& program) {
    return program.compare(QStringLiteral("waybar"), Qt::CaseInsensitive) == 0 ||
           program.startsWith(QStringLiteral(".waybar"), Qt::CaseInsensitive);
}

}  // namespace

bool trayHostPlacesNewIconsRight(const QString& program) {
    return isWaybar(program);
}

bool trayHostReportsClicksInsideTheIcon(const QString& program) {
    return isWaybar(program);
}

bool trayHostSortsItemsByTitle(const QString& program) {
    return program == QLatin1String("plasmashell") || program.startsWith(QLatin1String("kded"));
}

DesktopTrayHost::DesktopTrayHost(QObject* parent) : TrayHost(parent) {
    askAgain_ = new QTimer(this);
    askAgain_->setSingleShot(true);
    connect(askAgain_, &QTimer::timeout, this, &DesktopTrayHost::askForHost);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        serviceWatcher_ = new QDBusServiceWatcher(
            kWatcherService, bus, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
            this);
        connect(serviceWatcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] { setWatcher(true); });
        connect(serviceWatcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { setWatcher(false); });
        // Followed by name, so whichever process owns the watcher now is heard.
        bus.connect(kWatcherService, kWatcherPath, kWatcherService, QStringLiteral("StatusNotifierHostRegistered"), this,
                    SLOT(watcherSawHost()));
        bus.connect(kWatcherService, kWatcherPath, kWatcherService, QStringLiteral("StatusNotifierHostUnregistered"), this,
                    SLOT(watcherLostHost()));
        if (QDBusConnectionInterface* interface = bus.interface()) watcher_ = interface->isServiceRegistered(kWatcherService);
        if (watcher_) {
            setWatcherProgram(ownerProgram(kWatcherService));
            hostRegistered_ = hostAnswer(bus.call(hostQuestion(), QDBus::Block, kStartAnswerMilliseconds));
            if (!hostRegistered_) askAgain_->start(kFirstAskAgainMilliseconds);
        }
    }
    if (xcb_connection_t* c = strip::connection()) {
        const int screen = displayScreen();
        root_ = screenRoot(c, screen);
        if (root_ == XCB_WINDOW_NONE) return;
        selection_ = internAtom(c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
        manager_ = internAtom(c, "MANAGER");
        // A tray manager announces itself to the root window's structure listeners.
        addEvents(c, root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        followTrayWindow();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

DesktopTrayHost::~DesktopTrayHost() {
    if (selection_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void DesktopTrayHost::setWatcherProgram(const QString& program) {
    newIconsRight_ = trayHostPlacesNewIconsRight(program);
    clicksInsideIcon_ = trayHostReportsClicksInsideTheIcon(program);
    sortsByTitle_ = trayHostSortsItemsByTitle(program);
}

void DesktopTrayHost::setWatcher(bool present) {
    const bool was = isPresent();
    watcher_ = present;
    hostRegistered_ = false;
    ++question_;
    askAgain_->stop();
    askedAgain_ = 0;
    // Another bar may have taken the name (waybar in place of a panel).
    setWatcherProgram(present ? ownerProgram(kWatcherService) : QString());
    // A watcher that comes (back) has no host yet, as far as anyone knows: the icons wait
    // for one, since Qt would make the first icon of the process one no host shows.
    if (present) askForHost();
    else if (was && !isPresent()) emit vanished();
}

void DesktopTrayHost::askForHost() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!watcher_ || !bus.isConnected()) return;
    const quint64 question = ++question_;
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(hostQuestion()), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, question](QDBusPendingCallWatcher* answered) {
        answered->deleteLater();
        if (question != question_) return;  // the watcher or its hosts changed since
        const bool registered = hostAnswer(answered->reply());
        setHost(registered);
        // A bar's host registers a moment after its watcher: one "no" is not the last word.
        if (!registered && watcher_ && askedAgain_ < kAskAgainTimes) {
            askAgain_->start(kFirstAskAgainMilliseconds << askedAgain_);
            ++askedAgain_;
        }
    });
}

void DesktopTrayHost::setHost(bool registered) {
    const bool was = isPresent();
    const bool had = hasStatusNotifierHost();
    hostRegistered_ = registered;
    if (hasStatusNotifierHost()) askAgain_->stop();
    // A host that comes (back) knows none of the icons it had.
    if (!had && hasStatusNotifierHost()) emit appeared();
    else if (was && !isPresent()) emit vanished();
}

void DesktopTrayHost::watcherSawHost() {
    if (!watcher_) return;
    ++question_;  // an answer asked for before the registration is stale
    if (hasStatusNotifierHost()) {
        emit hostRegistered();
        return;
    }
    setHost(true);
}

void DesktopTrayHost::watcherLostHost() {
    // Other hosts may still be registered: the watcher knows.
    if (watcher_ && hostRegistered_) askForHost();
}

bool DesktopTrayHost::followTrayWindow() {
    xcb_connection_t* c = strip::connection();
    if (!c || !selection_) return false;
    xcb_window_t owner = XCB_WINDOW_NONE;
    if (xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_), nullptr)) {
        owner = reply->owner;
        std::free(reply);
    }
    // Its destruction is the tray's going away; a window already gone counts as none.
    if (owner != XCB_WINDOW_NONE && !addEvents(c, owner, XCB_EVENT_MASK_STRUCTURE_NOTIFY)) owner = XCB_WINDOW_NONE;
    if (owner == trayWindow_) return false;
    trayWindow_ = owner;
    return true;
}

bool DesktopTrayHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CLIENT_MESSAGE) {
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (client->window != root_ || client->type != manager_ || client->format != 32 ||
            client->data.data32[1] != selection_) {
            return false;
        }
        const bool was = isPresent();
        if (followTrayWindow() && trayWindow_) {
            emit appeared();
        } else if (was && !isPresent()) {
            emit vanished();
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (!trayWindow_ || destroyed->window != trayWindow_) return false;
        const bool was = isPresent();
        trayWindow_ = 0;
        followTrayWindow();  // a new owner may have taken over already
        if (trayWindow_) {
            emit appeared();
        } else if (was && !isPresent()) {
            emit vanished();
        }
    }
    return false;  // Qt's own tray tracking sees the same events
}

}  // namespace quillon
