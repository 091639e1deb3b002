/*
 * Runs the connection as a chain of callbacks driven by two socket notifiers. open() connects and
 * asks for the registry, global() binds what is announced, and sync rounds repeat until one binds
 * nothing new or the limit is reached, when synced() decides whether ready goes out. From then on
 * readEvents() dispatches the listeners, which keep outputs_ and seats_ current and pass presses
 * to the callback. The listeners get the connection as their data pointer and find their output or
 * seat by its proxy. A socket error goes through fail(), which leaves the teardown in close() to a
 * later turn of the event loop.
 */
#include "platform/menubar/WaylandConnection.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <utility>
#include <wayland-client.h>

#include "platform/menubar/WaylandLayerShell.h"

namespace quillon {

namespace {

// Linux's button codes (linux/input-event-codes.h), as a pointer's button event names them.
constexpr uint32_t kButtonLeft = 0x110;
constexpr uint32_t kButtonRight = 0x111;
constexpr uint32_t kButtonMiddle = 0x112;
// Rounds of the globals: the first names them, the second brings what the bound ones say
// of themselves (an output's name); more only while something new keeps coming.
constexpr int kMostSyncs = 4;

// A button other than the three named ones still counts as a press: 0x113, say, comes out as
// ExtraButton1 instead of being dropped.
Qt::MouseButton qtButton(uint32_t button) {
    switch (button) {
    case kButtonLeft: return Qt::LeftButton;
    case kButtonRight: return Qt::RightButton;
    case kButtonMiddle: return Qt::MiddleButton;
    default: return Qt::ExtraButton1;
    }
}

}  // namespace

WaylandConnection::WaylandConnection(Pressed pressed, QObject* parent) : QObject(parent), pressed_(std::move(pressed)) {}

WaylandConnection::~WaylandConnection() {
    close();
}

// A second call while connected changes nothing and returns true. True means only that the
// connection was made: the globals come later, and even a failed first flush is told by lost,
// since fail() queues its close() and display_ is still set at the end.
bool WaylandConnection::open() {
    if (display_) return true;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return false;
    display_ = wl_display_connect(nullptr);
    if (!display_) return false;
    failing_ = false;
    ready_ = false;
    syncs_ = 0;
    readable_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
    connect(readable_, &QSocketNotifier::activated, this, &WaylandConnection::readEvents);
    writable_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Write, this);
    // An idle socket is nearly always writable, so this notifier would fire without pause; flush()
    // turns it on only while data is left over.
    writable_->setEnabled(false);
    connect(writable_, &QSocketNotifier::activated, this, &WaylandConnection::flush);

    // libwayland keeps a pointer to the listener, not a copy, so the table must outlive this call;
    // the other listeners are static for the same reason.
    static const wl_registry_listener registryListener = {&WaylandConnection::global, &WaylandConnection::globalRemove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &registryListener, this);
    sync();
    return display_ != nullptr;
}

// The compositor handles requests in order, so this callback comes after the events that earlier
// requests, such as the binds, gave rise to. bound_ is cleared first so that it speaks for this
// round alone.
void WaylandConnection::sync() {
    static const wl_callback_listener syncListener = {&WaylandConnection::synced};
    bound_ = false;
    ++syncs_;
    syncCallback_ = wl_display_sync(display_);
    wl_callback_add_listener(syncCallback_, &syncListener, this);
    flush();
}

// In a usual run round 1 delivers the globals and sets bound_, so syncs_ goes to 2; round 2 brings
// the outputs' names, binds nothing, and ready_ is judged. If every round bound something, the
// fourth would still end it, as 4 < kMostSyncs is false. Without a compositor, shm or layer shell,
// ready_ stays false and no signal goes out, though the connection remains open.
void WaylandConnection::synced(void* data, wl_callback* callback, uint32_t) {
    auto* self = static_cast<WaylandConnection*>(data);
    wl_callback_destroy(callback);
    self->syncCallback_ = nullptr;
    if (self->bound_ && self->syncs_ < kMostSyncs) {
        self->sync();
        return;
    }
    self->ready_ = self->compositor_ && self->shm_ && self->layerShell_;
    if (self->ready_) emit self->ready();
}

