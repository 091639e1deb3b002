#include "todo-panel/typography/TodoTypography.h"

#include <QFontDatabase>

#include "ui-kit/style/Units.h"

namespace quillon::TodoTimerTypography {

QFont font() {
    // Qt 6.4 cannot switch on tabular figures; the fixed-pitch system font keeps the
    // digits from shifting as they change.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFontPixelSize(font, 46);
    font.setWeight(QFont::Light);
    return font;
}

QFont captionFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    setFontPixelSize(font, 12);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace quillon::TodoTimerTypography
