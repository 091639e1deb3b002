#include "mottos/menubar/MottoStatusTextView.h"

#include <algorithm>

#include "mottos/menubar/MottoFrameRenderer.h"
#include "mottos/menubar/MottoMarqueeSteps.h"
#include "mottos/menubar/MottoStatusSink.h"
#include "mottos/menubar/MottoTextBitmap.h"
#include "mottos/rules/MottoTextRules.h"
#include "platform/motion/ReducedMotion.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/style/Typography.h"

namespace quillon {

namespace {

// A shared clock may tick faster than asked; ticks closer than this share of the
// interval to the last frame are skipped.
constexpr double kTickSlack = 0.003;
// How often a running marquee asks where the pointer is: each question is a round
// trip to the display server, and the bar's own enter report pauses it at once.
constexpr double kPointerCheckInterval = 0.1;

}  // namespace

MottoStatusTextView::MottoStatusTextView(MottoStatusSink& sink, FrameClock& clock, ReducedMotion& motion,
                                         QObject* parent)
    : QObject(parent),
      sink_(sink),
      clock_(clock),
      motion_(motion),
      font_(MenuBarTypography::font(0)),
      state_(font_) {
    state_.setReduceMotion(motion_.isReduced(), clock_.now());
    glyph_ = mottoGlyph(environment().scale);
    connect(&motion_, &ReducedMotion::reducedChanged, this, [this](bool) { refreshEnvironment(); });
}

MottoStatusTextView::~MottoStatusTextView() {
    clock_.removeListener(token_);
    clock_.removeListener(stepToken_);
}

StatusImage MottoStatusTextView::mottoGlyph(double scale) {
    return StatusImage{QuillonIcons::image(QuillonIcon::motto, kGlyphSize, kGlyphDescription).render(scale), true};
}

MottoStatusTextView::Environment MottoStatusTextView::environment() const {
    const double scale = sink_.scale();
    // A bar that shows each picture still (the tray) gets the still motto of reduced motion.
    return Environment{scale > 0 ? scale : 2, motion_.isReduced() || !sink_.showsMotion()};
}

MottoInkMeasure MottoStatusTextView::inkMeasure() const {
    return [this](const QImage& image) { return sink_.inkBounds(image); };
}

void MottoStatusTextView::present(const QString& text, MottoDisplayMode mode, bool showsText,
                                  const std::optional<QString>& layoutText) {
    const double now = clock_.now();
    shownBand_.reset();  // the item may be new: hand the band over again
    const QString line = MottoTextRules::menuBarText(text);
    reservedText_ = layoutText ? std::optional<QString>(MottoTextRules::menuBarText(*layoutText)) : std::nullopt;
    const QString sizing = reservedText_.value_or(line);

    const Environment current = environment();
    if (!rendered_ || rendered_->scale != current.scale) glyph_ = mottoGlyph(current.scale);
    geometry_ = MottoStatusGeometry::measure(glyph_, font_, sizing, showsText, inkMeasure());

    state_.setReduceMotion(current.reduceMotion, now);
    state_.setSize(geometry_->textFrame.size(), now);
    state_.setVisible(showsText, now);
    state_.update(line, mode, now);

    if (!rendered_ || *rendered_ != current || bitmapsOfRender_ != state_.renderCount() ||
        bitmapsInset_ != geometry_->textBottomInset) {
        refreshTextImages(current);
    }
    publishFrame(now);
    updateFrameClock();
}

void MottoStatusTextView::setHovered(bool hovered) {
    const double now = clock_.now();
    if (!state_.setHovered(hovered, now)) return;
    // The band holds exactly where the run stopped (at more than 30 steps a second
    // the last frame may lag a pixel behind); resuming goes on from there.
    if (hovered && runsBand()) publishFrame(now);
    updateFrameClock();
}

void MottoStatusTextView::refreshEnvironment() {
    const Environment current = environment();
    if (rendered_ && *rendered_ == current) return;
    const double now = clock_.now();
    shownBand_.reset();
    if (!rendered_ || rendered_->scale != current.scale) glyph_ = mottoGlyph(current.scale);
    // A new reduced-motion setting rebuilds the animations; a new scale only the bitmaps.
    state_.setReduceMotion(current.reduceMotion, now);
    refreshTextImages(current);
    publishFrame(now);
    updateFrameClock();
}

void MottoStatusTextView::refreshTextImages(const Environment& environment) {
    rendered_ = environment;
    bitmapsOfRender_ = state_.renderCount();
    bitmapsInset_ = geometry_ ? geometry_->textBottomInset : -1;
    currentBitmap_ = QImage();
    outgoingBitmap_ = QImage();
    if (!geometry_ || !state_.hasContent()) return;
    const std::optional<double> inset = geometry_->textBottomInset;
    const double height = state_.size().height();
    currentBitmap_ = MottoTextBitmap::draw(state_.currentLayerText(), QSizeF(state_.currentLayerWidth(), height),
                                           environment.scale, font_, inset);
    if (state_.outgoingText()) {
        outgoingBitmap_ = MottoTextBitmap::draw(*state_.outgoingText(), state_.size(), environment.scale, font_, inset);
    }
}

void MottoStatusTextView::publishFrame(double now) {
    if (!sink_.isAvailable() || !geometry_ || !(geometry_->artworkBounds.width() > 0)) return;
    lastFrameAt_ = now;
    if (runsBand()) {
        publishMarquee(now);
        return;
    }
    shownBand_.reset();
    if (!state_.isVisible()) {
        const std::optional<QRectF> ink = sink_.inkBounds(glyph_.image);
        sink_.show(glyph_, ink.value_or(QRectF(QPointF(0, 0), glyph_.size())));
        return;
    }
    std::vector<MottoFrameLayer> layers;
    for (const MottoTextLayerSample& sample : state_.layers(now)) {
        const QImage& bitmap = sample.role == MottoTextLayerRole::outgoing ? outgoingBitmap_ : currentBitmap_;
        layers.push_back({bitmap, sample.frame, sample.opacity});
    }
    const StatusImage frame = MottoFrameRenderer::compose(frameBackground(environment().scale), *geometry_, layers);
    if (frame.isNull()) return;
    sink_.show(frame, geometry_->spacingInk.value_or(QRectF(QPointF(0, 0), frame.size())));
}

void MottoStatusTextView::publishMarquee(double now) {
    const double scale = environment().scale;
    const StatusImage& background = frameBackground(scale);
    if (background.isNull()) return;
    bandScale_ = scale;
    const int column = MottoFrameRenderer::marqueeColumn(*geometry_, state_.marquee()->offset(now), scale);
    const StatusMarquee band =
        MottoFrameRenderer::marqueeBand(background, *geometry_, currentBitmap_, state_.segmentWidth());
    if (shownBand_ && shownBand_->sameAs(band) && shownBackground_ == background.image.cacheKey()) {
        sink_.moveMarquee(column);
        return;
    }
    sink_.showMarquee(background, geometry_->spacingInk.value_or(QRectF(QPointF(0, 0), background.size())), band,
                      column);
    shownBand_ = band;
    shownBackground_ = background.image.cacheKey();
}

const StatusImage& MottoStatusTextView::frameBackground(double scale) {
    const qint64 glyph = glyph_.image.cacheKey();
    if (background_.isNull() || backgroundGlyph_ != glyph || backgroundScale_ != scale ||
        backgroundBounds_ != geometry_->artworkBounds || backgroundIcon_ != geometry_->iconRect) {
        background_ = MottoFrameRenderer::background(glyph_, *geometry_, scale);
        backgroundGlyph_ = glyph;
        backgroundScale_ = scale;
        backgroundBounds_ = geometry_->artworkBounds;
        backgroundIcon_ = geometry_->iconRect;
    }
    return background_;
}

bool MottoStatusTextView::runsBand() const {
    return state_.isVisible() && state_.isLooping() && state_.marquee() && sink_.runsMarquee();
}

void MottoStatusTextView::updateFrameClock() {
    std::optional<double> wanted = sink_.isAvailable() ? state_.frameInterval() : std::nullopt;
    // A paused marquee on a bar that reports the pointer leaving has nothing to watch.
    if (state_.isLooping() && state_.isHovered() && sink_.reportsHover()) wanted.reset();
    // A running band is woken only when its column changes.
    const bool stepping = wanted && !state_.isHovered() && runsBand();
    if (stepping) wanted.reset();
    armStep(stepping);
    if (wanted == interval_) return;
    clock_.removeListener(token_);
    token_ = 0;
    interval_ = wanted;
    if (wanted) token_ = clock_.addListener(1.0 / *wanted, [this](double target) { tick(target); });
}

void MottoStatusTextView::armStep(bool stepping) {
    std::optional<double> at;
    if (stepping && geometry_) {
        // From the moment last shown (a wake may run a hair before the clock's now).
        const double from = std::max(clock_.now(), lastFrameAt_.value_or(clock_.now()));
        // At the scale the shown column was taken at (asking the bar again costs a look at every screen).
        const double scale = bandScale_ > 0 ? bandScale_ : environment().scale;
        at = MottoMarqueeSteps::next(*geometry_, *state_.marquee(), scale, from);
        if (at && !sink_.reportsHover()) {
            at = std::min(*at, pointerCheckedAt_ ? *pointerCheckedAt_ + kPointerCheckInterval : from);
        }
        // No more frames than the frame clock would give.
        if (at && lastFrameAt_) at = std::max(*at, *lastFrameAt_ + MottoStatusTextState::kFrameInterval);
    }
    if (at == stepAt_ && (stepToken_ != 0) == at.has_value()) return;
    clock_.removeListener(stepToken_);
    stepToken_ = 0;
    stepAt_ = at;
    if (at) stepToken_ = clock_.wakeAt(*at, [this](double now) { step(now); });
}

void MottoStatusTextView::tick(double now) {
    if (interval_ && lastFrameAt_ && now - *lastFrameAt_ < *interval_ - kTickSlack) return;
    if (!state_.isLooping()) {
        publishFrame(now);
        state_.settle(now);
    } else {
        if (!sink_.reportsHover() &&
            (!pointerCheckedAt_ || now - *pointerCheckedAt_ >= kPointerCheckInterval - kTickSlack)) {
            pointerCheckedAt_ = now;
            state_.setHovered(sink_.pointerInside(), now);
        }
        // A paused marquee needs no new frames; the slow clock only watches the pointer.
        if (state_.isHovered()) {
            lastFrameAt_ = now;
        } else {
            publishFrame(now);
        }
    }
    updateFrameClock();
}

void MottoStatusTextView::step(double now) {
    stepToken_ = 0;
    stepAt_.reset();
    if (!sink_.reportsHover() &&
        (!pointerCheckedAt_ || now - *pointerCheckedAt_ >= kPointerCheckInterval - kTickSlack)) {
        pointerCheckedAt_ = now;
        state_.setHovered(sink_.pointerInside(), now);
    }
    // Paused by that check, the band still shows the column it stopped at.
    publishFrame(now);
    updateFrameClock();
}

}  // namespace quillon
