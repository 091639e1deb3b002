#pragma once
// The vertical change of the motto text: the new text rises from below into place
// while the old one leaves upward, over 0.35 s; with reduced motion the old text
// fades out and the new one fades in over 0.18 s instead. Both follow the cubic
// timing curve (0.4, 0) (0.2, 1). Pure: every value is a function of `now`.
#include <QEasingCurve>

namespace quillon {

// Where both texts are at one moment. Offsets are in points, y down (positive
// moves the text down); opacities run from 0 to 1.
struct MottoSlideSample {
    double incomingOffset = 0;
    double incomingOpacity = 1;
    double outgoingOffset = 0;
    double outgoingOpacity = 0;

    friend bool operator==(const MottoSlideSample&, const MottoSlideSample&) = default;
};

class MottoVerticalSlide {
public:
    static constexpr double kDuration = 0.35;
    static constexpr double kReducedDuration = 0.18;

    // A change across a text slot `height` points high, begun at `startedAt`.
    MottoVerticalSlide(double height, bool reduceMotion, double startedAt);

    double duration() const { return reduceMotion_ ? kReducedDuration : kDuration; }
    double startedAt() const { return startedAt_; }
    bool reduceMotion() const { return reduceMotion_; }
    bool isFinished(double now) const { return now >= startedAt_ + duration(); }

    // The eased progress of the change at `now`: 0 before it begins, 1 once it ended.
    double progress(double now) const;
    // Both texts at `now`. Once finished only the new text shows, in place.
    MottoSlideSample sample(double now) const;

    // The timing curve of the change.
    static QEasingCurve curve();

private:
    double height_;
    bool reduceMotion_;
    double startedAt_;
    QEasingCurve curve_;
};

}  // namespace quillon
