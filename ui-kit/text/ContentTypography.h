#pragma once
// The shared attributes of body text in the panels: what the to-do and motto panels use
// both to measure text (TextLayout) and to style their inline editors.
#include <QFont>

#include "ui-kit/text/TextAttributes.h"

namespace quillon::ContentTypography {

// The body-text weight: the regular system weight.
QFont::Weight weight();

// The system font of `fontSize` px and `weight`, with a paragraph style whose minimum and
// maximum line height both equal `lineHeight` and no line spacing. No colour: callers add
// their own, or the editor's text colour applies.
TextAttributes attributes(QFont::Weight weight, double fontSize, double lineHeight);

}  // namespace quillon::ContentTypography
