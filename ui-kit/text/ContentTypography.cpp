/*
 * Packs a pixel-sized font and a paragraph style into one value; the style is filled by position,
 * so its field order matters.
 */
#include "ui-kit/text/ContentTypography.h"

#include "ui-kit/style/Units.h"

namespace quillon::ContentTypography {

QFont::Weight weight() { return QFont::Normal; }

TextAttributes attributes(QFont::Weight weight, double fontSize, double lineHeight) {
    TextAttributes result;
    result.font = fontOfPixelSize(fontSize, weight);
    result.paragraph = ParagraphStyle{lineHeight, lineHeight, 0};
    return result;
}

}  // namespace quillon::ContentTypography
