/*
 * Measures a button's label in its own font and returns a size that fits it with padding.
 */
#include "ui-kit/controls/TextButtonSizing.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace quillon::TextButtonSizing {

QSize sizeFor(const QAbstractButton& button) {
    const QFontMetricsF metrics(button.font());
    const int text = int(std::ceil(metrics.horizontalAdvance(button.text())));
    const QSize hint = button.sizeHint();
    // An advance of 41.3 becomes 42 + 24 = 66, unless the hint is wider.
    return {std::max(hint.width(), text + 2 * kHorizontalPadding), std::max(hint.height(), kMinimumHeight)};
}

}  // namespace quillon::TextButtonSizing
