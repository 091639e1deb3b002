/*
 * Interpolates a window's frame along an easing curve, one clock tick at a time. start() first
 * ends the running tween, then stores the endpoints and registers a listener; arrival,
 * interruption and a vanished window all meet in end(), which cleans up and queues the completion.
 */
#include "shell/panel/PanelFrameTween.h"

#include <algorithm>
#include <utility>

#include "shell/panel/PanelPixels.h"

namespace quillon {

PanelFrameTween::PanelFrameTween(FrameClock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

PanelFrameTween::~PanelFrameTween() {
    clock_.removeListener(token_);
}

void PanelFrameTween::start(MenuBarPanelWindow* window, const QRectF& frame, double duration, const QEasingCurve& curve,
                            std::function<void()> completion) {
    // Comes before completion_ is assigned, so the old completion is queued rather than
    // overwritten; it runs later, when the new tween may already be under way.
    stop();
    if (!window) return;
    completion_ = std::move(completion);
    if (!(duration > 0) || window->frame() == frame) {
        window->setFrame(frame);
        // No listener was added and window_ is still null, so this only queues the completion.
        end();
        return;
    }
    window_ = window;
    from_ = window->frame();
    to_ = frame;
    start_ = clock_.now();
    duration_ = duration;
    curve_ = curve;
    window->reserve(from_.united(to_));
    token_ = clock_.addListener(window->refreshRate(), [this](double timestamp) { tick(timestamp); });
}

void PanelFrameTween::jumpTo(MenuBarPanelWindow* window, const QRectF& frame) {
    stop();
    if (window) window->setFrame(frame);
}

void PanelFrameTween::stop() {
    if (!isRunning()) return;
    end();
}

void PanelFrameTween::tick(double targetTimestamp) {
    if (!window_) return end();
    // start() lets only positive durations through, so the division is defined; the clamp covers a
    // first timestamp earlier than start_.
    const double p = std::clamp((targetTimestamp - start_) / duration_, 0.0, 1.0);
    QRectF frame = to_;
    if (p < 1) {
        const double e = curve_.valueForProgress(p);
        const double scale = window_->backingScale();
        auto along = [&](double a, double b) { return roundToDevicePixel(a + (b - a) * e, scale); };
        frame = QRectF(along(from_.left(), to_.left()), along(from_.top(), to_.top()),
                       along(from_.width(), to_.width()), along(from_.height(), to_.height()));
    }
    if (window_->frame() != frame) window_->setFrame(frame);
    if (p >= 1) end();
}

void PanelFrameTween::end() {
    if (window_) window_->release();
    clock_.removeListener(token_);
    token_ = 0;
    window_.clear();
    // Emptying the member first means a completion is queued once at most. The queued call is
    // bound to this object and is discarded if the tween is destroyed before it runs.
    if (auto completion = std::exchange(completion_, nullptr))
        QMetaObject::invokeMethod(this, std::move(completion), Qt::QueuedConnection);
}

}  // namespace quillon
