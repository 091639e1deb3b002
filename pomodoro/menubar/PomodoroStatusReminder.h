#pragma once
// Draws the Pomodoro status item while a finished phase rings: the orange
// capsule of PomodoroAlertArtwork with its rocking stopwatch, one frame per
// displayed frame (at most 60 a second, no more than the bar shows pictures, none
// while the bar shows no items) and only when the glyph's angle changed, installed
// as the button's image. While the glyph rests between swings nothing ticks: one wake
// brings the next swing. Under reduced motion the glyph stays upright
// and frames are drawn only when something else changes. When ringing stops it
// puts the button's idle look back once: the Pomodoro glyph and "  " + the text.
//
// The shell calls, on every Pomodoro status update:
//   item->setLength(PomodoroStatusReminder::requiredLength(*button, text, reminding, measure));
//   reminder.present(button, text, store.completionReminder());
// While nothing rings the shell draws the ordinary glyph-and-text artwork itself.
//
// Main thread only. Time is the frame clock's monotonic seconds.
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "platform/menubar/StatusImage.h"
#include "pomodoro/menubar/PomodoroAlertArtwork.h"
#include "pomodoro/store/PomodoroCompletionReminder.h"

namespace quillon {

class FrameClock;
class ReducedMotion;
class StatusBar;
class StatusButton;

// How the shell measures a button's ordinary artwork: what the bar would draw for
// it (the button's image and title), and the horizontal extent of that picture's ink.
struct StatusArtworkMeasure {
    std::function<StatusImage(const StatusButton&)> nativeArtwork;
    std::function<std::optional<QRectF>(const QImage&)> inkBounds;
};

class PomodoroStatusReminder final : public QObject {
    Q_OBJECT

public:
    static constexpr double kFrameRate = 60;
    static constexpr double kIconSize = 18;
    static inline const QString kIconDescription = QStringLiteral("番茄钟");

    // `clock` steps the animation; `motion` (may be null: never reduced) is followed
    // for reduced motion; `scale` answers the largest scale of the screens (2 without
    // any), the default asks the application's screens. None are owned.
    PomodoroStatusReminder(FrameClock& clock, ReducedMotion* motion, std::function<double()> scale = {},
                           QObject* parent = nullptr);
    ~PomodoroStatusReminder() override;

    // The status-item length for `text`. First puts the button back to its idle look
    // (the glyph alone); ringing: the capsule's width + 7; otherwise the glyph with
    // "  " + text (or alone), measured as the bar would draw it, from the first
    // column of ink (with text) or over the ink's width (without) + 7.
    static double requiredLength(StatusButton& button, const QString& text, bool reminding,
                                 const StatusArtworkMeasure& measure, double scale = 2);

    // One status update. Without a reminder: the timer stops and, if one was ringing,
    // the idle look comes back. With one: the capsule is laid out for `text` and drawn
    // at once; a reminder with a new id restarts the motion, the same id keeps its
    // phase. `reduceMotion` overrides the desktop's setting for this call.
    void present(StatusButton* button, const QString& text, const std::optional<PomodoroCompletionReminder>& reminder,
                 std::optional<bool> reduceMotion = std::nullopt);

    // The bar the item is on (not owned; may be null: drawn at the full frame rate): the
    // capsule is drawn no more often than it shows a new picture, and not at all while
    // it shows no items (a tray bar with no tray).
    void setBar(StatusBar* bar);

    // Draws the current frame again (the bar's appearance or the screens changed).
    void refresh();
    // Stops the animation for good (the button is going away).
    void detach();

    bool isRinging() const { return reminderID_.has_value(); }
    // Ticking, or resting until the next swing.
    bool isAnimating() const { return frameToken_ != 0 || restToken_ != 0; }
    bool reducesMotion() const { return reduceMotion_; }
    const QRectF& titleRect() const { return artwork_.title; }
    const QRectF& iconRect() const { return artwork_.icon; }
    const QRectF& capsuleRect() const { return artwork_.capsule; }
    int renderedFrameCount() const { return renderedFrameCount_; }
    std::optional<double> lastAngle() const { return lastAngle_; }

    // The idle glyph (a template) at `scale`.
    static StatusImage idleIcon(double scale);
    // The largest device pixel ratio of the application's screens, 2 without any.
    static double screensScale();

private:
    // Reduced motion, or a bar of still pictures: the glyph stands upright, nothing ticks.
    bool holdsStill() const;
    void renderFrame(bool force);
    void updateTimer();
    void startTicks();
    void tick();
    // Once the upright glyph is shown and it rests: no ticks until the next swing.
    void restIfStill();
    void reducedMotionChanged(bool reduced);

    FrameClock& clock_;
    QPointer<ReducedMotion> motion_;
    std::function<double()> scale_;
    QPointer<StatusButton> button_;
    std::optional<QUuid> reminderID_;
    QString title_;
    QFont font_;
    double began_ = 0;
    bool reduceMotion_ = false;
    std::optional<double> lastAngle_;
    PomodoroAlertArtwork artwork_;
    quint64 frameToken_ = 0;
    quint64 restToken_ = 0;  // the wake that ends a rest
    double frameRate_ = 0;  // of the running listener
    QPointer<StatusBar> bar_;
    int renderedFrameCount_ = 0;
};

}  // namespace quillon
