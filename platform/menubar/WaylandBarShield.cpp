/*
 * Lays a transparent layer surface over each output that has bar zones and reports presses on it.
 * setActive() opens the connection and starts a timer that has sway asked for its outputs and
 * workspaces; apply() turns the last two answers into covers, adding, updating or erasing them.
 * The compositor answers a new surface with a configure, and its buffer is made there. covers_
 * owns the surfaces, which belong to the connection and so must be destroyed before it.
 */
#include "platform/menubar/WaylandBarShield.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/menubar/SwayIpc.h"
#include "platform/menubar/SwayQuery.h"
#include "platform/menubar/WaylandConnection.h"
#include "platform/menubar/WaylandLayerShell.h"

namespace quillon {

namespace {

// No output is this large; a configure that says so is not followed.
constexpr int kLargestSide = 16384;

// Our shown windows in the layout's pixels (XWayland's root window is the layout).
QList<QRect> shownWindowsOfOurs() {
    QList<QRect> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible()) continue;
        const qreal ratio = window->devicePixelRatio();
        const QRect frame = window->frameGeometry();
        // The frame is scaled, then rounded outward: at ratio 1.5 a frame at x 101 and 100 wide
        // becomes x 151 to 302, so no edge pixel of ours is left out.
        windows.append(QRectF(QPointF(frame.topLeft()) * ratio, QSizeF(frame.size()) * ratio).toAlignedRect());
    }
    return windows;
}

}  // namespace

// One output's surface with its role, buffer and input zones. Its address is handed to libwayland
// as listener data, so it must not move: covers_ holds it through a unique_ptr.
struct WaylandBarShield::Cover {
    WaylandBarShield* shield = nullptr;
    QString output;
    QRect rect;
    QList<QRect> zones;
    wl_surface* surface = nullptr;
    wl_proxy* layerSurface = nullptr;
    wl_buffer* buffer = nullptr;
    QSize bufferSize;
    bool closed = false;  // by the compositor

    // The layer surface goes before the wl_surface whose role it is; the protocol wants that
    // order.
    ~Cover() {
        if (layerSurface) wayland::destroy(layerSurface);
        if (surface) wl_surface_destroy(surface);
        if (buffer) wl_buffer_destroy(buffer);
    }
};

WaylandBarShield::WaylandBarShield(Pressed pressed, QObject* parent)
    : QObject(parent),
      pressed_(std::move(pressed)),
      outputsQuery_(new SwayQuery(kSwayAnswerMilliseconds, this)),
      workspacesQuery_(new SwayQuery(kSwayAnswerMilliseconds, this)),
      refresh_(new QTimer(this)) {
    refresh_->setInterval(kRefreshMilliseconds);
    connect(refresh_, &QTimer::timeout, this, &WaylandBarShield::ask);
}

WaylandBarShield::~WaylandBarShield() {
    covers_.clear();
    connection_.reset();
}

void WaylandBarShield::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active) {
        refresh_->stop();
        outputsQuery_->cancel();
        workspacesQuery_->cancel();
        uncover();
        return;
    }
    if (!connection_) {
        QPointer<WaylandBarShield> self(this);
        connection_ = std::make_unique<WaylandConnection>([self](wl_surface* surface, QPointF local, Qt::MouseButton button) {
            if (self) self->pressed(surface, local, button);
        });
        connect(connection_.get(), &WaylandConnection::ready, this, &WaylandBarShield::apply);
        connect(connection_.get(), &WaylandConnection::outputsChanged, this, &WaylandBarShield::apply);
        connect(connection_.get(), &WaylandConnection::lost, this, &WaylandBarShield::uncover);
    }
    if (!connection_->open()) return;  // no Wayland display: no cover
    apply();  // at once where sway's last answers are known, then as sway answers now
    ask();
    refresh_->start();
}

