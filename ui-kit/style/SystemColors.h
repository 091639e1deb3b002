#pragma once
// Our own light and dark tables of the desktop-neutral colours the interface is
// drawn with: text greys, fills, separators and the fixed accent colours.
#include <QColor>

#include "ui-kit/style/ColorScheme.h"

namespace quillon {

struct SystemColors {
    QColor label;
    QColor secondaryLabel;
    QColor tertiaryLabel;
    QColor quaternaryLabel;
    QColor tertiaryFill;
    QColor quaternaryFill;
    QColor control;
    QColor disabledControlText;
    QColor separator;
    QColor blue;
    QColor red;
    QColor orange;
    QColor green;
    QColor purple;
    QColor cyan;
    QColor gray;

    static const SystemColors& of(ColorScheme scheme);
};

}  // namespace quillon
