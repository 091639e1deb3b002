/*
 * Holds the geometry of each glyph on the 24-unit grid and the rules that turn it into images or
 * widget shapes. Small builder functions return the outlines; the lookups choose one by icon, with
 * adjusted variants for small images. Template images scale the painter and convert the stroke
 * width into grid units, whereas shapes for views are transformed into the target rectangle first
 * and then aligned to device pixels. A new icon needs a case in the name and path lookups, and one
 * in the others where it differs from their defaults.
 */
#include "ui-kit/icons/QuillonIcon.h"

#include <QPainter>
#include <cmath>

#include "ui-kit/icons/GlyphPainting.h"
#include "ui-kit/icons/PixelGrid.h"

namespace quillon {

namespace {

GlyphPath generalPath() {
    GlyphPath p;
    p.addLine({14, 17}, {5, 17});
    p.addLine({19, 7}, {10, 7});
    p.addEllipse({14, 14, 6, 6});
    p.addEllipse({4, 4, 6, 6});
    return p;
}

GlyphPath menuBarGlyphPath() {
    GlyphPath p;
    p.addRoundedRect({3, 3, 18, 18}, 2);
    p.addLine({3, 9}, {21, 9});
    return p;
}

GlyphPath todoPath() {
    GlyphPath p;
    p.addEllipse({2, 2, 20, 20});
    p.addPolyline({{9, 12}, {11, 14}, {15, 10}});
    // Brings the circle's radius from 10 to 9.4, and the tick shrinks with it.
    return p.scaledAboutGridCenter(0.94);
}

// The hub is passed separately and has to be the centre of the dial: {4, 6, 16, 16} goes with (12,
// 14), and {3.85, 5.7, 16.3, 16.3} with (12, 13.85).
GlyphPath pomodoroPath(const QRectF& dial, QPointF hub) {
    GlyphPath p;
    p.addLine({10, 2}, {14, 2});
    p.addEllipse(dial);
    p.addLine(hub, hub + QPointF(3, -3));
    return p;
}


GlyphPath mottoTails(double startX, double control2X, double endX, double control1Y, double control2Y) {
    // One tail; the second is the first moved 11 units to the right.
    GlyphPath p;
    // The 11-unit step must match the one in mottoHeads, or the second tail separates from its
    // head.
    for (double dx : {0.0, 11.0}) {
        p.moveTo({startX + dx, 8.5});
        p.cubicTo({startX + dx, control1Y}, {control2X + dx, control2Y}, {endX + dx, 19});
    }
    return p;
}

GlyphPath quickLaunchPath(double scale) {
    GlyphPath p;
    p.moveTo({3.8, 3.8});
    p.lineTo({9.1, 19.8});
    p.lineTo({12.15, 12.15});
    p.lineTo({19.8, 9.1});
    p.close();
    return p.scaledAboutGridCenter(scale);
}

GlyphPath systemStatusPath() {
    // The centre lies below 12 because the arc lacks its bottom. With radius 9.4 the arc runs from
    // y 4.28 at the top to 19.72 at its ends, which centres it on the grid vertically.
    const QPointF center(12, 13.6789);
    GlyphPath p;
    // Clockwise on screen over the top, leaving a 100° gap at the bottom: 90°, 90°, 80°.
    p.addArc(center, 9.4, 140, 400, 90);
    // The needle goes 3.5 units right and 3.5 up from the centre, so its end has to follow if the
    // centre is moved.
    p.addLine(center, {15.5, 10.1789});
    return p;
}

GlyphPath sortPath() {
    GlyphPath p;
    p.addLine({6.5, 4}, {6.5, 20});
    p.addPolyline({{4, 6.5}, {6.5, 4}, {9, 6.5}});
    p.addPolyline({{4, 17.5}, {6.5, 20}, {9, 17.5}});
    p.addLine({13.5, 8}, {20, 8});
    p.addLine({13.5, 16}, {20, 16});
    return p;
}

GlyphPath archivePath() {
    GlyphPath p;
    p.moveTo({4, 9});
    p.lineTo({20, 9});
    p.lineTo({20, 18});
    p.quadTo({20, 20}, {18, 20});
    p.lineTo({6, 20});
    p.quadTo({4, 20}, {4, 18});
    p.close();
    // The lid starts at the box's upper left corner and ends at its upper right one, sharing the
    // edge at y 9. Box, lid and handle each contain curves, so pixel alignment leaves this whole
    // glyph unmoved.
    p.moveTo({4, 9});
    p.lineTo({6, 5});
    p.quadTo({6.5, 4}, {8, 4});
    p.lineTo({16, 4});
    p.quadTo({17.5, 4}, {18, 5});
    p.lineTo({20, 9});
    p.moveTo({9, 12});
    p.lineTo({9, 13});
    p.quadTo({9, 15}, {11, 15});
    p.lineTo({13, 15});
    p.quadTo({15, 15}, {15, 13});
    p.lineTo({15, 12});
    return p;
}

GlyphPath inboxPath() {
    GlyphPath p;
    p.moveTo({7, 3});
    p.lineTo({17, 3});
    p.lineTo({22, 12});
    p.lineTo({22, 20});
    p.quadTo({22, 21}, {21, 21});
    p.lineTo({3, 21});
    p.quadTo({2, 21}, {2, 20});
    p.lineTo({2, 12});
    p.close();
    // The tray's edge starts and ends on the box's sides at y 12, exactly where the slanted upper
    // sides begin.
    p.addPolyline({{2, 12}, {7.5, 12}, {9.5, 15}, {14.5, 15}, {16.5, 12}, {22, 12}});
    return p;
}

GlyphPath aboutPath() {
    GlyphPath p;
    p.addEllipse({2, 2, 20, 20});
    p.addLine({12, 11}, {12, 17});
    // A 0.05-unit segment: the round cap turns it into a dot as wide as the stroke.
    p.addLine({12, 7}, {12, 7.05});
    return p;
}

GlyphPath mottoHeads(const QRectF& left, double radius) {
    GlyphPath p;
    p.addRoundedRect(left, radius);
    p.addRoundedRect(left.translated(11, 0), radius);
    return p;
}

}  // namespace

double roundedToHalfPoint(double value) { return std::round(value * 2) / 2; }

QString QuillonIcons::name(QuillonIcon icon) {
    switch (icon) {
    case QuillonIcon::general: return QStringLiteral("general");
    case QuillonIcon::menuBar: return QStringLiteral("menuBar");
    case QuillonIcon::todo: return QStringLiteral("todo");
    case QuillonIcon::pomodoro: return QStringLiteral("pomodoro");
    case QuillonIcon::motto: return QStringLiteral("motto");
    case QuillonIcon::quickLaunch: return QStringLiteral("quickLaunch");
    case QuillonIcon::systemStatus: return QStringLiteral("systemStatus");
    case QuillonIcon::sort: return QStringLiteral("sort");
    case QuillonIcon::archive: return QStringLiteral("archive");
    case QuillonIcon::inbox: return QStringLiteral("inbox");
    case QuillonIcon::about: return QStringLiteral("about");
    }
    // Reached only for a value outside the enumeration. Without a default case, compilers can warn
    // when a new icon is not handled.
    return {};
}

// The sort, archive and inbox glyphs have no module of their own and are never returned here.
QuillonIcon QuillonIcons::forModule(SettingsModule module) {
    switch (module) {
    case SettingsModule::general: return QuillonIcon::general;
    case SettingsModule::menuBar: return QuillonIcon::menuBar;
    case SettingsModule::todo: return QuillonIcon::todo;
    case SettingsModule::pomodoro: return QuillonIcon::pomodoro;
    case SettingsModule::motto: return QuillonIcon::motto;
    case SettingsModule::quickLaunch: return QuillonIcon::quickLaunch;
    case SettingsModule::systemStatus: return QuillonIcon::systemStatus;
    case SettingsModule::about: return QuillonIcon::about;
    }
    return QuillonIcon::about;
}

GlyphPath QuillonIcons::path(QuillonIcon icon) {
    switch (icon) {
    case QuillonIcon::general: return generalPath();
    case QuillonIcon::menuBar: return menuBarGlyphPath();
    case QuillonIcon::todo: return todoPath();
    case QuillonIcon::pomodoro: return pomodoroPath({4, 6, 16, 16}, {12, 14});
    case QuillonIcon::motto: return mottoTails(9.5, 8.1, 4.25, 13.7, 17.3);
    case QuillonIcon::quickLaunch: return quickLaunchPath(1.1);
    case QuillonIcon::systemStatus: return systemStatusPath();
    case QuillonIcon::sort: return sortPath();
    case QuillonIcon::archive: return archivePath();
    case QuillonIcon::inbox: return inboxPath();
    case QuillonIcon::about: return aboutPath();
    }
    return {};
}

// Only four glyphs have a small variant; the rest fall through to the full-size outline.
GlyphPath QuillonIcons::menuBarPath(QuillonIcon icon) {
    switch (icon) {
    case QuillonIcon::pomodoro: return pomodoroPath({3.85, 5.7, 16.3, 16.3}, {12, 13.85});
    case QuillonIcon::motto: return mottoTails(9.25, 7.9, 4.4, 13.6, 17.25);
    case QuillonIcon::quickLaunch: return quickLaunchPath(1.04);
    case QuillonIcon::systemStatus:
        // 6 % larger and lifted by 4/3 of a unit: p' = 1.06·(p − (12, 12)) + (12, 10.6667).
        return systemStatusPath().transformed(QTransform(1.06, 0, 0, 1.06, 12 - 1.06 * 12, 10.6667 - 1.06 * 12));
    default: return path(icon);
    }
}

GlyphPath QuillonIcons::filledPart(QuillonIcon icon, bool small) {
    // Every other icon gets an empty path, so callers can ask for the filled part without checking
    // the icon first.
    if (icon != QuillonIcon::motto) return {};
    return small ? mottoHeads({3.1, 3.9, 7.5, 7.6}, 2.05) : mottoHeads({2.8, 3.8, 8.1, 8.0}, 2.2);
}

// The special cases scale in proportion and are not rounded: a 16-point motto image gets 1.85 · 16
// / 18 = 1.64. The general rule rounds to half points, so size 18 gives 2.1, rounded to 2.0, and
// size 24 gives 2.8, rounded to 3.0.
double QuillonIcons::imageStrokeWidth(QuillonIcon icon, double size) {
    const bool small = isSmallImage(size);
    if (small && icon == QuillonIcon::motto) return 1.85 * size / 18;
    if (small && icon == QuillonIcon::quickLaunch) return 1.9 * size / 18;
    if (!small && icon == QuillonIcon::quickLaunch) return 2.3 * size / 24;
    return roundedToHalfPoint(2.8 * size / 24);
}

VectorImage QuillonIcons::image(QuillonIcon icon, double size, const QString& accessibleDescription) {
    const bool small = isSmallImage(size);
    const GlyphPath outline = small ? menuBarPath(icon) : path(icon);
    const GlyphPath filled = filledPart(icon, small);
    // The width in grid units that makes the stroke m points wide at the image's own size.
    const double gridStroke = imageStrokeWidth(icon, size) * 24 / size;
    // The paths are captured by value because the drawing function is handed to the image and runs
    // after this function's locals are gone.
    auto drawing = [outline, filled, gridStroke](QPainter& painter, const QRectF& rect) {
        painter.translate(rect.topLeft());
        painter.scale(rect.width() / 24, rect.height() / 24);
        strokeGlyph(painter, outline, gridStroke, Qt::black);
        fillGlyph(painter, filled, Qt::black, Qt::WindingFill);
        return true;
    };
    return VectorImage(QSizeF(size, size), drawing, true, accessibleDescription);
}

double QuillonIcons::viewStrokeWidth(double size, std::optional<double> lineWidth) {
    // An explicit width is used as given, without rounding. Otherwise size 24 gives 1.6, rounded
    // to 1.5, and size 16 gives 1.07, rounded to 1.0.
    return lineWidth ? *lineWidth : roundedToHalfPoint(1.6 * size / 24);
}

QTransform QuillonIcons::fitTransform(const QRectF& rect) {
    // The shorter side sets the scale and the longer one gets the margins: a 30 by 24 rectangle at
    // the origin gives k = 1 and an offset of (3, 0).
    const double k = std::min(rect.width(), rect.height()) / 24;
    const QPointF center = rect.center();
    return QTransform(k, 0, 0, k, center.x() - 12 * k, center.y() - 12 * k);
}

GlyphPath QuillonIcons::shapePath(QuillonIcon icon, bool filled, double strokeWidth, double scale, const QRectF& rect) {
    const QTransform fit = fitTransform(rect);
    if (filled) return filledPart(icon, false).transformed(fit);
    // Fitting comes first because snapping works in the units of `rect`; grid coordinates snapped
    // earlier would be moved off the pixels again by the fit. The filled part ignores both stroke
    // width and scale.
    return PixelGrid::alignedLinearSubpaths(path(icon).transformed(fit), strokeWidth, scale);
}

}  // namespace quillon
