#pragma once
// Where the inline editors draw their caret: a bar 2 px wide, centred on the glyphs rather
// than on the line box, never taller than the line, with its left edge on a device pixel.
#include <QRectF>
#include <optional>

namespace quillon {

inline constexpr double caretWidth = 2.0;

// `proposed` is the line box at the insertion point. The caret centre sits `verticalOffset`
// below the box centre, it is `height` tall (the box height when unset) but clipped to the
// box, and its x is rounded to the pixel grid of `scale` device pixels per px.
QRectF alignedCaretRect(const QRectF& proposed, double verticalOffset, std::optional<double> height, double scale);

}  // namespace quillon
