#pragma once
// The icon-and-caption picture of one shortcut, drawn by its tile and, during a
// drag, by the canvas. Rectangles are relative to the cell's top-left corner.
#include <QColor>
#include <QPointF>
#include <QRectF>

#include "quick-launch/model/QuickLaunchItem.h"

class QPainter;

namespace quillon {

class QuickLaunchIcons;

struct QuickLaunchTileFace {
    static inline const QRectF iconRect{25, 8, 40, 40};
    static inline const QRectF captionRect{18, 56, 54, 20};
    static constexpr double captionFontSize = 13;

    // Draws the face at `origin` at `opacity`; the caption only when `withCaption`.
    static void draw(QPainter& painter, QuickLaunchIcons& icons, const QuickLaunchItem& item, QPointF origin,
                     double opacity, bool withCaption, const QColor& label);
    // Whether the name is wider than the caption in its 13-point font.
    static bool captionTruncates(const QString& name);
    // All of the name the caption can show (TextHeadFit::overflowingHead): what is drawn
    // and cut with an ellipsis, never the whole of a long name.
    static QString shownCaption(const QString& name);
};

}  // namespace quillon
