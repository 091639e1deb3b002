/*
 * Paints a panel resize from crops of an old and a new picture. Two inputs drive it independently:
 * clock ticks change the opacities of the middle bands, while reported container heights move the
 * footer and the clip. Both only store state and request a repaint, and paintEvent() puts the
 * bands together from that state. prepare() has to come before animate(), since it sets the
 * opacities the fade starts from.
 */
#include "shell/panel/PanelResizePresentation.h"

#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "shell/panel/PanelTimingCurves.h"

namespace quillon {

namespace {

// Rows [y0, y0 + height) of a picture `logicalWidth` points wide, drawn at `y`.
void drawBand(QPainter& painter, const QImage& picture, double logicalWidth, double y0, double height, double y,
              double opacity) {
    if (picture.isNull() || !(height > 0) || !(logicalWidth > 0) || opacity <= 0) return;
    // Pixels per point, taken from the width: a picture 800 pixels wide shown at 400 points gives
    // 2, so a band starting at point 30 is read from pixel row 60.
    const double s = picture.width() / logicalWidth;
    painter.setOpacity(opacity);
    painter.drawImage(QRectF(0, y, logicalWidth, height), picture, QRectF(0, y0 * s, picture.width(), height * s));
}

double screenRate(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen ? screen->refreshRate() : 60.0;
}

}  // namespace

PanelResizePresentation::PanelResizePresentation(const QImage& source, QSizeF sourceSize, QSizeF targetSize,
                                                 FrameClock& clock, QWidget* parent)
    : QWidget(parent), clock_(clock), source_(source), sourceSize_(sourceSize), targetSize_(targetSize) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Growing uncovers only new rows; what moves is repainted by followNativeViewport.
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::NoFocus);
    surfaceHeight_ = sourceSize.height();
}

PanelResizePresentation::~PanelResizePresentation() {
    // The listener captures this view, so it must be gone before the view is. The clock is held by
    // reference and has to outlive the view.
    clock_.removeListener(token_);
}

void PanelResizePresentation::prepare(const QImage& target, const PanelResizeContent& content,
                                      std::optional<QSizeF> targetSize) {
    // The size is replaced first because both the comparison and the bands below are computed from
    // it.
    if (targetSize) targetSize_ = *targetSize;
    continuousCrossfade_ = content.continuousCrossfade;
    crossfadesChanges_ = content.crossfadesChanges;
    target_ = target;

    std::optional<PanelResizeRegions> matched;
    if (content.matchesUnchangedContent) {
        const double ignored = content.ignoredBottomOverlayHeight ? content.ignoredBottomOverlayHeight() : 0.0;
        matched = PanelResizeRegions::matching(source_, sourceSize_, target_, targetSize_, ignored);
    }
    bands_ = PanelResizeBands::compute(sourceSize_, targetSize_, content, matched);

    outgoingOpacity_ = crossfadesChanges_ ? 1 : 0;
    incomingOpacity_ = crossfadesChanges_ ? 0 : 1;
    footerTop_ = bands_.footerStartY();
    clipHeight_.reset();
    fill_.reset();
    if (bands_.clipsMiddle) {
        clipHeight_ = bands_.sourceMiddleHeight();
        // A shrinking panel: what neither middle band covers is filled with the new picture's colour.
        if (*clipHeight_ > bands_.targetMiddleHeight() && !target_.isNull()) {
            // The colour is sampled near the left edge at half height; a picture narrower than
            // five pixels uses its last column.
            const int column = std::min(target_.width() - 1, 4);
            const QColor colour = target_.pixelColor(column, target_.height() / 2);
            if (colour.isValid()) fill_ = colour;
        }
    }
    prepared_ = true;
    update();
}

void PanelResizePresentation::animate(double duration, bool followsNativeViewport, std::function<void()> completion) {
    followsNativeViewport_ = followsNativeViewport;
    // A second call replaces the running one: its listener goes here, and a completion still held
    // in the member is overwritten without being run.
    clock_.removeListener(token_);
    token_ = 0;
    completion_ = std::move(completion);
    start_ = clock_.now();
    duration_ = std::isfinite(duration) ? std::max(duration, 0.0) : 0.0;
    // A resize of no length (reduced motion) shows the new middle at once, without a cross-fade.
    crossfade_ = (crossfadesChanges_ && duration_ > 0) ? (continuousCrossfade_ ? 0.2 : 0.14) : 0.0;
    // The fade starts from the opacities shown now, so a restart does not jump back to the old
    // picture.
    outgoingFrom_ = outgoingOpacity_;
    incomingFrom_ = incomingOpacity_;
    if (std::max(duration_, crossfade_) <= 0) {
        finish();
        return;
    }
    token_ = clock_.addListener(screenRate(this), [this](double timestamp) { tick(timestamp); });
}

