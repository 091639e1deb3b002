#pragma once
// A timed window-frame animation along a timing curve, for the animated size
// transitions of non-measured panels: the window goes from its frame to a target over
// a duration, one step per displayed frame, and the completion runs on a later turn of
// the event loop once it has arrived. Starting another tween, jumpTo() or stop() ends
// the running one where it stands; its completion still runs (queued), as the
// completion of any animation that was cut short does.
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>

#include "platform/motion/FrameClock.h"
#include "shell/panel/MenuBarPanelWindow.h"

namespace quillon {

class PanelFrameTween final : public QObject {
    Q_OBJECT

public:
    explicit PanelFrameTween(FrameClock& clock, QObject* parent = nullptr);
    ~PanelFrameTween() override;

    void start(MenuBarPanelWindow* window, const QRectF& frame, double duration, const QEasingCurve& curve,
               std::function<void()> completion);
    // Sets the frame at once (a tween of length 0 without completion).
    void jumpTo(MenuBarPanelWindow* window, const QRectF& frame);
    void stop();

    bool isRunning() const { return token_ != 0; }

private:
    void tick(double targetTimestamp);
    void end();

    FrameClock& clock_;
    FrameClock::Token token_ = 0;
    QPointer<MenuBarPanelWindow> window_;
    QRectF from_;
    QRectF to_;
    double start_ = 0;
    double duration_ = 0;
    QEasingCurve curve_;
    std::function<void()> completion_;
};

}  // namespace quillon
