/*
 * Builds status-item titles and measures them with Qt font metrics, keeping no state; title() uses
 * width() to work out the kern.
 */
#include "shell/menubar/MenuBarTextLayout.h"

#include <QFontMetricsF>

#include "platform/menubar/StatusButton.h"
#include "ui-kit/style/Typography.h"

namespace quillon {

QFont MenuBarTextLayout::standardFont() {
    return MenuBarTypography::font(0);
}

double MenuBarTextLayout::width(const QString& text, const QFont& font) {
    if (text.isEmpty()) return 0;
    return QFontMetricsF(font).horizontalAdvance(text);
}

StatusItemTitle MenuBarTextLayout::title(const QString& text, const QFont& font, bool separatelyRendered) {
    StatusItemTitle title(kTitleLead + text);
    title.font = font;
    if (separatelyRendered) {
        // Kerning between lead and text can make the joined string narrower than its parts: a lead
        // of 6.0 and a text of 40.0 give 46.0, so a whole of 45.5 puts 0.5 on the first space. A
        // whole that is wider gets no kern.
        const double expected = width(kTitleLead, font) + width(text, font);
        const double whole = width(title.text, font);
        if (expected - whole > kKernTolerance) title.firstCharacterKern = expected - whole;
    }
    return title;
}

MenuBarTextAttributes MenuBarTextLayout::attributes(const QFont& font, const std::optional<QColor>& ink) {
    return MenuBarTextAttributes{font, ink};
}

StatusItemTitle MenuBarTextLayout::applying(const MenuBarTextAttributes& attributes, StatusItemTitle title) {
    title.font = attributes.font;
    title.color = attributes.ink;
    return title;
}

}  // namespace quillon