void PanelResizePresentation::tick(double timestamp) {
    const double elapsed = timestamp - start_;
    if (crossfadesChanges_ && crossfade_ > 0) {
        const double linear = std::clamp(elapsed / crossfade_, 0.0, 1.0);
        const double f = panelcurves::standard().valueForProgress(linear);
        outgoingOpacity_ = outgoingFrom_ + (0.0 - outgoingFrom_) * f;
        incomingOpacity_ = incomingFrom_ + (1.0 - incomingFrom_) * f;
        update();
    }
    // The longer of the two decides: a 0.1 s resize with a 0.2 s fade ends at 0.2 s.
    if (elapsed >= std::max(duration_, crossfade_)) finish();
}

void PanelResizePresentation::finish() {
    clock_.removeListener(token_);
    token_ = 0;
    // With a zero duration no tick has run, so the final opacities have to be set here.
    if (crossfadesChanges_) {
        outgoingOpacity_ = 0;
        incomingOpacity_ = 1;
        update();
    }
    // Emptying the member first hands the completion on only once. It is queued so that one which
    // removes this view does not destroy it inside tick(); if the view goes first, Qt drops the
    // call.
    if (auto completion = std::exchange(completion_, nullptr)) {
        QMetaObject::invokeMethod(this, std::move(completion), Qt::QueuedConnection);
    }
}

void PanelResizePresentation::followNativeViewport(double height) {
    if (!followsNativeViewport_ || surfaceHeight_ == height) return;
    const double change = targetSize_.height() - sourceSize_.height();
    double f = 1;
    // With practically equal heights the division below would be meaningless, so f stays 1 and the
    // clip takes its final height.
    if (std::fabs(change) >= 0.001) {
        // From 300 to 200, a container at 275 gives -25 / -100 = 0.25.
        f = (height - sourceSize_.height()) / change;
        // Written as a negation so that a NaN also becomes 0.
        if (!(f > 0)) f = 0;
        if (f > 1) f = 1;
    }
    // Only what lies below the highest moving edge changes: repaint from there down.
    double firstChanged = std::min(surfaceHeight_, height);
    surfaceHeight_ = height;
    if (prepared_) {
        const double footerTop = height - bands_.footer;
        // Both the old and the new footer position count, because the rows the footer leaves need
        // repainting too.
        firstChanged = std::min({firstChanged, footerTop_, footerTop});
        footerTop_ = footerTop;
        if (clipHeight_) {
            // With an upper band of 100 and heights from 300 to 200, f = 0.25 gives 200 - 25 =
            // 175, so the clip ends at 275, the container's own height.
            const double clip = bands_.sourceMiddleHeight() + f * (bands_.targetMiddleHeight() - bands_.sourceMiddleHeight());
            firstChanged = std::min(firstChanged, bands_.targetUpper + std::min(*clipHeight_, clip));
            clipHeight_ = clip;
        }
    }
    // Rounded down and one row higher, so a partly covered row at a fractional edge is repainted
    // as well.
    const int top = std::max(0, static_cast<int>(std::floor(firstChanged)) - 1);
    update(QRect(0, top, width(), std::max(0, this->height() - top)));
}

void PanelResizePresentation::paintEvent(QPaintEvent*) {
    // The surface lies exactly over the content area, whose corners the window's mask
    // rounds; a rectangular clip is enough and keeps every frame cheap.
    QPainter painter(this);
    painter.setClipRect(QRectF(0, 0, sourceSize_.width(), surfaceHeight_));

    if (!prepared_) {
        drawBand(painter, source_, sourceSize_.width(), 0, sourceSize_.height(), 0, 1);
        return;
    }
    const double W = targetSize_.width();
    const double w = sourceSize_.width();
    drawBand(painter, target_, W, 0, bands_.targetUpper, 0, 1);

    const double outgoingHeight = bands_.outgoingBottom() - bands_.outgoingTop();
    const double incomingHeight = bands_.incomingBottom() - bands_.incomingTop();
    if (clipHeight_) {
        painter.save();
        // Intersecting keeps the surface clip set above in force.
        painter.setClipRect(QRectF(0, bands_.targetUpper, W, std::max(*clipHeight_, 0.0)), Qt::IntersectClip);
        const double T = bands_.targetMiddleHeight();
        // For a clip of 180 and a new middle of 120, the lower 60 points are filled, beneath both
        // pictures.
        if (fill_ && *clipHeight_ > T) {
            painter.setOpacity(1);
            painter.fillRect(QRectF(0, bands_.targetUpper + T, W, *clipHeight_ - T), *fill_);
        }
        drawBand(painter, source_, w, bands_.outgoingTop(), outgoingHeight, bands_.targetUpper, outgoingOpacity_);
        drawBand(painter, target_, W, bands_.incomingTop(), incomingHeight, bands_.targetUpper, incomingOpacity_);
        painter.restore();
    } else {
        drawBand(painter, source_, w, bands_.outgoingTop(), outgoingHeight, bands_.outgoingTop(), outgoingOpacity_);
        drawBand(painter, target_, W, bands_.incomingTop(), incomingHeight, bands_.incomingTop(), incomingOpacity_);
    }
    // Drawn last and opaque, since the middle bands may reach under the footer while it moves.
    drawBand(painter, target_, W, bands_.targetFooterY(), bands_.footer, footerTop_, 1);
}

}  // namespace quillon
