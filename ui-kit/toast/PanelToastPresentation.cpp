/*
 * Moves one toast at a time through entering, resting and leaving. Each animation step writes
 * offset_ and the toast's opacity, and position turns offset_ and the viewport's size into
 * geometry, so a resize during a slide keeps the current displacement. exiting_ separates a
 * leaving toast from a resting one, and entrancePending_ marks an entrance that waits for the
 * viewport's show event, caught by the event filter.
 */
#include "ui-kit/toast/PanelToastPresentation.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastMotion.h"
#include "ui-kit/toast/PanelToastView.h"

namespace quillon {

PanelToastPresentation::PanelToastPresentation(ReduceMotion reduceMotion, const Clock& clock, TimerSource& timers,
                                               QObject* parent)
    : QObject(parent), reduceMotion_(std::move(reduceMotion)), animation_(clock, timers) {}

PanelToastPresentation::ReduceMotion PanelToastPresentation::following(const ReducedMotion& motion) {
    // Captures a reference, not a copy, so each call reads the setting as it is then.
    return [&motion] { return motion.isReduced(); };
}

QRect PanelToastPresentation::restingFrame(QSize viewportSize, double offset) {
    const double y = viewportSize.height() - inset - toastHeight + offset;
    // In a 400 by 300 viewport with offset 8, y is 300 - 16 - 40 + 8 = 252 and the width 400 - 32
    // = 368. A viewport narrower than 32 gives width 0.
    return QRect(int(inset), int(std::lround(y)), std::max(0, viewportSize.width() - int(2 * inset)), int(toastHeight));
}

void PanelToastPresentation::present(PanelToastView* toast, QWidget* viewport) {
    if (!toast || !viewport) return;
    // A toast that is already leaving does not take this branch: it goes through the full entrance
    // below, which enables its buttons again.
    if (toast == presented_ && !exiting_) {
        // Worked out before watch, which overwrites viewport_.
        const bool sameBounds = viewport == viewport_ && viewportBounds_ == viewport->rect();
        watch(viewport);
        if (toast->parentWidget() != viewport) {
            toast->setParent(viewport);
            // setParent hides a widget, so it has to be shown again.
            toast->show();
        }
        if (!sameBounds) position();
        return;
    }

    // Stopped first, so that no step of the previous slide runs on against the new toast's
    // offset_.
    animation_.stop();
    if (presented_ && presented_ != toast) remove(presented_);

    watch(viewport);
    presented_ = toast;
    exiting_ = false;
    toast->setRetiring(false);
    toast->actionButton()->setEnabled(true);
    toast->dismissButton()->setEnabled(true);
    if (toast->parentWidget() != viewport) toast->setParent(viewport);
    toast->show();
    toast->raise();

    if (viewport->isVisible()) {
        slideIn();
        return;
    }
    // A closed panel's toast is seen by nobody: it waits at its start, without frames, and
    // slides in when the panel shows.
    entrancePending_ = true;
    offset_ = PanelToastMotion::transition(reduceMotion_ && reduceMotion_()).insertion.offset;
    toast->setOpacity(0);
    position();
}

void PanelToastPresentation::slideIn() {
    entrancePending_ = false;
    if (!presented_ || exiting_) return;
    // Asked again here because the setting may have changed while the entrance waited. An empty
    // reduceMotion_ counts as full motion.
    const ToastMotionPhase phase = PanelToastMotion::transition(reduceMotion_ && reduceMotion_()).insertion;
    const double start = phase.offset;
    offset_ = start;
    presented_->setOpacity(0);
    position();

    QPointer<PanelToastView> shown(presented_);
    animation_.start(phase.duration, phase.curve, [this, shown, start](double v) {
        if (!shown) return;
        // With a start of 8, v = 0.25 gives offset 6 and opacity 0.25.
        offset_ = (1 - v) * start;
        shown->setOpacity(v);
        position();
    });
}

void PanelToastPresentation::dismiss() {
    if (!presented_ || exiting_) return;
    animation_.stop();
    // Set before the buttons are disabled, since that can take the keyboard focus away and run
    // callbacks; a dismiss called from one then returns at once.
    exiting_ = true;
    PanelToastView* toast = presented_;
    toast->setRetiring(true);
    toast->actionButton()->setEnabled(false);
    toast->dismissButton()->setEnabled(false);
    toast->reportFocus(false);

    // Nobody sees it leave: it goes at once.
    if (!viewport_ || !viewport_->isVisible()) {
        entrancePending_ = false;
        remove(toast);
        presented_ = nullptr;
        exiting_ = false;
        return;
    }

    // Leaving starts from the current state, so interrupting an entrance causes no jump. From
    // offset 4 and opacity 0.5 towards 8, v = 0.5 gives offset 6 and opacity 0.25.
    const double startOffset = offset_;
    const double startAlpha = toast->opacity();
    const ToastMotionPhase phase = PanelToastMotion::transition(reduceMotion_ && reduceMotion_()).removal;
    const double endOffset = phase.offset;

    QPointer<PanelToastView> leaving(toast);
    animation_.start(phase.duration, phase.curve, [this, leaving, startOffset, startAlpha, endOffset](double v) {
        if (!leaving) return;
        offset_ = startOffset + (endOffset - startOffset) * v;
        leaving->setOpacity((1 - v) * startAlpha);
        position();
        if (v >= 1) {
            remove(leaving);
            // Hiding the toast can run owner callbacks that present another one, so presented_ is
            // cleared only if it still names this toast.
            if (presented_ == leaving) presented_ = nullptr;
            exiting_ = false;
        }
    });
}

void PanelToastPresentation::position() {
    if (!presented_ || !viewport_) return;
    viewportBounds_ = viewport_->rect();
    presented_->setGeometry(restingFrame(viewport_->size(), offset_));
}

void PanelToastPresentation::remove(PanelToastView* toast) {
    // Hidden at once because deleteLater waits for the event loop; until then the pointer stays
    // usable for callers further up the stack.
    toast->hide();
    toast->deleteLater();
}

void PanelToastPresentation::watch(QWidget* viewport) {
    if (viewport_ == viewport) return;
    // Only one viewport is filtered at a time, so events of the previous one no longer move the
    // toast.
    if (viewport_) viewport_->removeEventFilter(this);
    viewport_ = viewport;
    viewport->installEventFilter(this);
}

bool PanelToastPresentation::eventFilter(QObject* watched, QEvent* event) {
    // Qt has no autoresizing: follow the viewport's size by hand.
    if (watched == viewport_ && event->type() == QEvent::Resize) position();
    // The pending flag limits this to the first show after a waiting entrance; later shows do not
    // replay the slide.
    if (watched == viewport_ && event->type() == QEvent::Show && entrancePending_) slideIn();
    return QObject::eventFilter(watched, event);
}

}  // namespace quillon
