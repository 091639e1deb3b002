#pragma once
// The 16-point glyphs of row menus and small buttons: show in the menu bar,
// rename (the "pencil" symbol), add, stopwatch, countdown, delete.
#include <QColor>
#include <QString>
#include <array>
#include <optional>

#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

// `deleteItem` is the "delete" glyph (a trash can); the word itself is reserved.
enum class ActionIcon { display, rename, add, stopwatch, countdown, deleteItem };

inline constexpr std::array kAllActionIcons{ActionIcon::display,   ActionIcon::rename,    ActionIcon::add,
                                            ActionIcon::stopwatch, ActionIcon::countdown, ActionIcon::deleteItem};

class ActionIcons {
public:
    static QString name(ActionIcon icon);
    // The drawn outline on the 24-grid; empty for `rename`, which is a symbol.
    static GlyphPath path(ActionIcon icon);
    // The size the glyph's larger side is fitted to when none is given: 11.5, or 10.5 for `add`.
    static double defaultOpticalSize(ActionIcon icon);
    // The side of the square `rename` draws its pencil into.
    static constexpr double renameSymbolSide = 14.5;

    // A 16 by 16 point image; a template exactly when no colour is given. nullopt
    // only when the pencil symbol cannot be made.
    static std::optional<VectorImage> image(ActionIcon icon, std::optional<QColor> color, double lineWidth,
                                            std::optional<double> opticalSize = std::nullopt);
};

}  // namespace quillon
