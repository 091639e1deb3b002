/*
 * Translates Qt and X11 notices into the DesktopEvents signals. Application state changes are
 * compared with the previous state and emitted directly, after OwnDeactivation has had its say on
 * a loss. Screen and desktop changes go through two pending flags, each allowing one queued emit
 * at a time, so a burst of notices ends in one signal.
 */
#include "platform/session/desktop/QtDesktopEvents.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/session/desktop/OwnDeactivation.h"
#include "platform/session/desktop/X11CurrentDesktopWatch.h"

namespace quillon {

QtDesktopEvents::QtDesktopEvents(QObject* parent)
    : DesktopEvents(parent), lastState_(QGuiApplication::applicationState()) {
    auto* app = qGuiApp;
    ownDeactivation_ = new OwnDeactivation(this);
    connect(app, &QGuiApplication::applicationStateChanged, this, &QtDesktopEvents::onApplicationStateChanged);
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        noteScreenChange();
    });
    connect(app, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        forgetScreen(screen);
        noteScreenChange();
    });
    connect(app, &QGuiApplication::primaryScreenChanged, this, &QtDesktopEvents::noteScreenChange);
    // screenAdded reports only later arrivals, so the screens already present are connected here.
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);

    // The watch is a member and is destroyed before the QObject base, so its callback cannot reach
    // a dead object.
    desktopWatch_ = std::make_unique<X11CurrentDesktopWatch>([this] { noteSpaceChange(); });
}

QtDesktopEvents::~QtDesktopEvents() = default;

bool QtDesktopEvents::watchesActiveSpace() const { return desktopWatch_->isWatching(); }

// A move between two inactive states, such as inactive to hidden, emits nothing. When a loss is
// judged our own doing, the next activation is still emitted, so applicationBecameActive can come
// without a resignation before it.
void QtDesktopEvents::onApplicationStateChanged(Qt::ApplicationState state) {
    const bool wasActive = lastState_ == Qt::ApplicationActive;
    lastState_ = state;
    if (state == Qt::ApplicationActive && !wasActive) emit applicationBecameActive();
    // Inactivity that closing our own focused window caused is not the user leaving.
    if (state != Qt::ApplicationActive && wasActive && !ownDeactivation_->isNow()) emit applicationResignedActive();
}

void QtDesktopEvents::watchScreen(QScreen* screen) {
    // A second set of connections would call noteScreenChange twice for each change.
    if (!screen || watchedScreens_.contains(screen)) return;
    watchedScreens_.append(screen);
    connect(screen, &QScreen::geometryChanged, this, &QtDesktopEvents::noteScreenChange);
    connect(screen, &QScreen::availableGeometryChanged, this, &QtDesktopEvents::noteScreenChange);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &QtDesktopEvents::noteScreenChange);
    connect(screen, &QScreen::refreshRateChanged, this, &QtDesktopEvents::noteScreenChange);
}

void QtDesktopEvents::forgetScreen(QScreen* screen) {
    if (!screen) return;
    screen->disconnect(this);
    watchedScreens_.removeAll(screen);
}

void QtDesktopEvents::noteScreenChange() {
    if (screensChangePending_) return;
    screensChangePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the emit, so a change caused by a receiver queues another pass
            // instead of being swallowed.
            screensChangePending_ = false;
            emit screensChanged();
        },
        Qt::QueuedConnection);
}

// Has its own flag, so a pending screen change does not hold back a desktop switch.
void QtDesktopEvents::noteSpaceChange() {
    if (spaceChangePending_) return;
    spaceChangePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            spaceChangePending_ = false;
            emit activeSpaceChanged();
        },
        Qt::QueuedConnection);
}

}  // namespace quillon