// The first compositor, shm and layer shell win: a further one fails its condition, falls to the
// last branch and is ignored. Outputs and seats are collected instead, each with its global's
// number, by which globalRemove() finds it again. Binding above the offered version is a protocol
// error, hence the min: an offer of 3 binds 3, an offer of 6 binds 4.
void WaylandConnection::global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                               uint32_t version) {
    auto* self = static_cast<WaylandConnection*>(data);
    const QByteArray kind(interface);
    if (kind == wl_compositor_interface.name && !self->compositor_) {
        self->compositor_ = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
    } else if (kind == wl_shm_interface.name && !self->shm_) {
        self->shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (kind == wayland::layerShellInterface.name && !self->layerShell_) {
        self->layerShell_ = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wayland::layerShellInterface, 1));
    } else if (kind == wl_output_interface.name) {
        static const wl_output_listener outputListener = {
            [](void* data, wl_output* output, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
               const char*, int32_t) {
                auto* self = static_cast<WaylandConnection*>(data);
                for (Output& known : self->outputs_) {
                    if (known.output == output) known.position = QPoint(x, y);
                }
            },
            [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
            [](void* data, wl_output*) {
                auto* self = static_cast<WaylandConnection*>(data);
                // This event ends a batch of output changes, so the position and name sent before
                // it are already stored. Until ready_ is set it stays quiet, as ready itself
                // announces the first outputs.
                if (self->ready_) emit self->outputsChanged();
            },
            [](void*, wl_output*, int32_t) {},
            [](void* data, wl_output* output, const char* name) {
                auto* self = static_cast<WaylandConnection*>(data);
                for (Output& known : self->outputs_) {
                    if (known.output == output) known.name = QString::fromUtf8(name);
                }
            },
            [](void*, wl_output*, const char*) {},
        };
        Output output;
        output.global = name;
        output.output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 4u)));
        self->outputs_.push_back(output);
        wl_output_add_listener(output.output, &outputListener, self);
    } else if (kind == wl_seat_interface.name) {
        static const wl_seat_listener seatListener = {&WaylandConnection::capabilities,
                                                      [](void*, wl_seat*, const char*) {}};
        auto* seat = new Seat;
        seat->global = name;
        seat->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 4u)));
        self->seats_.push_back(seat);
        wl_seat_add_listener(seat->seat, &seatListener, self);
    } else {
        return;
    }
    // Makes synced() ask for another round, in which the new object's first events arrive.
    self->bound_ = true;
}

void WaylandConnection::globalRemove(void* data, wl_registry*, uint32_t name) {
    auto* self = static_cast<WaylandConnection*>(data);
    for (auto it = self->outputs_.begin(); it != self->outputs_.end(); ++it) {
        if (it->global != name) continue;
        wl_output_destroy(it->output);
        // The entry goes before the signal, so a slot that reads outputs() sees only those that
        // remain. The return below is needed too, since erase() leaves the iterator invalid.
        self->outputs_.erase(it);
        if (self->ready_) emit self->outputsChanged();
        return;
    }
    for (auto it = self->seats_.begin(); it != self->seats_.end(); ++it) {
        if ((*it)->global != name) continue;
        self->dropSeat(**it);
        delete *it;
        self->seats_.erase(it);
        return;
    }
}

// The proxy must not be null: a seat without a pointer or touch holds null there and would match.
WaylandConnection::Seat* WaylandConnection::seatOf(void* proxy) {
    for (Seat* seat : seats_) {
        if (static_cast<void*>(seat->seat) == proxy || static_cast<void*>(seat->pointer) == proxy ||
            static_cast<void*>(seat->touch) == proxy) {
            return seat;
        }
    }
    return nullptr;
}

void WaylandConnection::capabilities(void* data, wl_seat* wlSeat, uint32_t capabilities) {
    static const wl_pointer_listener pointerListener = {
        [](void* data, wl_pointer* pointer, uint32_t, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
            if (Seat* seat = static_cast<WaylandConnection*>(data)->seatOf(pointer)) {
                seat->pointerSurface = surface;
                seat->pointerAt = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
            }
        },
        [](void* data, wl_pointer* pointer, uint32_t, wl_surface*) {
            // With no surface under the pointer, the button handler drops presses until the next
            // enter.
            if (Seat* seat = static_cast<WaylandConnection*>(data)->seatOf(pointer)) seat->pointerSurface = nullptr;
        },
        [](void* data, wl_pointer* pointer, uint32_t, wl_fixed_t x, wl_fixed_t y) {
            if (Seat* seat = static_cast<WaylandConnection*>(data)->seatOf(pointer)) {
                seat->pointerAt = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
            }
        },
        [](void* data, wl_pointer* pointer, uint32_t, uint32_t, uint32_t button, uint32_t state) {
            auto* self = static_cast<WaylandConnection*>(data);
            Seat* seat = self->seatOf(pointer);
            // Releases stop here, and an empty callback is checked for because calling one would
            // throw.
            if (!seat || !seat->pointerSurface || state != WL_POINTER_BUTTON_STATE_PRESSED || !self->pressed_) return;
            // A button event carries no position, so the one kept from the last enter or motion is
            // used.
            self->pressed_(seat->pointerSurface, seat->pointerAt, qtButton(button));
        },
        [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
        [](void*, wl_pointer*) {},
        [](void*, wl_pointer*, uint32_t) {},
        [](void*, wl_pointer*, uint32_t, uint32_t) {},
        [](void*, wl_pointer*, uint32_t, int32_t) {},
        [](void*, wl_pointer*, uint32_t, int32_t) {},
    };
    static const wl_touch_listener touchListener = {
        [](void* data, wl_touch*, uint32_t, uint32_t, wl_surface* surface, int32_t, wl_fixed_t x, wl_fixed_t y) {
            auto* self = static_cast<WaylandConnection*>(data);
            // A touch brings its own surface and position, so no seat state is needed. The surface
            // can be null when this client destroyed it while the event was on its way.
            if (surface && self->pressed_) {
                self->pressed_(surface, QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y)), Qt::LeftButton);
            }
        },
        [](void*, wl_touch*, uint32_t, uint32_t, int32_t) {},
        [](void*, wl_touch*, uint32_t, int32_t, wl_fixed_t, wl_fixed_t) {},
        [](void*, wl_touch*) {},
        [](void*, wl_touch*) {},
        [](void*, wl_touch*, int32_t, wl_fixed_t, wl_fixed_t) {},
        [](void*, wl_touch*, int32_t, wl_fixed_t) {},
    };
    auto* self = static_cast<WaylandConnection*>(data);
    Seat* seat = self->seatOf(wlSeat);
    if (!seat) return;
    // The event gives the seat's full set of capabilities, not a change, so each bit is compared
    // with what the seat already holds: a repeat creates nothing twice, and a cleared bit drops
    // the device.
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    const bool touch = capabilities & WL_SEAT_CAPABILITY_TOUCH;
    if (pointer && !seat->pointer) {
        seat->pointer = wl_seat_get_pointer(seat->seat);
        wl_pointer_add_listener(seat->pointer, &pointerListener, self);
    } else if (!pointer && seat->pointer) {
        wl_pointer_destroy(std::exchange(seat->pointer, nullptr));
        // No leave event can come through the destroyed pointer, so the surface is forgotten here.
        seat->pointerSurface = nullptr;
    }
    if (touch && !seat->touch) {
        seat->touch = wl_seat_get_touch(seat->seat);
        wl_touch_add_listener(seat->touch, &touchListener, self);
    } else if (!touch && seat->touch) {
        wl_touch_destroy(std::exchange(seat->touch, nullptr));
    }
}

