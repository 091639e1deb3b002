#pragma once
// The size of a push button that shows a text: the text's advance plus the kit's
// padding on each side, at least the style's own hint and the kit's height. Used
// where buttons stand side by side at their own widths (question cards), so that a
// long label never touches the button's edges whatever the widget style pads.
#include <QSize>

class QAbstractButton;

namespace quillon {

namespace TextButtonSizing {

inline constexpr int kHorizontalPadding = 12;
inline constexpr int kMinimumHeight = 28;

QSize sizeFor(const QAbstractButton& button);

}  // namespace TextButtonSizing

}  // namespace quillon
