#pragma once
// The three line drawings that stand for a shortcut without a picture of its
// own: a globe for web pages, a sheet with a folded corner for files and a
// folder for folders. Each is a stroked outline on the 24 by 24 grid (origin top
// left, y down), never filled.
#include <QColor>
#include <QString>

#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon::QuickLaunchGlyph {

// The outline of "globe", "file" or "folder" in grid units; empty for any other name.
GlyphPath path(const QString& name);

// The stroke width, in grid units, of a glyph drawn at `size` points (the small globe
// uses its own two widths, see image()).
double strokeUnits(double size);

// A `size` × `size` point image of the glyph, stretched to whatever rectangle it is
// drawn into. A template draws black (tinted where used); otherwise the outline is drawn
// in `ink`. At 18 points or less the globe's circle is drawn thicker than its inner lines.
VectorImage image(const QString& name, double size, bool isTemplate, const QColor& ink = Qt::black);

}  // namespace quillon::QuickLaunchGlyph
