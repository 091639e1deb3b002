#pragma once
// How a panel toast enters and leaves: it fades in over 0.22 s easing out and
// fades out over 0.18 s easing in, sliding up from 8 points below its resting
// place and back down again, or only fading while motion is to be reduced.
#include <QEasingCurve>

namespace quillon {

struct ToastMotionPhase {
    double duration = 0;
    QEasingCurve curve;
    // The downward displacement the toast enters from or leaves towards.
    double offset = 0;
};

struct PanelToastMotion {
    ToastMotionPhase insertion;
    ToastMotionPhase removal;

    static constexpr double slideDistance = 8;

    static PanelToastMotion transition(bool reduceMotion);

    // The cubic timing curves: ease-out (0, 0) (0.58, 1) and ease-in (0.42, 0) (1, 1).
    static QEasingCurve easeOut();
    static QEasingCurve easeIn();
};

}  // namespace quillon
