#pragma once
// Moves and resizes one panel window once per displayed frame (the frame clock), for
// "live" resizes in which the real window geometry is animated. It keeps the top
// edge still when source and destination share it, lands every frame on device
// pixels, ends exactly on the destination, and takes over a new destination that
// arrives mid-way at the speed the height already had (PanelFrameMotion).
//
// Idle: no clock listener, no completion, no window. Running: a clock listener and
// usually a completion. A completion is called once, when the window arrives; stop()
// and every re-targeting drop the stored one without calling it.
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>

#include "platform/motion/FrameClock.h"
#include "shell/panel/MenuBarPanelWindow.h"
#include "shell/panel/PanelFrameMotion.h"

namespace quillon {

class PanelFrameAnimator final : public QObject {
    Q_OBJECT

public:
    explicit PanelFrameAnimator(FrameClock& clock, QObject* parent = nullptr);
    ~PanelFrameAnimator() override;

    // Animates `window` from its current frame to `frame` over `duration` seconds.
    // - the same destination already running for this window: nothing changes, and
    //   this completion is never called;
    // - the window already there, a duration of 0 or less, or no screen: any running
    //   animation is stopped (its completion dropped), the frame is set and
    //   `completion` is called before this returns;
    // - the same window running: re-targeted from where it stands now.
    void animate(MenuBarPanelWindow* window, const QRectF& frame, double duration, std::function<void()> completion);
    // Ends any animation where it stands; the completion is dropped. Safe when idle.
    void stop();

    bool isRunning() const { return token_ != 0; }
    const PanelFrameMotion& motion() const { return motion_; }

private:
    void tick(double targetTimestamp);

    FrameClock& clock_;
    FrameClock::Token token_ = 0;
    QPointer<MenuBarPanelWindow> window_;
    PanelFrameMotion motion_;
    std::function<void()> completion_;
};

}  // namespace quillon
