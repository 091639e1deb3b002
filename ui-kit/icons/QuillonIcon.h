#pragma once
// The catalogue of the app's own module and page glyphs, drawn from vector paths
// on a 24 by 24 grid (origin top left, y down). Each glyph is a stroked outline
// (round caps and joins) plus, for `motto` only, filled parts. Images are
// templates (black on transparent, tinted at use); views snap straight strokes
// to device pixels.
#include <QRectF>
#include <QString>
#include <array>
#include <optional>

#include "preferences/SettingEnums.h"
#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

enum class QuillonIcon { general, menuBar, todo, pomodoro, motto, quickLaunch, systemStatus, sort, archive, inbox, about };

inline constexpr std::array kAllQuillonIcons{QuillonIcon::general,     QuillonIcon::menuBar, QuillonIcon::todo,
                                             QuillonIcon::pomodoro,    QuillonIcon::motto,   QuillonIcon::quickLaunch,
                                             QuillonIcon::systemStatus, QuillonIcon::sort,   QuillonIcon::archive,
                                             QuillonIcon::inbox,       QuillonIcon::about};

class QuillonIcons {
public:
    static QString name(QuillonIcon icon);
    // The glyph of a settings page or module of the same name.
    static QuillonIcon forModule(SettingsModule module);

    // The full-size outline, without the filled parts.
    static GlyphPath path(QuillonIcon icon);
    // The outline images of 18 points or less stroke: tuned for the menu bar.
    static GlyphPath menuBarPath(QuillonIcon icon);
    // The filled parts: the full-size set, or the small set of images of 18 points or less.
    static GlyphPath filledPart(QuillonIcon icon, bool small);

    // Images of this side or less use the menu-bar outlines and small metrics.
    static constexpr double smallImageLimit = 18;
    static bool isSmallImage(double size) { return size <= smallImageLimit; }
    // The stroke width, in points, of an image of side `size`.
    static double imageStrokeWidth(QuillonIcon icon, double size);
    // A square template image of side `size`.
    static VectorImage image(QuillonIcon icon, double size, const QString& accessibleDescription);

    // The stroke width of a glyph view: `lineWidth` when given, else derived from the size.
    static double viewStrokeWidth(double size, std::optional<double> lineWidth);
    // The glyph fitted square and centred into `rect`; the stroked outline (filled
    // false) is snapped to the device pixels of `scale` for `strokeWidth`.
    static GlyphPath shapePath(QuillonIcon icon, bool filled, double strokeWidth, double scale, const QRectF& rect);
    // The transform that fits the 24-grid square and centred into `rect`.
    static QTransform fitTransform(const QRectF& rect);
};

// Rounds to the nearest half point, halves away from zero.
double roundedToHalfPoint(double value);

}  // namespace quillon
