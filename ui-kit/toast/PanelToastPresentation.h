#pragma once
// Places a panel toast at the bottom of a viewport (16 points above its bottom
// edge, 16 points in from each side, 40 high) and slides it in and out with a
// fade; under reduced motion it only fades. Presenting another toast replaces the
// shown one at once; presenting the shown one again only puts it back in place.
// The toast follows the viewport when it is resized. In a viewport that is not shown
// (a closed panel) nothing animates: a toast presented there waits at its start and
// slides in when the viewport shows, and one dismissed there goes at once.
//
// The presentation takes a presented toast over: the viewport becomes its parent,
// and once the toast has been taken away (slid out, or replaced) it is hidden and
// deleted on a later turn of the event loop. Owners keep a QPointer to it.
//
// Main thread only. The owner keeps one presentation for the life of its panel.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/motion/ReducedMotion.h"
#include "ui-kit/toast/ToastSlideAnimation.h"

namespace quillon {

class PanelToastView;

class PanelToastPresentation final : public QObject {
    Q_OBJECT

public:
    // Asked at the start of every slide: whether motion is to be reduced.
    using ReduceMotion = std::function<bool()>;

    // Follows the desktop's "animations off" setting unless told otherwise.
    explicit PanelToastPresentation(ReduceMotion reduceMotion = following(ReducedMotion::system()),
                                    const Clock& clock = SystemClock::shared(),
                                    TimerSource& timers = QtTimerSource::shared(), QObject* parent = nullptr);

    // Reads `motion` at every slide; it must outlive the presentation.
    static ReduceMotion following(const ReducedMotion& motion);

    // Shows `toast` in `viewport`, or puts the toast already shown back in place.
    void present(PanelToastView* toast, QWidget* viewport);
    // Slides the shown toast out and removes it. Nothing happens when nothing is
    // shown or a dismissal is already running.
    void dismiss();

    PanelToastView* presented() const { return presented_; }
    // The toast's current downward displacement from its resting place.
    double offset() const { return offset_; }
    bool isExiting() const { return exiting_; }
    bool isAnimating() const { return animation_.isRunning(); }

    static constexpr double inset = 16;
    static constexpr double toastHeight = 40;
    // Where a toast rests in a viewport of `size`, moved down by `offset`.
    static QRect restingFrame(QSize viewportSize, double offset);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slideIn();
    void position();
    void remove(PanelToastView* toast);
    void watch(QWidget* viewport);

    ReduceMotion reduceMotion_;
    ToastSlideAnimation animation_;
    QPointer<PanelToastView> presented_;
    QPointer<QWidget> viewport_;
    std::optional<QRect> viewportBounds_;
    double offset_ = 0;
    bool exiting_ = false;
    bool entrancePending_ = false;  // presented while the viewport was not shown
};

}  // namespace quillon
