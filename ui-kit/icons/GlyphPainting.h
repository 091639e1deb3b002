#pragma once
// Stroking and filling glyph paths with the round caps and joins every glyph uses.
#include <QColor>

#include "ui-kit/icons/GlyphPath.h"

class QPainter;

namespace quillon {

// Strokes `path` with round caps and round joins (miter limit 10, no dashes).
void strokeGlyph(QPainter& painter, const GlyphPath& path, double width, const QColor& color);
void fillGlyph(QPainter& painter, const GlyphPath& path, const QColor& color, Qt::FillRule rule = Qt::WindingFill);

}  // namespace quillon