// Destroys only the proxies, the devices before the seat they came from. The Seat itself and its
// place in seats_ are left to the caller.
void WaylandConnection::dropSeat(Seat& seat) {
    if (seat.pointer) wl_pointer_destroy(std::exchange(seat.pointer, nullptr));
    if (seat.touch) wl_touch_destroy(std::exchange(seat.touch, nullptr));
    if (seat.seat) wl_seat_destroy(std::exchange(seat.seat, nullptr));
}

void WaylandConnection::readEvents() {
    if (!display_ || failing_) return;
    // A nonzero result from prepare_read means events are already queued; the read is then skipped
    // and they are dispatched first. The notifier fires again for whatever is still in the socket.
    if (wl_display_prepare_read(display_) == 0 && wl_display_read_events(display_) < 0) {
        fail();
        return;
    }
    if (wl_display_dispatch_pending(display_) < 0) {
        fail();
        return;
    }
    // Handlers may have queued requests, such as binds, which would otherwise wait in the buffer.
    flush();
}

void WaylandConnection::flush() {
    if (!display_ || failing_) return;
    if (wl_display_flush(display_) < 0) {
        if (errno == EAGAIN) {
            writable_->setEnabled(true);  // the rest goes when the socket takes it
            return;
        }
        fail();
        return;
    }
    writable_->setEnabled(false);
}

// Once failing_ is set, readEvents() and flush() do nothing, and further errors are not reported
// again. The notifiers are switched off because a broken socket would keep waking them.
void WaylandConnection::fail() {
    if (failing_) return;
    failing_ = true;
    readable_->setEnabled(false);
    writable_->setEnabled(false);
    // Not from inside libwayland's dispatch: the owner lets go of its objects first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // ready_ falls before lost so that slots see isReady() false, while display_ stays
            // connected until they return and can still destroy their proxies.
            ready_ = false;
            emit lost();
            close();
        },
        Qt::QueuedConnection);
}

// Does nothing when not connected, so the destructor can call it at any time. The notifiers go
// before the descriptor they watch, and the proxies before the display they belong to. Pointers
// are reset to null because open() and global() take a null one as not yet made, which lets the
// connection be opened again.
void WaylandConnection::close() {
    if (!display_) return;
    ready_ = false;
    delete std::exchange(readable_, nullptr);
    delete std::exchange(writable_, nullptr);
    for (Seat* seat : seats_) {
        dropSeat(*seat);
        delete seat;
    }
    seats_.clear();
    for (Output& output : outputs_) wl_output_destroy(output.output);
    outputs_.clear();
    // Still set only when a sync round was under way.
    if (syncCallback_) wl_callback_destroy(std::exchange(syncCallback_, nullptr));
    if (layerShell_) wl_proxy_destroy(std::exchange(layerShell_, nullptr));
    if (shm_) wl_shm_destroy(std::exchange(shm_, nullptr));
    if (compositor_) wl_compositor_destroy(std::exchange(compositor_, nullptr));
    if (registry_) wl_registry_destroy(std::exchange(registry_, nullptr));
    wl_display_disconnect(std::exchange(display_, nullptr));
}

}  // namespace quillon
