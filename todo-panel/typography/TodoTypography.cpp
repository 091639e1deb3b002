#include "todo-panel/typography/TodoTypography.h"

#include <QFontDatabase>

#include "ui-kit/style/Typography.h"
#include "ui-kit/style/Units.h"

namespace quillon::TodoTimerTypography {

QFont font() {
    // Qt 6.4 cannot switch on tabular figures: keep the system font when its digits
    // already share one width, else take the fixed-pitch font so digits never jiggle.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    setFontPixelSize(font, 46);
    font.setWeight(QFont::Light);
    if (hasTabularDigits(font)) return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFontPixelSize(fixed, 46);
    fixed.setWeight(QFont::Light);
    return fixed;
}

QFont captionFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    setFontPixelSize(font, 12);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace quillon::TodoTimerTypography
