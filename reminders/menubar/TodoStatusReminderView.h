#pragma once
// Puts the reminder alert on the to-do status button: the capsule picture with its
// text, rendered once as a still picture, and while a run animates (an identity is
// given and motion is not reduced) rendered again on every tick of the frame clock
// whose checkmark frame differs from the last one delivered. Through the still part of
// each cycle (1.29 s of the 2.4) the clock does not tick: one wake, a frame before the
// next cycle moves, starts the ticks again. A new identity restarts the 2.4 s cycle at
// its beginning. Each picture is the artwork with 3.5 px free on
// either side. The clock ticks at the fastest screen's rate, at most 60 a second, and
// no faster than the bar shows pictures (StatusBar::picturePeriod: the tray's two a
// second); while the bar shows nothing (a tray bar without a tray) it does not tick.
// A bar that shows square icons only (the tray) gets the capsule's badge alone, and a bar
// of still pictures (StatusBar::showsMotion false: the tray) the still alert only.
//
// The desktop's reduced-motion setting and the screens (their scale and refresh
// rates) are followed: a change presents the current alert again. GUI thread only.
#include <QFont>
#include <QObject>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

#include "platform/menubar/ScreenInfo.h"
#include "platform/motion/FrameClock.h"
#include "reminders/menubar/TodoCheckmarkFrame.h"
#include "reminders/menubar/TodoReminderAlertSink.h"
#include "reminders/menubar/TodoReminderMenuArtwork.h"

namespace quillon {

class ReducedMotion;
class StatusBar;

class TodoStatusReminderView final : public QObject {
    Q_OBJECT

public:
    // Room left free on either side of the capsule.
    static constexpr double kSideMargin = 3.5;

    // `bar` gives the screens (scale, refresh rates) and tells when they change.
    TodoStatusReminderView(StatusBar& bar, FrameClock& clock, ReducedMotion& reducedMotion,
                           QObject* parent = nullptr);
    ~TodoStatusReminderView() override;

    // Shows `text` (none: nothing to show) on `sink`. `id` names the animation run
    // (none: a still picture); `reduceMotion` none follows the desktop's setting.
    // Renders only when the sink, the run or what the picture is drawn from changed.
    void present(const std::weak_ptr<TodoReminderAlertSink>& sink, const std::optional<QString>& text,
                 bool announcing, const std::optional<QUuid>& id, std::optional<bool> reduceMotion = std::nullopt);
    // Ends the animation; the last picture stays on the button.
    void stop();

    // A run is on: ticking, or resting until the next cycle moves.
    bool isAnimating() const { return token_ != 0 || restToken_ != 0; }
    const std::optional<TodoCheckmarkFrame>& lastFrame() const { return lastFrame_; }
    const QString& environmentKey() const { return environmentKey_; }
    double rasterScale() const { return rasterScale_; }

private:
    void renderFrame(bool force, double time);
    void startDisplayLinkIfNeeded();
    void startTicks();
    void tick(double targetTimestamp);
    // Once the still picture is shown and the mark rests: no ticks until a frame before it moves.
    void restIfStill(double targetTimestamp);
    void wake(double now);
    void displayOptionsChanged();

    StatusBar& bar_;
    FrameClock& clock_;
    ReducedMotion& reducedMotion_;
    std::weak_ptr<TodoReminderAlertSink> sink_;
    TodoReminderMenuArtwork artwork_;
    FrameClock::Token token_ = 0;      // the ticks
    FrameClock::Token restToken_ = 0;  // the wake that ends a rest
    std::optional<ScreenInfo> displayScreen_;
    double tickRate_ = 0;
    QString environmentKey_;
    double rasterScale_ = 2;
    QFont rasterFont_;
    std::optional<QUuid> id_;
    double began_ = 0;
    QString text_;
    bool announcing_ = false;
    bool reduceMotion_ = false;
    std::optional<TodoCheckmarkFrame> lastFrame_;
    double lastDeliveredAt_ = -1e9;  // clock time of the last picture delivered
};

}  // namespace quillon
