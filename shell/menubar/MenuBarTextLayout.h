#pragma once
// Measuring and building status-item titles. Every title starts with a lead of two
// spaces; widths are those of the text drawn in the font alone.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "platform/menubar/StatusItemTitle.h"

namespace quillon {

// What a title is drawn with: a font and, when given, an ink colour.
struct MenuBarTextAttributes {
    QFont font;
    std::optional<QColor> ink;
};

class MenuBarTextLayout {
public:
    // Put before the text of every status-item title.
    static inline const QString kTitleLead = QStringLiteral("  ");
    // Smallest width difference that kerning corrects.
    static constexpr double kKernTolerance = 0.01;

    // The standard menu-bar font the module items' titles use.
    static QFont standardFont();

    static double width(const QString& text, const QFont& font);
    // The lead followed by `text` in `font`. When `separatelyRendered`, a kern on the
    // first space makes the text start where it would if lead and text were drawn
    // apart (only when that is wider than the whole by more than the tolerance).
    static StatusItemTitle title(const QString& text, const QFont& font, bool separatelyRendered);
    static MenuBarTextAttributes attributes(const QFont& font, const std::optional<QColor>& ink);
    // `title` drawn with `attributes` (its font and, when given, its colour).
    static StatusItemTitle applying(const MenuBarTextAttributes& attributes, StatusItemTitle title);
};

}  // namespace quillon
