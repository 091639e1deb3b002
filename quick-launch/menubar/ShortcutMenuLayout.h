#pragma once
// The geometry of a pinned shortcut's menu-bar picture in each display style: how
// wide the label and the whole picture are, where the icon, the label and the
// badge sit, and the label cut to its room. Measured in points, y down, on a
// picture 22 points high. Pure: no drawing.
#include <QFont>
#include <QRectF>
#include <QString>

#include "preferences/QuickLaunchDisplayMode.h"
#include "quick-launch/model/QuickLaunchItem.h"

namespace quillon {

class ShortcutMenuLayout {
public:
    static constexpr double height = 22;
    static constexpr double iconSide = 18;
    static constexpr double maximumLabelWidth = 64;
    // Room left and right of the text inside the badge, which centres it.
    static constexpr double badgeTextMargin = 6;

    // The menu-bar font at its standard size, and the badge's 9.5-point medium font.
    static const QFont& menuFont();
    static const QFont& capsuleFont();
    static const QFont& labelFont(bool capsule) { return capsule ? capsuleFont() : menuFont(); }

    // The label's share of the width: its advance rounded up to a whole point (plus the
    // badge's 12 points of room in cornerLabel), at most 64.
    static double labelWidth(const QString& label, QuickLaunchDisplayMode mode);
    // The whole picture's width: 18 for the icon alone, label + 24 beside the icon,
    // label + 16 with the badge.
    static double contentWidth(const QuickLaunchItem& item, QuickLaunchDisplayMode mode);

    // Where the 18-point icon goes: centred vertically, or raised to the top when the
    // badge overlaps its lower right.
    static QRectF iconRect(QuickLaunchDisplayMode mode);
    // The label's rectangle beside the icon (iconWithText), full height.
    static QRectF textRect(double contentWidth);
    // The badge (cornerLabel): 14 points high, from x = 16 to the right edge, 0.5 above
    // the bottom.
    static QRectF badgeRect(double contentWidth);

    // The text that fits `available` points in the font: the whole text, or its longest
    // start (cut between user-perceived characters) that fits with "…" after it when its
    // advance is wider; the whole text when nothing shorter fits. Measures a number of
    // heads that grows with the logarithm of the kept length, not with the text's length.
    static QString fittedText(const QString& text, const QFont& font, double available);
    // The room for text in a label rectangle of `width`.
    static double availableTextWidth(double width, bool capsule) {
        return capsule ? width - 2 * badgeTextMargin : width;
    }
};

}  // namespace quillon
