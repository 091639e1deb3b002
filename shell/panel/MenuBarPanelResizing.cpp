// Plain size changes of a panel: contentSize writes coalesced into one repositioning
// per pass of the event loop, live resizes on the frame animator, and sizes that
// waited for an animated transition to end.
#include <QTimer>
#include <utility>

#include "shell/panel/MenuBarPanel.h"

namespace quillon {

void MenuBarPanel::setContentSize(QSizeF size) {
    const QSizeF old = contentSize_;
    contentSize_ = size;
    if (old == size) return;
    if (!isVisible() || frameFrozenUntilClose_) return;
    if (committingAnimationSize_) return;
    if (sizeAnimationID_.isNull() || options_.animatesMeasuredContent) {
        scheduleResize();
        return;
    }
    pendingContentSize_ = size;  // applied when the transition ends
}

void MenuBarPanel::writeContentSize(QSizeF size) {
    committingAnimationSize_ = true;
    setContentSize(size);
    committingAnimationSize_ = false;
}

void MenuBarPanel::scheduleResize() {
    if (resizeScheduled_) return;
    resizeScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        resizeScheduled_ = false;
        if (!isVisible() || frameFrozenUntilClose_) return;
        if (options_.animatesMeasuredContent) {
            resizeForContentChange(contentSize_, contentMotionReduced_);
        } else if (sizeAnimationID_.isNull()) {
            position();
            layoutNow();
        }
    });
}

void MenuBarPanel::resizeForContentChange(QSizeF size, bool reduceMotion) {
    contentMotionReduced_ = reduceMotion;
    writeContentSize(size);
    if (!isVisible() || frameFrozenUntilClose_) return;
    const std::optional<QRectF> target = positionedFrame();
    if (!target) return;
    if (reduceMotion) {
        liveFrameAnimator_.stop();
        if (options_.animatesMeasuredContent) fitLiveContent();
        window_->setFrame(*target);
        return;
    }
    if (!liveFrameAnimator_.isRunning() && window_->frame() == *target) return;
    animateLiveFrame(*target, kLiveResizeDuration, {});
}

void MenuBarPanel::applyPendingContentSize() {
    if (!sizeAnimationID_.isNull() || !pendingContentSize_) return;
    const QSizeF size = *std::exchange(pendingContentSize_, std::nullopt);
    resizeForContentChange(size, contentMotionReduced_);
}

void MenuBarPanel::animateLiveFrame(const QRectF& target, double duration, std::function<void()> completion) {
    if (!liveFrameAnimator_.isRunning() && window_->frame() == target) {
        if (completion) completion();
        return;
    }
    // The live content takes its final size at once, anchored at the top-left; the
    // moving window reveals or clips its lower part.
    if (options_.animatesMeasuredContent) setLiveContentFrame(MenuBarPanelWindow::widgetRect(QRectF(0, 0, target.width(), target.height())));
    QPointer<MenuBarPanel> self(this);
    liveFrameAnimator_.animate(window_, target, duration, [self, completion = std::move(completion)] {
        if (self && self->options_.animatesMeasuredContent) self->fitLiveContent();
        if (completion) completion();
    });
}

}  // namespace quillon