void WaylandBarShield::ask() {
    // A new round waits until both queries are done; ask() on a busy one would drop its question.
    if (outputsQuery_->isAsking() || workspacesQuery_->isAsking()) return;
    // Each answer that does not come leaves the last one in place.
    outputsQuery_->ask(swayipc::kGetOutputs, {}, [this](std::optional<swayipc::Message> answer) {
        if (answer) outputs_ = answer->payload;
        answered();
    });
    workspacesQuery_->ask(swayipc::kGetWorkspaces, {}, [this](std::optional<swayipc::Message> answer) {
        if (answer) workspaces_ = answer->payload;
        answered();
    });
}

void WaylandBarShield::answered() {
    // SwayQuery clears its socket before it calls back, so the query that has just answered no
    // longer counts as asking; while the other is out, applying waits for it.
    if (outputsQuery_->isAsking() || workspacesQuery_->isAsking()) return;
    apply();
}

wl_output* WaylandBarShield::outputFor(const OutputBarZones& zones) const {
    for (const WaylandConnection::Output& output : connection_->outputs()) {
        if (output.name == zones.output) return output.output;
    }
    // A compositor that names no output: the one at the same place.
    for (const WaylandConnection::Output& output : connection_->outputs()) {
        if (output.name.isEmpty() && output.position == zones.rect.topLeft()) return output.output;
    }
    return nullptr;
}

void WaylandBarShield::apply() {
    if (!active_ || !connection_ || !connection_->isReady() || !outputs_ || !workspaces_) return;
    const QList<OutputBarZones> wanted = barZones(swayOutputAreas(*outputs_, *workspaces_), shownWindowsOfOurs());
    // Covers of outputs that have no bar (or are gone), or moved, go.
    for (auto it = covers_.begin(); it != covers_.end();) {
        // Only name and rectangle count here: a cover whose zones alone changed is kept and
        // updated below.
        const auto same = std::find_if(wanted.begin(), wanted.end(), [&](const OutputBarZones& zones) {
            return zones.output == (*it)->output && zones.rect == (*it)->rect;
        });
        if (same == wanted.end()) {
            it = covers_.erase(it);
        } else {
            ++it;
        }
    }
    for (const OutputBarZones& zones : wanted) {
        const auto found = std::find_if(covers_.begin(), covers_.end(),
                                        [&](const auto& cover) { return cover->output == zones.output; });
        if (found != covers_.end()) {
            Cover& cover = **found;
            if (cover.zones == zones.zones) continue;
            cover.zones = zones.zones;
            setInputRegion(cover);
            // The input region is pending state and takes effect with this commit; the buffer
            // stays as it is.
            wl_surface_commit(cover.surface);
            continue;
        }
        wl_output* output = outputFor(zones);
        if (!output) continue;
        static const wayland::LayerSurfaceListener listener = {
            [](void* data, wl_proxy*, uint32_t serial, uint32_t width, uint32_t height) {
                auto* cover = static_cast<Cover*>(data);
                cover->shield->configure(*cover, serial, QSize(int(width), int(height)));
            },
            [](void* data, wl_proxy*) {
                // The compositor took the output away: the cover goes, outside libwayland's dispatch.
                auto* cover = static_cast<Cover*>(data);
                cover->closed = true;
                WaylandBarShield* shield = cover->shield;
                // The queued call looks for the flag rather than holding the cover, which may have
                // been erased by then; with the shield as context it is dropped if the shield is
                // gone.
                QMetaObject::invokeMethod(
                    shield, [shield] { std::erase_if(shield->covers_, [](const auto& held) { return held->closed; }); },
                    Qt::QueuedConnection);
            },
        };
        auto cover = std::make_unique<Cover>();
        cover->shield = this;
        cover->output = zones.output;
        cover->rect = zones.rect;
        cover->zones = zones.zones;
        cover->surface = wl_compositor_create_surface(connection_->compositor());
        cover->layerSurface = wayland::getLayerSurface(connection_->layerShell(), cover->surface, output,
                                                       wayland::Layer::overlay, "quillon-bar-shield");
        wayland::addListener(cover->layerSurface, &listener, cover.get());
        wayland::setAnchor(cover->layerSurface,
                           wayland::anchorTop | wayland::anchorBottom | wayland::anchorLeft | wayland::anchorRight);
        wayland::setExclusiveZone(cover->layerSurface, -1);  // over the bars, not beside them
        wayland::setKeyboardInteractivity(cover->layerSurface, wayland::kKeyboardInteractivityNone);
        wayland::setSize(cover->layerSurface, 0, 0);  // the whole output
        setInputRegion(*cover);
        // No buffer yet: a layer surface must be committed bare and configured before one may be
        // attached.
        wl_surface_commit(cover->surface);  // the compositor answers with a configure
        covers_.push_back(std::move(cover));
    }
    connection_->flush();
}

