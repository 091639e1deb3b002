/*
 * Drives a window along a PanelFrameMotion: animate() sets up the motion and a clock listener,
 * tick() applies one frame per callback, and stop() undoes the setup. The token marks the running
 * state, so it must be zeroed whenever the listener goes.
 */
#include "shell/panel/PanelFrameAnimator.h"

#include <utility>

namespace quillon {

PanelFrameAnimator::PanelFrameAnimator(FrameClock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

PanelFrameAnimator::~PanelFrameAnimator() {
    clock_.removeListener(token_);
}

void PanelFrameAnimator::animate(MenuBarPanelWindow* window, const QRectF& frame, double duration,
                                 std::function<void()> completion) {
    if (!window) return;
    if (isRunning() && window_ == window && motion_.destination == frame) return;

    const double now = clock_.now();
    const bool continuing = isRunning() && window_ == window;
    // Read before motion_ is overwritten below, since the speed comes from the old curve.
    const double carried = continuing ? motion_.carriedVelocity(now) : 0.0;

    if (window->frame() == frame || !(duration > 0) || !window->hasScreen()) {
        stop();
        window->setFrame(frame);
        if (completion) completion();
        return;
    }
    if (!continuing) stop();

    window_ = window;
    motion_ = PanelFrameMotion::begin(window->frame(), frame, duration, now, carried);
    window->reserve(window->frame().united(frame));
    // Must follow the stop() above, which would clear it.
    completion_ = std::move(completion);  // a re-targeted animation reports only to its latest caller
    // The listener from the first call stays registered and simply reads the new motion_ on its
    // next tick.
    if (continuing) return;
    token_ = clock_.addListener(window->refreshRate(), [this](double timestamp) { tick(timestamp); });
}

void PanelFrameAnimator::stop() {
    if (window_) window_->release();
    clock_.removeListener(token_);
    token_ = 0;
    completion_ = nullptr;
    window_.clear();
}

void PanelFrameAnimator::tick(double targetTimestamp) {
    if (!window_) {
        stop();  // the window went away: end silently
        return;
    }
    const double p = motion_.progressAt(targetTimestamp);
    const QRectF frame = motion_.frameAt(targetTimestamp, window_->backingScale());
    if (window_->frame() != frame) window_->setFrame(frame);
    if (p >= 1) {
        // Taken out first because stop() drops the stored completion, and called last so that it
        // can start another animation from an idle state.
        std::function<void()> completion = std::exchange(completion_, nullptr);
        stop();
        if (completion) completion();
    }
}

}  // namespace quillon
