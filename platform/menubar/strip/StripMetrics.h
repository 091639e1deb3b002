#pragma once
// Fixed measures of our menu-bar strip, in device-independent pixels.
namespace quillon::strip {

inline constexpr double thickness = 24;    // height of the strip; square items are this wide
inline constexpr double rightMargin = 8;   // between the right-most item and the screen's right edge
inline constexpr double leftMargin = 8;    // items that would cross this from the left edge overflow
inline constexpr double itemSpacing = 4;   // between neighbouring shown items
inline constexpr double highlightInset = 1;  // the highlight backdrop inside the slot, top and bottom
inline constexpr double highlightRadius = 4;

}  // namespace quillon::strip
