#pragma once
// The type styles of the to-do panel that the frame, the timer card and the height
// model share (sizes in points = device-independent pixels). The list's cards use
// the same values, so drawn and estimated heights agree.
#include <QFont>

#include "todo-panel/heights/TodoTextMeasure.h"

namespace quillon {

namespace TodoTitleTypography {
// The displayed to-do's title: 22, the body weight, 32 per line.
inline constexpr double fontSize = 22;
inline constexpr double lineHeight = 32;
inline constexpr QFont::Weight weight = QFont::Normal;
inline TodoTextStyle style() { return {fontSize, weight, lineHeight}; }
}  // namespace TodoTitleTypography

namespace TodoOrdinaryTypography {
// Every other title: 16, the body weight, 24 per line.
inline constexpr double fontSize = 16;
inline constexpr double lineHeight = 24;
inline TodoTextStyle style() { return {fontSize, QFont::Normal, lineHeight}; }
}  // namespace TodoOrdinaryTypography

namespace TodoTimerTypography {
// The running time: 46, light, with digits of one width. Captions: 12, regular.
QFont font();
QFont captionFont();
}  // namespace TodoTimerTypography

}  // namespace quillon
