#pragma once
// Under sway, an invisible cover over the bars (waybar, swaybar: surfaces of the
// compositor's own world, whose clicks no X client ever sees) while the app waits for a
// click outside its panels. One wlr layer-shell surface per output, on the overlay layer,
// anchored to the output's edges over every exclusive zone, fully transparent, taking no
// keyboard, and taking the pointer only in the bars' zones (SwayBarZones, from sway's
// GET_OUTPUTS and GET_WORKSPACES, never over a window of ours). A press there is reported
// and goes no further, as with sway's own pop-ups: the bar under it never sees it.
//
// Fails closed: without a Wayland display, a layer shell or an answer from sway there is
// no cover and nothing changes. Nothing waits on the compositor or on sway; a compositor
// that goes away only ends the cover. While active, the zones are asked again every
// second, so a bar that comes or goes is followed.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/menubar/SwayBarZones.h"

class QTimer;
struct wl_buffer;
struct wl_output;
struct wl_proxy;
struct wl_surface;

namespace quillon {

class SwayQuery;
class WaylandConnection;

class WaylandBarShield final : public QObject {
    Q_OBJECT

public:
    // Where the press was, in Qt's global coordinates, and with which button.
    using Pressed = std::function<void(QPointF globalPosition, Qt::MouseButton button)>;

    static constexpr int kRefreshMilliseconds = 1000;
    static constexpr int kSwayAnswerMilliseconds = 1000;

    explicit WaylandBarShield(Pressed pressed, QObject* parent = nullptr);
    ~WaylandBarShield() override;

    // Covers the bars while active; uncovers them at once when not.
    void setActive(bool active);
    bool isActive() const { return active_; }

private:
    struct Cover;
    void ask();
    void answered();
    void apply();
    void configure(Cover& cover, uint32_t serial, QSize size);
    void setInputRegion(Cover& cover);
    void pressed(wl_surface* surface, QPointF local, Qt::MouseButton button);
    void uncover();
    wl_output* outputFor(const OutputBarZones& zones) const;

    Pressed pressed_;
    bool active_ = false;
    std::unique_ptr<WaylandConnection> connection_;
    SwayQuery* outputsQuery_ = nullptr;
    SwayQuery* workspacesQuery_ = nullptr;
    std::optional<QByteArray> outputs_;
    std::optional<QByteArray> workspaces_;
    QList<OutputBarZones> zones_;
    std::vector<std::unique_ptr<Cover>> covers_;
    QTimer* refresh_ = nullptr;
};

}  // namespace quillon
