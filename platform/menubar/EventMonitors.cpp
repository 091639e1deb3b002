#include "platform/menubar/EventMonitors.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/menubar/SwayFocusChanges.h"
#include "platform/menubar/SwayIpc.h"
#include "platform/menubar/SwayQuery.h"
#include "platform/menubar/WaylandBarShield.h"
#include "platform/menubar/X11DesktopShield.h"
#include "platform/menubar/X11PointerPresses.h"
#include "platform/session/desktop/OwnDeactivation.h"

namespace quillon {

namespace {

// The widget whose native window is `window`, if it is one of ours.
QWidget* widgetOf(QWindow* window) {
    if (!window) return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) return widget;
    }
    return nullptr;
}

}  // namespace

MonitoredEvent MonitoredEvent::in(QWidget* widget) {
    MonitoredEvent event;
    if (!widget) return event;
    QWidget* window = widget->window();
    event.window = window;
    event.level = window->property("level").toInt();
    event.onCover = window->property(X11DesktopShield::kWindowProperty).toBool();
    // Transient parents: the widget parent of a Qt::Tool/Popup window, else the
    // native window's transient parent.
    QWidget* current = window;
    for (int depth = 0; current && depth < 32; ++depth) {
        QWidget* parent = current->parentWidget() ? current->parentWidget()->window() : nullptr;
        if (!parent && current->windowHandle()) parent = widgetOf(current->windowHandle()->transientParent());
        if (!parent) break;
        event.transientParents.append(parent);
        current = parent;
    }
    return event;
}

EventMonitors::Token EventMonitors::addLocalMouseDownMonitor(LocalMonitor monitor) {
    return add({Kind::mouseDown, std::move(monitor), {}});
}

EventMonitors::Token EventMonitors::addLocalKeyDownMonitor(LocalMonitor monitor) {
    return add({Kind::keyDown, std::move(monitor), {}});
}

EventMonitors::Token EventMonitors::addOtherApplicationClickMonitor(OtherApplicationMonitor monitor) {
    return add({Kind::otherApplication, {}, std::move(monitor)});
}

void EventMonitors::removeMonitor(Token token) {
    const auto found = entries_.find(token);
    if (found == entries_.end()) return;
    const bool other = found->second.kind == Kind::otherApplication;
    entries_.erase(found);
    if (other && !watchesOtherApplications()) watchingOtherApplicationsChanged(false);
}

int EventMonitors::monitorCount() const {
    return int(entries_.size());
}

EventMonitors::Token EventMonitors::add(Entry entry) {
    const Token token = next_++;
    const bool first = entry.kind == Kind::otherApplication && !watchesOtherApplications();
    entries_.emplace(token, std::move(entry));
    if (first) watchingOtherApplicationsChanged(true);
    return token;
}

bool EventMonitors::watchesOtherApplications() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& entry) { return entry.second.kind == Kind::otherApplication; });
}

bool EventMonitors::deliverMouseDown(const MonitoredEvent& event) {
    return deliverLocal(Kind::mouseDown, event);
}

bool EventMonitors::deliverKeyDown(const MonitoredEvent& event) {
    return deliverLocal(Kind::keyDown, event);
}

bool EventMonitors::deliverLocal(Kind kind, const MonitoredEvent& event) {
    // A monitor may remove itself or others while it runs: walk a copy of the tokens.
    std::vector<Token> tokens;
    for (const auto& [token, entry] : entries_) {
        if (entry.kind == kind) tokens.push_back(token);
    }
    bool consumed = false;
    for (Token token : tokens) {
        const auto found = entries_.find(token);
        if (found == entries_.end()) continue;
        const LocalMonitor monitor = found->second.local;
        if (monitor && monitor(event)) consumed = true;
    }
    return consumed;
}

void EventMonitors::deliverOtherApplicationClick(const MonitoredEvent& event) {
    std::vector<Token> tokens;
    for (const auto& [token, entry] : entries_) {
        if (entry.kind == Kind::otherApplication) tokens.push_back(token);
    }
    for (Token token : tokens) {
        const auto found = entries_.find(token);
        if (found == entries_.end()) continue;
        const OtherApplicationMonitor monitor = found->second.other;
        if (monitor) monitor(event);
    }
}

