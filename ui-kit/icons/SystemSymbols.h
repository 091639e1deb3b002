#pragma once
// Our own drawings of the named symbols the interface uses ("pencil",
// "play.fill", "pause.fill", "stop.fill", "xmark", "checkmark", "bell",
// chevrons, arrows, ...), on the 24-grid like the module glyphs. A symbol has a
// stroked outline and filled parts; it is drawn at a point size and weight like
// a font glyph.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

enum class SymbolWeight { regular, medium, semibold };

struct SymbolGlyph {
    GlyphPath stroked;
    // Filled (non-zero) and also stroked, which rounds their corners.
    GlyphPath filled;
};

class SystemSymbols {
public:
    static QStringList names();
    static std::optional<SymbolGlyph> glyph(const QString& name);

    // The side of a symbol image drawn at `pointSize`.
    static double imageSide(double pointSize) { return pointSize * 1.2; }
    // The stroke width in points at `pointSize` and `weight`.
    static double strokeWidth(double pointSize, SymbolWeight weight);

    // A square image of side `imageSide(pointSize)`. Without a colour it is a
    // template (black on transparent); with one it is drawn in that colour. Unknown
    // names give nullopt.
    static std::optional<VectorImage> image(const QString& name, double pointSize, SymbolWeight weight,
                                            std::optional<QColor> color = std::nullopt);
};

}  // namespace quillon