// Outside the region the pointer passes through to what lies below. With no zones the region is
// empty and takes nothing, whereas a null region would take the whole surface. The compositor
// copies the region, so it can be destroyed at once.
void WaylandBarShield::setInputRegion(Cover& cover) {
    wl_region* region = wl_compositor_create_region(connection_->compositor());
    for (const QRect& zone : cover.zones) wl_region_add(region, zone.x(), zone.y(), zone.width(), zone.height());
    wl_surface_set_input_region(cover.surface, region);
    wl_region_destroy(region);
}

void WaylandBarShield::configure(Cover& cover, uint32_t serial, QSize size) {
    wayland::ackConfigure(cover.layerSurface, serial);
    // A zero side means the choice is ours; the output's rectangle in sway's layout is used.
    if (size.width() <= 0) size.setWidth(cover.rect.width());
    if (size.height() <= 0) size.setHeight(cover.rect.height());
    if (size != cover.bufferSize && size.width() <= kLargestSide && size.height() <= kLargestSide) {
        // A fully transparent picture: a new shared-memory file reads as zeros.
        const int stride = size.width() * 4;
        // At 1920 by 1080 the stride is 7680 and the file 8294400 bytes; the largest size allowed
        // gives 1073741824, which still fits an int.
        const int bytes = stride * size.height();
        const int file = memfd_create("quillon-bar-shield", MFD_CLOEXEC);
        if (file >= 0 && ftruncate(file, bytes) == 0) {
            wl_shm_pool* pool = wl_shm_create_pool(connection_->shm(), file, bytes);
            if (cover.buffer) wl_buffer_destroy(cover.buffer);
            cover.buffer = wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride, WL_SHM_FORMAT_ARGB8888);
            // The buffer keeps the pool's memory alive, and libwayland duplicates the descriptor
            // it sends, so both pool and file can go now.
            wl_shm_pool_destroy(pool);
            // Recorded only on success, so after a failure the next configure tries again.
            cover.bufferSize = size;
            wl_surface_attach(cover.surface, cover.buffer, 0, 0);
            wl_surface_damage(cover.surface, 0, 0, size.width(), size.height());
        }
        if (file >= 0) ::close(file);
    }
    // Committed even when the buffer is unchanged, since the acknowledged configure applies with
    // the next commit.
    wl_surface_commit(cover.surface);
}

void WaylandBarShield::pressed(wl_surface* surface, QPointF local, Qt::MouseButton button) {
    if (!active_) return;
    const auto found = std::find_if(covers_.begin(), covers_.end(),
                                    [surface](const auto& cover) { return cover->surface == surface; });
    if (found == covers_.end()) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Layout pixels back to Qt's units: a cover at (1920, 0) pressed at (100, 10) with ratio 2
    // gives (1010, 5).
    const QPointF global = (QPointF((*found)->rect.topLeft()) + local) / ratio;
    // Told from the event loop, not from inside libwayland's dispatch: what the press closes
    // may take the cover down.
    QMetaObject::invokeMethod(
        this,
        [this, global, button] {
            // Checked again, as setActive(false) may have run since the press was queued.
            if (active_ && pressed_) pressed_(global, button);
        },
        Qt::QueuedConnection);
}

void WaylandBarShield::uncover() {
    covers_.clear();
    // Sends the destroy requests now, so the bars take clicks again without waiting for other
    // traffic.
    if (connection_) connection_->flush();
}

}  // namespace quillon
