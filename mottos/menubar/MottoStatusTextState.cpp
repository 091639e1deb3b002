/*
 * Holds the motto line with its mode, slot size and flags, and turns them into positioned text
 * layers for a given moment. Every setter that finds a real change, apart from hovering, goes
 * through render, which discards the running slide or marquee and decides anew which one applies.
 * Between renders, layers and frameInterval only read that result, so callers must pass times from
 * one clock.
 */
#include "mottos/menubar/MottoStatusTextState.h"

#include <cmath>

#include "mottos/menubar/MottoMenuBarText.h"
#include "mottos/rules/MottoTextRules.h"

namespace quillon {

MottoStatusTextState::MottoStatusTextState(QFont font) : font_(std::move(font)) {}

double MottoStatusTextState::textWidth(const QString& text) const {
    return MottoMenuBarText::width(text, font_);
}

void MottoStatusTextState::update(const QString& text, MottoDisplayMode mode, double now) {
    const QString line = MottoTextRules::menuBarText(text);
    // Compared as the converted line, so presenting the same motto again leaves a running
    // animation undisturbed.
    if (line == text_ && mode == mode_) return;
    std::optional<QString> previous;
    // mode_ still holds the old mode here, so switching into vertical together with a new text
    // does not slide.
    if (line != text_ && mode_ == MottoDisplayMode::vertical && mode == MottoDisplayMode::vertical &&
        !text_.isEmpty() && !line.isEmpty()) {
        previous = text_;
    }
    text_ = line;
    mode_ = mode;
    render(previous, now);
}

bool MottoStatusTextState::hasContent() const {
    return size_.width() > 0 && size_.height() > 0 && visible_ && !text_.isEmpty();
}

QString MottoStatusTextState::segmentText() const {
    return text_ + MottoMenuBarText::kLoopSeparator;
}

void MottoStatusTextState::render(const std::optional<QString>& previous, double now) {
    // Counted even when nothing can be drawn, so the view also drops bitmaps that no longer apply.
    ++renders_;
    horizontalLoop_ = false;
    segmentWidth_ = 0;
    slide_.reset();
    marquee_.reset();
    outgoingText_ = previous;
    if (!hasContent()) return;

    // Reduced motion keeps a long line still; it is cut with an ellipsis instead.
    horizontalLoop_ = mode_ == MottoDisplayMode::horizontal && textWidth(text_) > size_.width() && !reduceMotion_;
    // One rounded width serves as the marquee's segment and as the distance between the copies:
    // 300.2 becomes 301 in both, so they cannot drift apart.
    if (horizontalLoop_) segmentWidth_ = std::ceil(textWidth(segmentText()));

    if (previous) {
        slide_.emplace(size_.height(), reduceMotion_, now);
    } else if (horizontalLoop_) {
        marquee_.emplace(segmentWidth_, now);
        // A loop rebuilt under the pointer starts paused.
        if (hovered_) marquee_->pause(now);
    }
}

// Ends a running slide, so a caller changing size and text together sets the size first, as
// present does; the reverse order would cancel the new slide.
void MottoStatusTextState::setSize(QSizeF size, double now) {
    if (size == size_) return;
    size_ = size;
    render(std::nullopt, now);
}

void MottoStatusTextState::setVisible(bool visible, double now) {
    if (visible == visible_) return;
    visible_ = visible;
    render(std::nullopt, now);
}

void MottoStatusTextState::setReduceMotion(bool reduced, double now) {
    if (reduced == reduceMotion_) return;
    reduceMotion_ = reduced;
    render(std::nullopt, now);
}

bool MottoStatusTextState::setHovered(bool hovered, double now) {
    if (hovered == hovered_) return false;
    // Recorded even without a loop, because render reads it to start a later marquee paused.
    hovered_ = hovered;
    if (horizontalLoop_ && marquee_) {
        if (hovered) {
            marquee_->pause(now);
        } else {
            marquee_->resume(now);
        }
    }
    return true;
}

void MottoStatusTextState::settle(double now) {
    // No render here: the bitmaps stay valid, and without the slide frameInterval answers none.
    if (slide_ && slide_->isFinished(now)) slide_.reset();
}

std::optional<double> MottoStatusTextState::frameInterval() const {
    if (!visible_) return std::nullopt;
    if (horizontalLoop_) return hovered_ ? kPausedFrameInterval : kFrameInterval;
    if (slide_) return kFrameInterval;
    return std::nullopt;
}

std::vector<MottoTextLayerSample> MottoStatusTextState::layers(double now) const {
    std::vector<MottoTextLayerSample> result;
    if (!hasContent()) return result;
    const double height = size_.height();
    const MottoSlideSample slide = slide_ ? slide_->sample(now) : MottoSlideSample{};
    if (outgoingText_ && slide.outgoingOpacity > 0) {
        result.push_back({MottoTextLayerRole::outgoing, QRectF(0, slide.outgoingOffset, size_.width(), height),
                          slide.outgoingOpacity});
    }
    const double shift = marquee_ ? marquee_->offset(now) : 0;
    result.push_back({MottoTextLayerRole::current,
                      QRectF(shift, slide.incomingOffset, currentLayerWidth(), height), slide.incomingOpacity});
    // With a segment of 301 and a shift of -100, the copies start at -100 and 201.
    if (horizontalLoop_) {
        result.push_back(
            {MottoTextLayerRole::repeat, QRectF(segmentWidth_ + shift, 0, segmentWidth_, height), 1.0});
    }
    return result;
}

}  // namespace quillon
