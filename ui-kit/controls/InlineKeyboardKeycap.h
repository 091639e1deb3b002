#pragma once
// The keycap image of the Ctrl key (the key that drags status items into a new
// order), set inline with text. One image per scheme, each drawn in its own
// scheme's colours whatever the current one is; callers pick by their scheme.
#include <QString>

#include "ui-kit/icons/VectorImage.h"
#include "ui-kit/style/ColorScheme.h"

namespace quillon {

class InlineKeyboardKeycap {
public:
    static const VectorImage& lightCommand();
    static const VectorImage& darkCommand();
    static const VectorImage& forScheme(ColorScheme scheme);

    // The key's text.
    static QString keyLabel();
    static constexpr double height = 18;
    // At least 20 points, wider when the key's text needs it.
    static double width();

private:
    static VectorImage artwork(ColorScheme scheme);
};

}  // namespace quillon