QtEventMonitors::QtEventMonitors(QObject* parent) : EventMonitors(parent) {
    held_ = new QTimer(this);
    held_->setSingleShot(true);
    held_->setInterval(kHoldMilliseconds);
    connect(held_, &QTimer::timeout, this, &QtEventMonitors::decideHeld);
    swayFocusQuery_ = new SwayQuery(kSwayAnswerMilliseconds, this);
    pressQuery_ = new SwayQuery(kSwayAnswerMilliseconds, this);
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    if (qGuiApp) {
        ownDeactivation_ = new OwnDeactivation(this);
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive || ownDeactivation_->isNow()) return;
            deliverOtherApplicationClick(MonitoredEvent{});
        });
        // Without a window manager nothing else tells of a click elsewhere. A press on
        // one of our own windows is the local monitor's.
        QPointer<QtEventMonitors> self(this);
        presses_ = std::make_unique<X11PointerPresses>([self](int button) {
            if (!self || QGuiApplication::topLevelAt(QCursor::pos())) return;
            MonitoredEvent event;
            event.globalPosition = QCursor::pos();
            event.button = button == 3 ? Qt::RightButton : button == 2 ? Qt::MiddleButton
                         : button == 1 ? Qt::LeftButton : Qt::ExtraButton1;
            // Under sway (XWayland) the X server may still have the pointer where it was
            // before it jumped into our window. Where our window has the pointer by its own
            // crossing events, sway says at once whether the press was ours; otherwise the
            // press waits a moment for our own. Elsewhere the server's pointer is where the
            // press was, and the report goes at once (before a tray's activation that the
            // same press may cause).
            if (!self->swayFocus_ || !self->swayFocus_->isConnected()) self->deliverOtherApplicationClick(event);
            else if (!self->askSwayAboutPress(event, button)) self->holdElsewhere(event);
        });
        shield_ = std::make_unique<X11DesktopShield>();
        // Under sway a click that gives a Wayland window the keyboard shows in no X event.
        swayFocus_ = std::make_unique<SwayFocusChanges>([self] {
            if (self) self->holdElsewhere(MonitoredEvent{});
        });
        // Nor a click on its bars: they are covered while a click elsewhere is waited for.
        if (!swayipc::socketPath().isEmpty()) {
            barShield_ = std::make_unique<WaylandBarShield>([self](QPointF globalPosition, Qt::MouseButton button) {
                if (!self) return;
                MonitoredEvent event;
                event.globalPosition = globalPosition;
                event.button = button;
                event.onCover = true;
                self->deliverOtherApplicationClick(event);
            });
        }
    }
}

