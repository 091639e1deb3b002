#pragma once
// The square form of an item that shows a glyph and words (a to-do title and its
// timer, a running Pomodoro): on a bar of square icons (the tray) the glyph is the
// picture and the words go to the icon's title and tooltip, instead of the whole line
// being shrunk into a square nobody can read. The form's key names the glyph's pixels,
// so words that change every second never send a new picture.
#include <optional>

#include <QString>

#include "platform/menubar/StatusImage.h"
#include "platform/menubar/StatusSquareForm.h"

namespace quillon {

class StatusButton;

// `glyph` drawn into the square (fitted by the bar) with `text` as the form's words.
StatusSquareForm glyphWithText(const StatusImage& glyph, const QString& text);

// Gives `button` that form (bars of square icons use it, others keep their own picture);
// `glyph` none takes the form away (the item's own picture, an alert's badge, goes to the
// square again).
void presentSquareText(StatusButton& button, const std::optional<StatusImage>& glyph, const QString& text);

}  // namespace quillon
