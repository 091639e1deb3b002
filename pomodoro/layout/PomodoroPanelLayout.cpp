/*
 * Works out the panel's size and stacks its three regions from the top, taking the footer's height
 * from the caller's measure.
 */
#include "pomodoro/layout/PomodoroPanelLayout.h"

namespace quillon {

QSizeF PomodoroPanelLayout::sizeThatFits(std::optional<double> proposedWidth, std::optional<double> proposedHeight,
                                         const FooterMeasure& footerHeightAt) const {
    const double width = proposedWidth.value_or(kDefaultWidth);
    // Returns before the footer is measured. Without a usable height, an idle panel with a
    // 60-point footer gets 355 + 60 = 415.
    if (proposedHeight && *proposedHeight > 0) return {width, *proposedHeight};
    return {width, baseHeight() + footerHeightAt(width)};
}

PomodoroPanelLayout::Placement PomodoroPanelLayout::place(const QRectF& bounds, const FooterMeasure& footerHeightAt) const {
    const double width = bounds.width();
    const double footerHeight = footerHeightAt(width);
    const double upper = upperHeight();
    const double middle = durationAreaHeight();
    // Idle from top 0: upper 0 to 197, duration area 197 to 355, footer from 355.
    return {QRectF(bounds.left(), bounds.top(), width, upper),
            QRectF(bounds.left(), bounds.top() + upper, width, middle),
            QRectF(bounds.left(), bounds.top() + upper + middle, width, footerHeight)};
}

}  // namespace quillon
