#pragma once
// One module panel (to-dos, mottos, Pomodoro, quick launch, system status): a window
// that opens directly under its status-item button, hosts the module's view, follows
// the height the view asks for, and closes on Escape, on a second click of the
// button, on an outside click and on the owner's other triggers. It never becomes
// the application's main window; it takes the keyboard so text fields and Escape work.
//
// Size changes reach the window three ways, all ending in the same placement:
// - contentSize writes: repositioned once per pass of the event loop (coalesced);
// - resizeForContentChange: a live 0.34 s animation of the real window frame on the
//   frame clock, the content laid out at its final size at once (measured panels);
// - animateSize: an animated transition that applies the module's change under
//   snapshots (PanelResizePresentation), measuring the new content first.
// Under reduced motion each of these sets the final frame at once.
//
// Typical use by the application delegate:
//   MenuBarPanel panel({.supportsResizePresentation = true, .bottomClearance = 24,
//                       .animatesMeasuredContent = true});
//   panel.setOnClose([...] { ... });
//   panel.setContentSize({404, 352});
//   panel.setContent(view);                    // the panel owns the view
//   panel.setContentSize({404, h});            // to open:
//   panel.show(std::make_unique<StatusButtonAnchor>(button, bar));
//   panel.resizeForContentChange({404, h2}, reduceMotion);   // while open
//   panel.performClose();
// Observers of every panel's close connect to PanelDismissNotifications::shared().
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Timer.h"
#include "platform/motion/FrameClock.h"
#include "platform/motion/ReducedMotion.h"
#include "shell/panel/MenuBarPanelWindow.h"
#include "shell/panel/PanelAnchor.h"
#include "shell/panel/PanelFrameAnimator.h"
#include "shell/panel/PanelFrameTween.h"
#include "shell/panel/PanelResizeContent.h"

namespace quillon {

class PanelBackdrop;
class PanelHostingContainer;
class PanelResizePresentation;

struct MenuBarPanelOptions {
    // An extra hosting layer lets a resize be covered by a presentation; the panel also
    // pins its top-left corner while shown.
    bool supportsResizePresentation = false;
    // Keep the bottom this many points above the visible frame's bottom (above the task
    // bar), shortening the panel; absent: only keep 8 points inside the whole screen.
    std::optional<double> bottomClearance;
    // The content is sized by frame and every height change animates the live window.
    bool animatesMeasuredContent = false;
};

// The platform pieces a panel uses; tests pass fakes. Absent ones are the real ones.
struct MenuBarPanelServices {
    ReducedMotion* motion = nullptr;   // default: ReducedMotion::system()
    FrameClock* frameClock = nullptr;  // default: a QtFrameClock of the panel's own
    TimerSource* timers = nullptr;     // default: QtTimerSource::shared()
};

class MenuBarPanel final : public QObject {
    Q_OBJECT

public:
    static constexpr double kLiveResizeDuration = 0.34;
    static constexpr double kInitialWidth = 404;
    static constexpr double kInitialHeight = 352;

    explicit MenuBarPanel(MenuBarPanelOptions options, MenuBarPanelServices services = {}, QObject* parent = nullptr);
    ~MenuBarPanel() override;

    const MenuBarPanelOptions& options() const { return options_; }
    MenuBarPanelWindow* window() const { return window_; }
    bool isVisible() const;

    // The module's view; the panel takes ownership and deletes a replaced view.
    void setContent(QWidget* view);
    QWidget* content() const { return hostedView_.data(); }

    // The size the content asks for, in points (initially 404 × 352).
    QSizeF contentSize() const { return contentSize_; }
    void setContentSize(QSizeF size);

    // Called at the end of performClose().
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    // Shows the panel under the anchor, takes the keyboard, and highlights a status button.
    void show(std::unique_ptr<PanelAnchor> anchor);
    void showUnder(StatusButton* button, StatusBar* bar);
    // Closes a visible panel: sends willDismiss first, ends any resize, calls onClose.
    void performClose();

    // The tallest content the panel could show under `anchor` (its current anchor when
    // null) above its bottom clearance; none without a clearance or a placed anchor.
    std::optional<double> maximumContentHeight(const PanelAnchor* anchor = nullptr) const;

