#pragma once
// Where text stands in the fixed-height lines of the to-do list. The editors lay their
// lines out with Qt's fixed line heights, which put the baseline a set distance down the
// line box; titles drawn by the cards use the same distance, so an editor opened over a
// title shows its text exactly where the title was.
#include <QFont>
#include <QString>

class QPainter;

namespace quillon::TodoTextLine {

// The baseline's distance from the top of a `lineHeight` line of `font` in the editors.
double baseline(const QFont& font, double lineHeight);
// The vertical middle of the ink of `text` above its baseline (positive upward).
double inkMiddle(const QString& text, const QFont& font);
// Cap height of `font`.
double capHeight(const QFont& font);

}  // namespace quillon::TodoTextLine
