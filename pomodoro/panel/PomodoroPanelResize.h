#pragma once
// What the Pomodoro panel asks of its window when a session begins or ends: grow
// or shrink to `height` over `duration` seconds, the upper region changing from
// `sourceUpperHeight` to `targetUpperHeight` above a footer of `footerHeight`
// that keeps its height and moves with the bottom edge. The window calls `update`
// once, when the new content is to be shown, and `completion` when the resize has
// ended; a window that cannot animate calls both at once.
//
// The shell turns it into its resize description with these fixed choices: no
// source snapshot, no matching of unchanged content, minimum heights 0, the short
// cross-fade, changes cross-faded, no ignored bottom overlay, no measured target
// size, no animation at the same size.
#include <functional>

namespace quillon {

struct PomodoroPanelResize {
    static constexpr double kDuration = 0.34;

    double height = 0;
    double duration = kDuration;
    double sourceUpperHeight = 0;
    double targetUpperHeight = 0;
    double footerHeight = 0;
    std::function<void()> update;
    std::function<void()> completion;
};

}  // namespace quillon
