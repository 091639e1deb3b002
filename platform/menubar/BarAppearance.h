#pragma once
// The light or dark look of the bar, set by the app. It decides the colour that
// template images and titles without a colour of their own are drawn in.
#include <QColor>

namespace quillon {

enum class BarAppearance { light, dark };

// Text and template ink of the bar in `appearance`: black on light, white on dark.
QColor barInkColor(BarAppearance appearance);
// The bar's own background in `appearance`.
QColor barBackgroundColor(BarAppearance appearance);
// The rounded backdrop drawn behind a highlighted item.
QColor barHighlightColor(BarAppearance appearance);

}  // namespace quillon
