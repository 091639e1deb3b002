#include "reminders/menubar/TodoStatusReminderView.h"

#include <QPainter>
#include <algorithm>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/motion/ReducedMotion.h"
#include "reminders/menubar/AlertBitmap.h"

namespace quillon {

namespace {

bool sameOwner(const std::weak_ptr<TodoReminderAlertSink>& a, const std::weak_ptr<TodoReminderAlertSink>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The fastest screen; the first of equals.
std::optional<ScreenInfo> fastestScreen(const QList<ScreenInfo>& screens) {
    std::optional<ScreenInfo> fastest;
    for (const ScreenInfo& screen : screens) {
        if (!fastest || screen.refreshRate > fastest->refreshRate) fastest = screen;
    }
    return fastest;
}

// `picture` with kSideMargin free on either side, at its own scale.
QImage withMargins(const QImage& picture) {
    const double scale = picture.devicePixelRatio();
    const QSizeF size = picture.deviceIndependentSize();
    QImage image = alertBitmap(QSizeF(size.width() + 2 * TodoStatusReminderView::kSideMargin, size.height()), scale);
    if (image.isNull()) return {};
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(TodoStatusReminderView::kSideMargin, 0), picture);
    painter.end();
    return image;
}

}  // namespace

TodoStatusReminderView::TodoStatusReminderView(StatusBar& bar, FrameClock& clock, ReducedMotion& reducedMotion,
                                               QObject* parent)
    : QObject(parent), bar_(bar), clock_(clock), reducedMotion_(reducedMotion), rasterFont_(StatusButton::defaultFont()) {
    connect(&reducedMotion_, &ReducedMotion::reducedChanged, this, [this] { displayOptionsChanged(); });
    connect(&bar_, &StatusBar::screenParametersChanged, this, [this] { displayOptionsChanged(); });
    connect(&bar_, &StatusBar::itemsShownChanged, this, [this] { displayOptionsChanged(); });
}

TodoStatusReminderView::~TodoStatusReminderView() { stop(); }

void TodoStatusReminderView::present(const std::weak_ptr<TodoReminderAlertSink>& sink,
                                     const std::optional<QString>& text, bool announcing,
                                     const std::optional<QUuid>& id, std::optional<bool> reduceMotion) {
    const bool attachmentChanged = !sameOwner(sink_, sink);
    if (attachmentChanged) {
        stop();
        sink_ = sink;
    }
    text_ = text.value_or(QString());
    announcing_ = announcing;

    bool restarted = false;
    if (id != id_) {
        began_ = clock_.now();
        lastFrame_.reset();
        restarted = true;
        id_ = id;
        // A rest belonged to the old run: the new one moves now.
        clock_.removeListener(restToken_);
        restToken_ = 0;
    }

    // A bar of still pictures (the tray) shows the still alert, changed only when what it
    // shows changes: a reminder falling due, one handled.
    const bool reduce = reduceMotion.value_or(reducedMotion_.isReduced()) || !bar_.showsMotion();
    const double scale = bar_.largestScale();
    const std::shared_ptr<TodoReminderAlertSink> target = sink_.lock();
    const QFont font = target ? target->alertFont() : StatusButton::defaultFont();

    const QString key = TodoReminderMenuArtwork::cacheKey(text_, announcing_, font, scale) + u'|' +
                        (reduce ? QStringLiteral("true") : QStringLiteral("false"));
    const bool keyChanged = key != environmentKey_;
    environmentKey_ = key;
    reduceMotion_ = reduce;
    rasterScale_ = scale;
    rasterFont_ = font;

    if (!text_.isEmpty() && (attachmentChanged || restarted || keyChanged)) renderFrame(true, clock_.now());

    if (text_.isEmpty() || !id_ || reduceMotion_ || sink_.expired()) {
        stop();
    } else {
        startDisplayLinkIfNeeded();
    }
}

void TodoStatusReminderView::renderFrame(bool force, double time) {
    if (text_.isEmpty()) return;
    const std::shared_ptr<TodoReminderAlertSink> target = sink_.lock();
    if (!target) {
        // The button is gone: nothing more to animate.
        stop();
        return;
    }
    std::optional<TodoCheckmarkFrame> frame;
    if (id_ && !reduceMotion_) frame = TodoCheckmarkFrame::at(time - began_);
    if (!force && frame == lastFrame_) return;
    // A bar that shows a new picture only so often (the tray sends each over the bus to
    // the desktop's panel) gets no more; a tick a little early still counts.
    const double period = bar_.picturePeriod();
    if (!force && period > 0 && time - lastDeliveredAt_ < period * 0.9) return;
    const bool square = !bar_.reportsGeometry();
    lastFrame_ = frame;

    QImage framed;
    if (square) {
        framed = artwork_.squareImage(announcing_, rasterScale_, frame);
    } else if (const QImage picture = artwork_.image(text_, announcing_, rasterFont_, rasterScale_, frame);
               !picture.isNull()) {
        framed = withMargins(picture);
    }
    if (framed.isNull()) return;
    lastDeliveredAt_ = time;
    target->showAlertPicture(StatusImage{framed, false});
}

void TodoStatusReminderView::startDisplayLinkIfNeeded() {
    // Nobody shows the item (a tray bar without a tray): nothing to animate for.
    if (!bar_.showsItems()) {
        stop();
        return;
    }
    const std::optional<ScreenInfo> chosen = fastestScreen(bar_.screens());
    if (!chosen) return;
    // Ticks no faster than the bar shows pictures.
    const double period = bar_.picturePeriod();
    const double screenRate = 1 / FrameClock::framePeriodFor(chosen->refreshRate);
    const double rate = period > 0 ? std::min(screenRate, 1 / period) : screenRate;
    // Ticking or resting for this screen at this rate: nothing to change.
    if (isAnimating() && displayScreen_ && displayScreen_->name == chosen->name && tickRate_ == rate) return;
    stop();
    displayScreen_ = chosen;
    tickRate_ = rate;
    startTicks();
}

void TodoStatusReminderView::startTicks() {
    token_ = clock_.addListener(tickRate_, [this](double targetTimestamp) { tick(targetTimestamp); });
}

void TodoStatusReminderView::tick(double targetTimestamp) {
    renderFrame(false, targetTimestamp);
    if (token_ != 0) restIfStill(targetTimestamp);
}

void TodoStatusReminderView::restIfStill(double targetTimestamp) {
    // Not before the still picture is out (a bar that paces its pictures may have held it back).
    if (lastFrame_ != TodoCheckmarkFrame::still()) return;
    const std::optional<double> end = TodoCheckmarkFrame::restEnd(targetTimestamp - began_);
    if (!end) return;
    // A frame early, as the tick for the first moving frame would come.
    const double wakeAt = began_ + *end - 1 / tickRate_;
    // The next tick comes no later than that (at this tick's target): keep ticking.
    if (wakeAt <= targetTimestamp) return;
    clock_.removeListener(token_);
    token_ = 0;
    restToken_ = clock_.wakeAt(wakeAt, [this](double now) { wake(now); });
}

void TodoStatusReminderView::wake(double now) {
    restToken_ = 0;
    startTicks();
    // The frame this wake stands in for a tick of; the ticks go on from here.
    renderFrame(false, now + 1 / tickRate_);
}

void TodoStatusReminderView::displayOptionsChanged() {
    if (sink_.expired()) return;
    const std::optional<QString> text = text_.isEmpty() ? std::nullopt : std::optional<QString>(text_);
    present(sink_, text, announcing_, id_, std::nullopt);
    renderFrame(true, clock_.now());
}

void TodoStatusReminderView::stop() {
    clock_.removeListener(token_);
    clock_.removeListener(restToken_);
    token_ = 0;
    restToken_ = 0;
    displayScreen_.reset();
}

}  // namespace quillon
