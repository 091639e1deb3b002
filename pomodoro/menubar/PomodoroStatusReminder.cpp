/*
 * Draws a completion reminder on a status button as a rocking capsule and restores the plain icon
 * and title when it ends. present stores the reminder and draws a frame, then updateTimer decides
 * whether frames are needed; each tick goes through renderFrame and restIfStill, which swaps the
 * ticking listener for one wake-up during the still part of a cycle. frameToken_ and restToken_
 * are not held together, and zero means none. Angles come from the clock's time since began_, so
 * missed ticks do not slow the motion.
 */
#include "pomodoro/menubar/PomodoroStatusReminder.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/motion/FrameClock.h"
#include "platform/motion/ReducedMotion.h"
#include "pomodoro/menubar/PomodoroAlertMotion.h"
#include "ui-kit/icons/QuillonIcon.h"

namespace quillon {

namespace {

constexpr double kFallbackScale = 2;

QString idleTitle(const QString& text) { return text.isEmpty() ? QString() : QStringLiteral("  ") + text; }

}  // namespace

PomodoroStatusReminder::PomodoroStatusReminder(FrameClock& clock, ReducedMotion* motion, std::function<double()> scale,
                                               QObject* parent)
    : QObject(parent), clock_(clock), motion_(motion), scale_(std::move(scale)), font_(StatusButton::defaultFont()) {
    // Calling an empty std::function throws, so a missing scale is replaced here once.
    if (!scale_) scale_ = &PomodoroStatusReminder::screensScale;
    if (motion) connect(motion, &ReducedMotion::reducedChanged, this, &PomodoroStatusReminder::reducedMotionChanged);
}

// The clock has to outlive this object, since its listeners are removed here.
PomodoroStatusReminder::~PomodoroStatusReminder() { detach(); }

StatusImage PomodoroStatusReminder::idleIcon(double scale) {
    return StatusImage{QuillonIcons::image(QuillonIcon::pomodoro, kIconSize, kIconDescription).render(scale), true};
}

double PomodoroStatusReminder::screensScale() {
    double largest = 0;
    for (const QScreen* screen : QGuiApplication::screens()) largest = std::max(largest, screen->devicePixelRatio());
    // The largest ratio keeps the picture sharp on the densest screen; the fallback covers having
    // no screens.
    return largest > 0 ? largest : kFallbackScale;
}

// Measures by dressing `button` itself, so its image, title and image position stay changed
// afterwards. While reminding, the button is left with the bare icon and the length comes from the
// capsule's layout alone.
double PomodoroStatusReminder::requiredLength(StatusButton& button, const QString& text, bool reminding,
                                              const StatusArtworkMeasure& measure, double scale) {
    button.setImage(idleIcon(scale));
    button.setTitle(StatusItemTitle());
    button.setImagePosition(ImagePosition::imageOnly);
    if (reminding) return PomodoroAlertArtwork::layout(text, button.font()).itemLength();

    if (!text.isEmpty()) {
        button.setTitle(StatusItemTitle(idleTitle(text)));
        button.setImagePosition(ImagePosition::imageLeading);
    }
    const StatusImage artwork = measure.nativeArtwork ? measure.nativeArtwork(button) : StatusImage{};
    const std::optional<QRectF> ink = measure.inkBounds ? measure.inkBounds(artwork.image) : std::nullopt;
    const double width = artwork.isNull() ? 0 : artwork.size().width();
    // With text, only the clear space left of the ink is taken off: a picture 80 wide with ink
    // from 3 gives 80 - 3 + 7 = 84. Without text the ink's width counts alone, so 16 gives 23.
    if (!text.isEmpty()) return width - (ink ? ink->left() : 0) + 7;
    return (ink ? ink->width() : width) + 7;
}

void PomodoroStatusReminder::present(StatusButton* button, const QString& text,
                                     const std::optional<PomodoroCompletionReminder>& reminder,
                                     std::optional<bool> reduceMotion) {
    button_ = button;
    title_ = text;
    if (!reminder) {
        const bool wasRinging = reminderID_.has_value();
        // Cleared before updateTimer, so the still frame it asks for when ticking stops finds no
        // reminder and draws nothing over the plain icon set below.
        reminderID_.reset();
        lastAngle_.reset();
        updateTimer();
        // A button that was not ringing is left untouched.
        if (wasRinging && button) {
            button->setImage(idleIcon(scale_()));
            button->setTitle(StatusItemTitle(idleTitle(text)));
            button->setImagePosition(text.isEmpty() ? ImagePosition::imageOnly : ImagePosition::imageLeading);
        }
        return;
    }

    font_ = button ? button->font() : StatusButton::defaultFont();
    artwork_ = PomodoroAlertArtwork::layout(title_, font_);
    reduceMotion_ = reduceMotion.value_or(motion_ && motion_->isReduced());
    // The same reminder presented again, say with new text, keeps began_, so the rocking goes on
    // without a jump.
    if (reminderID_ != reminder->id) {
        // A new ending rings from the start of the cycle, so a rest of the old one ends.
        began_ = clock_.now();
        reminderID_ = reminder->id;
        clock_.removeListener(restToken_);
        restToken_ = 0;
    }
    // Forced, because the text, font or button may have changed while the angle has not.
    renderFrame(true);
    updateTimer();
}

void PomodoroStatusReminder::setBar(StatusBar* bar) {
    // Otherwise the previous bar would go on triggering updateTimer.
    if (bar_) bar_->disconnect(this);
    bar_ = bar;
    if (bar) connect(bar, &StatusBar::itemsShownChanged, this, &PomodoroStatusReminder::updateTimer);
    updateTimer();
}

void PomodoroStatusReminder::refresh() { renderFrame(true); }

void PomodoroStatusReminder::detach() {
    clock_.removeListener(frameToken_);
    clock_.removeListener(restToken_);
    frameToken_ = 0;
    restToken_ = 0;
}

void PomodoroStatusReminder::reducedMotionChanged(bool reduced) {
    // Overrides the value given to present until the next call with a reminder.
    reduceMotion_ = reduced;
    renderFrame(true);
    updateTimer();
}

void PomodoroStatusReminder::updateTimer() {
    // Without a bar the item counts as shown.
    const bool shown = !bar_ || bar_->showsItems();
    const bool wanted = !holdsStill() && reminderID_.has_value() && shown;
    if (!wanted) {
        const bool wasTicking = isAnimating();
        detach();
        if (wasTicking) renderFrame(false);  // the still frame, if the last was not
        return;
    }
    // No faster than the bar shows pictures.
    const double period = bar_ ? bar_->picturePeriod() : 0;
    // A picture period of 0.1 s allows at most 10 frames a second; a period of 0 sets no limit.
    const double rate = period > 0 ? std::min(kFrameRate, 1 / period) : kFrameRate;
    // Ticking or resting at this rate: nothing to change.
    if (isAnimating() && frameRate_ == rate) return;
    // A new rate also cuts a rest short; the next still tick enters it again.
    detach();
    frameRate_ = rate;
    startTicks();
}

void PomodoroStatusReminder::startTicks() {
    // The QPointer turns null when this object is destroyed, so a late callback does nothing.
    QPointer<PomodoroStatusReminder> self(this);
    frameToken_ = clock_.addListener(frameRate_, [self](double) {
        if (self) self->tick();
    });
}

void PomodoroStatusReminder::tick() {
    // The button went away: nothing is left to draw on.
    if (!button_) {
        detach();
        return;
    }
    // Has to run first, as it sets the lastAngle_ that restIfStill reads.
    renderFrame(false);
    restIfStill();
}

void PomodoroStatusReminder::restIfStill() {
    // An angle of 0 also occurs at the very start of a cycle, so restEnd below has to confirm the
    // rest.
    if (lastAngle_ != 0.0) return;
    const double now = clock_.now();
    const std::optional<double> end = PomodoroAlertMotion::restEnd(now - began_);
    if (!end) return;
    // Began at 100 and now at 101.2: the phase 1.2 is past the 1.0 s of motion, restEnd gives 1.9,
    // and the wake-up is set for 101.9.
    const double wakeAt = began_ + *end;
    // The next tick comes no later than that: keep ticking.
    if (wakeAt <= now + 1 / frameRate_) return;
    clock_.removeListener(frameToken_);
    frameToken_ = 0;
    QPointer<PomodoroStatusReminder> self(this);
    restToken_ = clock_.wakeAt(wakeAt, [self](double) {
        if (!self) return;
        // Cleared before ticking resumes, and a frame is drawn at once so that the motion does not
        // wait for the first tick.
        self->restToken_ = 0;
        self->startTicks();
        self->renderFrame(false);
    });
}

bool PomodoroStatusReminder::holdsStill() const {
    // A bar of still pictures (the tray) shows the glyph upright, as reduced motion does.
    return reduceMotion_ || (bar_ && !bar_->showsMotion());
}

void PomodoroStatusReminder::renderFrame(bool force) {
    if (!reminderID_ || !button_) return;
    const double angle = holdsStill() ? 0 : PomodoroAlertMotion::angle(clock_.now() - began_);
    // While the glyph is still, repeated ticks end here and cost no painting.
    if (!force && lastAngle_ && *lastAngle_ == angle) return;
    // Recorded first: a frame that cannot be drawn is tried again only when the angle moves.
    lastAngle_ = angle;
    // The scale is asked for at each drawn frame, so a changed one takes effect without a new
    // layout.
    const QImage frame = artwork_.render(title_, font_, angle, scale_());
    if (frame.isNull()) return;
    // The picture already contains the text, so the button's own title is emptied to avoid showing
    // it twice.
    button_->setTitle(StatusItemTitle());
    button_->setImagePosition(ImagePosition::imageOnly);
    button_->setImage(StatusImage{frame, false});
    ++renderedFrameCount_;
}

}  // namespace quillon