QtEventMonitors::~QtEventMonitors() {
    barShield_.reset();
    shield_.reset();
    presses_.reset();
    swayFocus_.reset();
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void QtEventMonitors::watchingOtherApplicationsChanged(bool watching) {
    if (barShield_) barShield_->setActive(watching);
    if (!shield_) return;
    if (watching) shield_->raise();
    else shield_->lower();
}

bool QtEventMonitors::seesPressesElsewhere() const { return presses_ && presses_->isWatching(); }

void QtEventMonitors::holdElsewhere(const MonitoredEvent& event) {
    // One report for a press and the focus change it caused: the first one's.
    if (held_->isActive() || swayFocusQuery_->isAsking()) return;
    heldEvent_ = event;
    held_->start();
}

void QtEventMonitors::decideHeld() {
    // sway's own word on where its focus is now: a press that XWayland delivered as landing
    // elsewhere, or not at all, still left the focus in our window when it was meant for it.
    const bool asked = swayFocusQuery_->ask(swayipc::kGetTree, {}, [this](std::optional<swayipc::Message> answer) {
        const std::optional<swayipc::FocusedNode> focused =
            answer ? swayipc::focusedNode(answer->payload) : std::nullopt;
        const MonitoredEvent event = std::exchange(heldEvent_, {});
        if (focused && focused->pid == QCoreApplication::applicationPid()) return;
        deliverOtherApplicationClick(event);
    });
    if (!asked) deliverOtherApplicationClick(std::exchange(heldEvent_, {}));
}

bool QtEventMonitors::askSwayAboutPress(const MonitoredEvent& event, int button) {
    // Where the X server put the pointer before this press, by the events read up to it;
    // else where our windows' own events, already handed to them, put it.
    QWindow* window = nullptr;
    QPointF local;
    const QElapsedTimer* seen = nullptr;
    if (const X11PointerPresses::Pointer* pointer = presses_ ? presses_->pointer() : nullptr) {
        for (QWindow* candidate : QGuiApplication::allWindows()) {
            if (candidate->handle() && quint32(candidate->winId()) == pointer->window) {
                window = candidate;
                local = pointer->local / candidate->devicePixelRatio();
                seen = &pointer->seen;
                break;
            }
        }
    }
    if (!window) {
        window = pointerWindow_;
        local = pointerLocal_;
        seen = &pointerSeen_;
    }
    // A pointer that jumps into our window is pressed the moment it arrives. An older word
    // of our window's is no sign of the pointer: XWayland may never tell a window that the
    // pointer left it for a Wayland window, and the press would be replayed on whatever
    // control the pointer once was over.
    if (!window || !window->isVisible() || !seen->isValid() || seen->hasExpired(kPointerFreshMilliseconds) ||
        pressQuery_->isAsking()) {
        return false;
    }
    QPointer<QWindow> target(window);
    return pressQuery_->ask(swayipc::kGetTree, {}, [this, event, button, target, local](std::optional<swayipc::Message> answer) {
        const std::optional<swayipc::FocusedNode> focused =
            answer ? swayipc::focusedNode(answer->payload) : std::nullopt;
        if (!focused || focused->pid != QCoreApplication::applicationPid() || !target || !target->isVisible()) {
            deliverOtherApplicationClick(event);
            return;
        }
        // sway gave the press to our window, which XWayland never told: it is clicked here.
        clickLostPress(target, local, button);
    });
}

void QtEventMonitors::clickLostPress(QPointer<QWindow> window, QPointF local, int rawButton) {
    const Qt::MouseButton button = rawButton == 3 ? Qt::RightButton : rawButton == 2 ? Qt::MiddleButton : Qt::LeftButton;
    const QPointF global = window->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    if (!window) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

void QtEventMonitors::notePointer(QWindow* window, QEvent* event) {
    // Where the pointer is in our windows, by the crossing and motion events they got: under
    // sway these follow the pointer even where the X server's own position lags behind.
    // A hidden window has no pointer in it, whether or not it was told the pointer left.
    if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
        if (pointerWindow_ == window) pointerWindow_.clear();
        return;
    }
    // An Enter that carries no position (sent by hand, not by the window system) says nothing.
    const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event);
    if (!pointer) return;
    pointerWindow_ = window;
    pointerLocal_ = pointer->position();
    pointerSeen_.start();
}

void QtEventMonitors::dropHeld() {
    held_->stop();
    swayFocusQuery_->cancel();
    pressQuery_->cancel();  // the press did arrive: nothing is lost
    heldEvent_ = {};
}

bool QtEventMonitors::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched->isWindowType() &&
        (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::Leave || type == QEvent::Hide)) {
        notePointer(static_cast<QWindow*>(watched), event);
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress) return false;
    // An event no widget accepts is sent again (as a copy) to each parent on its way
    // up, and passes this filter every time: report it once, at the first widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    const auto* input = static_cast<QInputEvent*>(event);
    Seen seen{type, input->timestamp(), {}, 0};
    if (type == QEvent::MouseButtonPress) seen.position = static_cast<const QMouseEvent*>(event)->globalPosition();
    else seen.key = static_cast<const QKeyEvent*>(event)->key();
    if (seen == lastSeen_ && lastWidget_ && widget->isAncestorOf(lastWidget_)) return false;
    lastSeen_ = seen;
    lastWidget_ = widget;
    MonitoredEvent report = MonitoredEvent::in(widget);
    if (type == QEvent::MouseButtonPress) {
        // The user came to one of our windows: what seemed a click elsewhere a moment ago was this one.
        dropHeld();
        const auto* mouse = static_cast<QMouseEvent*>(event);
        report.globalPosition = mouse->globalPosition();
        report.button = mouse->button();
        report.modifiers = mouse->modifiers();
        return deliverMouseDown(report);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    report.key = key->key();
    report.modifiers = key->modifiers();
    report.autoRepeat = key->isAutoRepeat();
    return deliverKeyDown(report);
}

}  // namespace quillon
