/*
 * Derives from a motto snapshot the text that sizes the status item and the mode it is shown in,
 * and words the tooltip and accessibility label, each with a fallback for an empty menu text.
 */
#include "mottos/menubar/MottoMenuBarText.h"

#include <QStringList>

#include "mottos/rules/MottoTextRules.h"
#include "ui-kit/text/TextLayout.h"

namespace quillon {

double MottoMenuBarText::width(const QString& text, const QFont& font) { return TextLayout::width(text, font); }

QString MottoMenuBarText::layoutText(const MottoSnapshot& snapshot, const QFont& font) {
    QStringList lines;
    for (const MottoItem& item : snapshot.itemsIn(MottoRegion::displayed)) {
        lines.append(MottoTextRules::menuBarText(item.text));
    }
    // A scrolling line shows all mottos in one run, so the joined text counts here and no single
    // motto is measured.
    if (snapshot.mode == MottoDisplayMode::horizontal) return lines.join(kLoopSeparator);
    QString widest;
    // Starting below zero lets even a line of zero width be taken, and the strict comparison below
    // keeps the first of equals.
    double widestWidth = -1;
    for (const QString& line : lines) {
        const double lineWidth = width(line, font);
        if (lineWidth > widestWidth) {
            widest = line;
            widestWidth = lineWidth;
        }
    }
    return widest;
}

MottoDisplayMode MottoMenuBarText::presentedMode(const MottoSnapshot& snapshot) {
    // This looks at the number of displayed mottos, not at their length: one long motto is still
    // presented as direct.
    if (snapshot.mode == MottoDisplayMode::horizontal && snapshot.itemsIn(MottoRegion::displayed).size() < 2) {
        return MottoDisplayMode::direct;
    }
    return snapshot.mode;
}

QString MottoMenuBarText::toolTip(const QString& menuText) {
    return menuText.isEmpty() ? QStringLiteral("打开座右铭") : menuText;
}

QString MottoMenuBarText::accessibilityLabel(const QString& menuText) {
    return menuText.isEmpty() ? QStringLiteral("座右铭，暂无菜单栏展示内容") : QStringLiteral("座右铭：") + menuText;
}

}  // namespace quillon
