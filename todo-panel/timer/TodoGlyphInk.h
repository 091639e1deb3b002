#pragma once
// Ink measurements of one line of text from its glyph outlines rather than the
// font's metrics, so the timer card and the countdown set-up can line the ink of
// their captions and digits up exactly. Coordinates are y-down from the baseline.
#include <QFont>
#include <QRectF>
#include <QString>

namespace quillon::TodoGlyphInk {

// The outline bounds of `text` drawn at the origin (empty text: an empty rectangle).
QRectF bounds(const QString& text, const QFont& font);
// How far the first character's ink must move right to start 0.5 pt inside the edge.
double leadingShift(const QString& text, const QFont& font);
// How far the lowest ink reaches below the baseline (negative when it stays above).
double inkBottom(const QString& text, const QFont& font);

}  // namespace quillon::TodoGlyphInk
