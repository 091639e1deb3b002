// Animated size transitions: one transaction, identified by a UUID, applies a module's
// content change, optionally covers the live content with a presentation built from
// pictures of the old and new content, measures the new content over a few passes of
// the event loop, and animates the window frame. A newer transaction, a close or the
// end of the animation ends it; every queued step checks that it is still current.
#include <QGraphicsOpacityEffect>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "shell/panel/MenuBarPanel.h"
#include "shell/panel/PanelHostingContainer.h"
#include "shell/panel/PanelResizePresentation.h"
#include "shell/panel/PanelTimingCurves.h"

namespace quillon {

// Held by shared_ptr in each queued step, animation callback and the cancellation, so it outlives
// being superseded. Such a step finds out through isCurrent() and returns.
struct MenuBarPanel::Transaction {
    QUuid id;
    std::function<void()> applyOnce;
    QRectF target;
    QSizeF requested;
    // The hosted view's size before the update, set only when a presentation is used; measuring
    // compares with it to tell whether the content has changed yet.
    QSizeF sourceSize;
    double duration = 0;
    std::optional<PanelResizeContent> content;
    std::function<void()> completion;
    int partsRemaining = 0;
};

namespace {

constexpr double kMeasurePassDelay = 1.0 / 60.0;
// Passes count from 0, so at most nine measurements are made; the ninth is accepted even if the
// size still moves.
constexpr int kLastMeasurePass = 8;
constexpr double kFallbackTargetCap = 640;

}  // namespace

// A newer animateSize() replaces the stored id and every ending nulls it, so either makes the
// older transaction's queued steps return.
bool MenuBarPanel::isCurrent(const std::shared_ptr<Transaction>& transaction) const {
    return !sizeAnimationID_.isNull() && sizeAnimationID_ == transaction->id;
}

void MenuBarPanel::animateSize(QSizeF size, double duration, std::optional<PanelResizeContent> content,
                               std::function<void()> completion) {
    // Reduced motion: the same steps, with the window set at once.
    const double effectiveDuration = contentMotionReduced_ ? 0.0 : duration;

    // Measured content needs no transaction: the update runs at once and the live animator moves
    // the window. The completion is moved away only in the animating branch, so the other one can
    // still call it.
    if (options_.animatesMeasuredContent) {
        if (content && content->update) content->update();
        writeContentSize(size);
        const std::optional<QRectF> target = positionedFrame();
        if (isVisible() && !frameFrozenUntilClose_ && target) {
            animateLiveFrame(*target, effectiveDuration, std::move(completion));
        } else if (completion) {
            completion();
        }
        return;
    }

    clearResizePresentation();
    auto applied = std::make_shared<bool>(false);
    auto transaction = std::make_shared<Transaction>();
    transaction->id = QUuid::createUuid();
    transaction->requested = size;
    transaction->duration = effectiveDuration;
    transaction->content = std::move(content);
    transaction->completion = std::move(completion);
    std::weak_ptr<Transaction> weak = transaction;
    // The function is stored in the transaction itself, so it captures it weakly; a strong pointer
    // would form a cycle that is never freed. The shared flag lets both the normal path and the
    // cancellation call it, with the update running once.
    transaction->applyOnce = [applied, weak] {
        if (*applied) return;
        *applied = true;
        if (auto t = weak.lock(); t && t->content && t->content->update) t->content->update();
    };

    // Set before the update can run: a setContentSize() coming from it then waits in
    // pendingContentSize_ instead of scheduling a resize in the middle of the transition.
    sizeAnimationID_ = transaction->id;
    // The previous cancellation is dropped without running: its transaction ends silently.
    sizeAnimationCancellation_ = [transaction] {
        transaction->applyOnce();
        if (transaction->completion) transaction->completion();
    };
    writeContentSize(size);

    const std::optional<QRectF> target = positionedFrame();
    if (!isVisible() || frameFrozenUntilClose_ || !target) {
        // The state is cleared before the callbacks run, because a completion may start another
        // transition, whose id and cancellation must not be wiped afterwards.
        sizeAnimationID_ = QUuid();
        sizeAnimationCancellation_ = nullptr;
        sizeAnimationTarget_.reset();
        transaction->applyOnce();
        if (transaction->completion) transaction->completion();
        return;
    }
    transaction->target = *target;
    sizeAnimationTarget_ = *target;
    QPointer<MenuBarPanel> self(this);
    QTimer::singleShot(0, this, [self, transaction] {
        if (self) self->prepareTransition(transaction);
    });
}

void MenuBarPanel::prepareTransition(const std::shared_ptr<Transaction>& transaction) {
    if (!isCurrent(transaction) || !isVisible()) return;  // a close has run the cancellation
    const std::optional<PanelResizeContent>& content = transaction->content;
    // Without a supplied picture the hosted view itself is photographed below, so layout runs
    // first.
    if (!content || !content->sourceSnapshot) layoutNow();

    if (options_.supportsResizePresentation && content && hostedView_) {
        const QImage old = content->sourceSnapshot ? *content->sourceSnapshot : snapshotHostedView();
        if (!old.isNull()) {
            transaction->sourceSize = QSizeF(hostedView_->size());
            double targetHeight = transaction->requested.height();
            // The final height is not known yet, so the presentation gets room up to the cap. A
            // requested 300 with a maximum of 500 gives 500, a requested 600 stays 600; with no
            // maximum, a screen 1080 high gives 640.
            if (content->measuredTargetSize) {
                double cap = kFallbackTargetCap;
                if (const std::optional<double> maximum = maximumContentHeight()) {
                    cap = *maximum;
                } else if (const QScreen* screen = window_->screen()) {
                    cap = std::min<double>(screen->geometry().height(), kFallbackTargetCap);
                }
                targetHeight = std::max(targetHeight, cap);
            }
            installResizePresentation(new PanelResizePresentation(
                old, transaction->sourceSize, QSizeF(transaction->requested.width(), targetHeight), *clock_));
            hostedBottomActive_ = false;
            resizeHeight_ = transaction->requested.height();
            layoutHostedView();
            // The order matters: the old picture is taken and the presentation covers the live
            // content before the update changes it. Measuring starts on a later turn of the event
            // loop.
            transaction->applyOnce();
            QTimer::singleShot(0, this, [this, transaction] { measureTransition(transaction, 0, std::nullopt, 0); });
            return;
        }
    }
    // With no presentation the passes are skipped, so the window goes to the frame computed in
    // animateSize() and measuredTargetSize is not asked.
    transaction->applyOnce();
    startSizeAnimation(transaction);
}

void MenuBarPanel::measureTransition(const std::shared_ptr<Transaction>& transaction, int pass,
                                     std::optional<QSizeF> previous, int stablePasses) {
    if (!isCurrent(transaction) || !isVisible()) return;
    // Only the presentation branch of prepareTransition() starts the passes, and it has checked
    // that content is present.
    const PanelResizeContent& content = *transaction->content;
    layoutNow();
    const QSizeF measured = content.measuredTargetSize ? content.measuredTargetSize() : transaction->requested;
    writeContentSize(measured);

    bool heightUnchanged = false;
    if (resizeHeight_) {
        if (*resizeHeight_ == measured.height()) {
            heightUnchanged = true;
        } else {
            resizeHeight_ = measured.height();
            layoutHostedView();
        }
    }
    // Counts consecutive equal measurements after the first. From a source height of 300, readings
    // of 400 and 400 give 0 then 1, and measuring ends on the second pass. Readings that stay at
    // 300 give 0, 1, 2 and need a third pass, with two timer waits between.
    const int stable = (pass > 0 && previous && *previous == measured) ? stablePasses + 1 : 0;

    if (content.measuredTargetSize && pass < kLastMeasurePass) {
        if (measured != transaction->sourceSize && stable == 0) {
            QTimer::singleShot(0, this, [this, transaction, pass, measured, stable] {
                measureTransition(transaction, pass + 1, measured, stable);
            });
            return;
        }
        if (measured == transaction->sourceSize && stable <= 1) {
            // Content still reporting its old size gets a little time to change.
            // The pass itself runs on the next turn, outside the timer's callback, since
            // it may arm this same timer again.
            if (!measureTimer_) measureTimer_ = timers_->makeTimer();
            measureTimer_->setCallback([this, transaction, pass, measured, stable] {
                QTimer::singleShot(0, this, [this, transaction, pass, measured, stable] {
                    measureTransition(transaction, pass + 1, measured, stable);
                });
            });
            measureTimer_->start(kMeasurePassDelay, false);
            return;
        }
    }

    // When the height did not change, the layout at the start of this pass still holds; otherwise
    // the hosted view has just been given a new height and is laid out again before its picture is
    // taken.
    if (!heightUnchanged) layoutNow();
    // The target from animateSize() was for the requested size; the measured one may differ.
    if (const std::optional<QRectF> frame = positionedFrame()) {
        transaction->target = *frame;
        sizeAnimationTarget_ = *frame;
    }
    if (measured != transaction->sourceSize || content.animatesAtSameSize) {
        const QImage picture = snapshotHostedView();
        // A null picture only skips this preparation; the window animation still runs.
        if (!picture.isNull() && resizePresentation_) resizePresentation_->prepare(picture, content, measured);
        startSizeAnimation(transaction);
        return;
    }
    // Same size: nothing to animate.
    window_->setFrame(transaction->target);
    sizeAnimationID_ = QUuid();
    sizeAnimationCancellation_ = nullptr;
    sizeAnimationTarget_.reset();
    clearResizePresentation();
    if (transaction->completion) transaction->completion();
    applyPendingContentSize();
}

void MenuBarPanel::startSizeAnimation(const std::shared_ptr<Transaction>& transaction) {
    QPointer<MenuBarPanel> self(this);
    // The live animator drives the same window and would compete with the tween.
    liveFrameAnimator_.stop();
    if (resizePresentation_) {
        // The presentation and the window tween each report once through partDone, and only the
        // second report ends the transaction. The count is set before either starts, so a part
        // that finishes at once is counted too.
        transaction->partsRemaining = 2;
        auto partDone = [self, transaction] {
            if (!self || !self->isCurrent(transaction)) return;
            if (--transaction->partsRemaining > 0) return;
            self->endTransaction(transaction);
        };
        resizePresentation_->animate(transaction->duration, true, partDone);
        resizePresentation_->followNativeViewport(hostingContainer_->height());
        windowTween_.start(window_, transaction->target, transaction->duration, panelcurves::standard(), partDone);
        return;
    }
    windowTween_.start(window_, transaction->target, transaction->duration, panelcurves::easeInOut(),
                       [self, transaction] {
                           if (!self || !self->isCurrent(transaction)) return;
                           self->endTransaction(transaction);
                       });
}

void MenuBarPanel::endTransaction(const std::shared_ptr<Transaction>& transaction) {
    // Read before clearResizePresentation() empties the pointer. That call lays out the live
    // content itself, so only a transition without a presentation needs the final placement below.
    const bool plain = !resizePresentation_;
    sizeAnimationID_ = QUuid();
    sizeAnimationCancellation_ = nullptr;
    sizeAnimationTarget_.reset();
    clearResizePresentation();
    // A size that waited for the transition is placed by its own live resize below;
    // placing it here would make it jump.
    if (plain && isVisible() && !pendingContentSize_) {
        position();
        layoutNow();
    }
    if (transaction->completion) transaction->completion();
    // Runs after the completion: if that started another transition, the id is set again and the
    // waiting size keeps waiting for the new one.
    applyPendingContentSize();
}

// Jumps to the end of whatever is running. The live animator is stopped and measured content
// fitted even when no transaction exists; with one, the window lands on its target and the
// cancellation applies the update, if still due, and calls the completion.
void MenuBarPanel::finishSizeAnimation() {
    liveFrameAnimator_.stop();
    if (options_.animatesMeasuredContent) fitLiveContent();
    if (sizeAnimationID_.isNull()) return;
    // Taken out of the member first and called last, when the state is already clean, so a
    // completion can start a new transition from inside it.
    std::function<void()> cancellation = std::exchange(sizeAnimationCancellation_, nullptr);
    sizeAnimationID_ = QUuid();
    if (measureTimer_) measureTimer_->stop();
    clearResizePresentation();
    if (const std::optional<QRectF> target = std::exchange(sizeAnimationTarget_, std::nullopt))
        windowTween_.jumpTo(window_, *target);
    if (cancellation) cancellation();
}

// The container owns the presentation as its parent until clearResizePresentation() deletes it. It
// covers the whole container, and interaction with the live content is blocked while it is up.
void MenuBarPanel::installResizePresentation(PanelResizePresentation* presentation) {
    presentation->setParent(hostingContainer_);
    presentation->setGeometry(QRect(QPoint(0, 0), hostingContainer_->size()));
    presentation->show();
    presentation->raise();
    resizePresentation_ = presentation;
    hostingContainer_->setBlocksContentInteraction(true, liveContentContainer_);
    // Hidden without hiding: a hidden widget would give up the keyboard focus of an
    // editor inside it. A fully transparent effect draws nothing.
    auto* effect = new QGraphicsOpacityEffect(liveContentContainer_);
    effect->setOpacity(0);
    liveContentContainer_->setGraphicsEffect(effect);
}

void MenuBarPanel::clearResizePresentation() {
    // Makes the call cheap to repeat: animateSize() and finishSizeAnimation() call it whether or
    // not a presentation was installed.
    if (!resizePresentation_ && !resizeHeight_) return;
    // The height override is dropped and layout run before the effect is removed, so the live
    // content is back at its normal size when it shows again.
    resizeHeight_.reset();
    hostedBottomActive_ = true;
    layoutNow();
    // QWidget owns its graphics effect, so setting null also deletes the transparent one.
    liveContentContainer_->setGraphicsEffect(nullptr);
    hostingContainer_->setBlocksContentInteraction(false, liveContentContainer_);
    if (PanelResizePresentation* presentation = resizePresentation_.data()) {
        resizePresentation_.clear();
        presentation->hide();
        // Deleted later, not here, because this can run inside the presentation's own animation
        // callback, through partDone and endTransaction().
        presentation->deleteLater();
    }
}

// Returns a null image when there is no view or it has no area. The callers then animate without a
// presentation or leave the new picture out.
QImage MenuBarPanel::snapshotHostedView() const {
    if (!hostedView_ || hostedView_->width() <= 0 || hostedView_->height() <= 0) return {};
    // grab() renders the view with its children only, so the presentation lying over it in the
    // container is not in the picture.
    QImage picture = hostedView_->grab().toImage();
    if (picture.isNull()) return {};
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace quillon