    // Leaves the frame alone until the panel is next shown or closed, or until
    // endFrameFreeze(): a drag inside the panel never sees the window move under it.
    void freezeFrameUntilClose();
    // The drag that froze the frame ended (or was cancelled): the frame follows the
    // content size again, including every size reported while it was frozen.
    void endFrameFreeze();
    bool isFrameFrozen() const { return frameFrozenUntilClose_; }

    // Whether content transitions run with reduced motion; starts from (and follows) the
    // desktop's setting; the owner may set it before a content change.
    bool contentMotionReduced() const { return contentMotionReduced_; }
    void setContentMotionReduced(bool reduced) { contentMotionReduced_ = reduced; }

    // Live resize to `size` (0.34 s on the frame clock; at once with reduceMotion).
    void resizeForContentChange(QSizeF size, bool reduceMotion);
    // Animated size transition applying the module's change; see PanelResizeContent.
    // `completion` runs when it ends, is cut short by a close, or at once on a hidden
    // panel; never for a transition replaced by a newer call.
    void animateSize(QSizeF size, double duration, std::optional<PanelResizeContent> content,
                     std::function<void()> completion);
    void finishSizeAnimation();
    void clearResizePresentation();

    // Where the window should be now (y-down), or none without a placed anchor.
    std::optional<QRectF> positionedFrame() const;
    // The pinned top-left corner of a shown resize-capable panel (y-down: x, top).
    std::optional<QPointF> presentationOrigin() const { return presentationOrigin_; }
    bool isSizeTransitionRunning() const { return !sizeAnimationID_.isNull(); }
    std::optional<QSizeF> pendingContentSize() const { return pendingContentSize_; }
    PanelResizePresentation* resizePresentation() const;
    bool isLiveAnimationRunning() const { return liveFrameAnimator_.isRunning(); }
    QWidget* liveContentContainer() const { return liveContentContainer_; }
    PanelHostingContainer* hostingContainer() const { return hostingContainer_; }

signals:
    // A visible panel starts to close ("QuillonMenuBarPanelWillDismiss").
    void willDismiss(QWidget* window);

private:
    struct Transaction;

    // Placement and layout.
    void position();
    void layoutNow();
    void layoutHostedView();
    void fitLiveContent();
    void setLiveContentFrame(const QRect& frame);
    void viewportChanged(double height);
    void writeContentSize(QSizeF size);  // without scheduling (the panel's own writes)

    // Plain size changes.
    void scheduleResize();
    void applyPendingContentSize();
    void animateLiveFrame(const QRectF& target, double duration, std::function<void()> completion);

    // Animated transitions.
    void prepareTransition(const std::shared_ptr<Transaction>& transaction);
    void measureTransition(const std::shared_ptr<Transaction>& transaction, int pass, std::optional<QSizeF> previous,
                           int stablePasses);
    void startSizeAnimation(const std::shared_ptr<Transaction>& transaction);
    void endTransaction(const std::shared_ptr<Transaction>& transaction);
    void installResizePresentation(PanelResizePresentation* presentation);
    QImage snapshotHostedView() const;
    bool isCurrent(const std::shared_ptr<Transaction>& transaction) const;

    MenuBarPanelOptions options_;
    std::unique_ptr<FrameClock> ownedClock_;
    FrameClock* clock_;
    TimerSource* timers_;
    MenuBarPanelWindow* window_;
    PanelBackdrop* backdrop_;
    PanelHostingContainer* hostingContainer_;
    QWidget* liveContentContainer_;
    QPointer<QWidget> hostedView_;
    bool hostedBottomActive_ = true;
    std::optional<double> resizeHeight_;
    QPointer<PanelResizePresentation> resizePresentation_;
    std::optional<QPointF> presentationOrigin_;
    bool frameFrozenUntilClose_ = false;
    bool resizeScheduled_ = false;
    QUuid sizeAnimationID_;
    std::function<void()> sizeAnimationCancellation_;
    std::optional<QRectF> sizeAnimationTarget_;
    PanelFrameAnimator liveFrameAnimator_;
    PanelFrameTween windowTween_;
    std::unique_ptr<Timer> measureTimer_;
    std::optional<QSizeF> pendingContentSize_;
    bool committingAnimationSize_ = false;
    bool contentMotionReduced_ = false;
    std::function<void()> onClose_;
    QSizeF contentSize_{kInitialWidth, kInitialHeight};
    std::unique_ptr<PanelAnchor> anchor_;
};

}  // namespace quillon
