#pragma once
// The two pictures of the to-do status item: `idle`, the to-do glyph shown while
// no reminder alert is up, and `pending`, the same glyph with a round hole in its
// top-right corner holding a due dot. Both are 18 px template images (black on
// transparent), made once on first use; the reminder capsule draws them in white.
#include <QString>

#include "platform/menubar/StatusImage.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

class TodoReminderStatusArtwork {
public:
    static constexpr double kSide = 18;

    static const VectorImage& idle();
    static const VectorImage& pending();

    // `idle` rasterised at `scale` pixels per point as a template status image (the
    // picture the shell puts on the to-do button while no alert is shown).
    static StatusImage idleStatusImage(double scale);

    static QString idleDescription() { return QStringLiteral("待办提醒"); }
    static QString pendingDescription() { return QStringLiteral("有到期待处理的提醒"); }
};

}  // namespace quillon
