/*
 * Computes sizes and positions for the picture that ShortcutMenuArtwork paints. Widths build up
 * from the label: labelWidth measures and caps it, contentWidth adds the space at its left, and
 * textRect and badgeRect take that same space off again. fittedText cuts the label with the font
 * it was measured in, so measuring and drawing must both get their font from labelFont.
 */
#include "quick-launch/menubar/ShortcutMenuLayout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "quick-launch/menubar/ShortcutMenuLabel.h"
#include "ui-kit/style/Typography.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

namespace {

constexpr double kCapsuleSize = 9.5;
constexpr double kTextGap = 24;   // icon plus the space before the text
constexpr double kBadgeStart = 16;
constexpr double kBadgeHeight = 14;
constexpr double kBadgeBottom = 0.5;
const QString kEllipsis = QStringLiteral("…");

}  // namespace

const QFont& ShortcutMenuLayout::menuFont() {
    static const QFont font = MenuBarTypography::font(0);
    return font;
}

const QFont& ShortcutMenuLayout::capsuleFont() {
    static const QFont font = [] {
        QFont capsule = MenuBarTypography::font(kCapsuleSize);
        capsule.setWeight(QFont::Medium);
        return capsule;
    }();
    return font;
}

double ShortcutMenuLayout::labelWidth(const QString& label, QuickLaunchDisplayMode mode) {
    const bool capsule = mode == QuickLaunchDisplayMode::cornerLabel;
    const double margins = capsule ? 2 * badgeTextMargin : 0;
    // Only as much of the label as the widest picture can show is measured.
    const QFontMetricsF metrics(labelFont(capsule));
    const auto measure = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    // Rounding up leaves room for the exact advance, so fittedText does not cut a label that fits.
    // In a badge, an advance of 30.2 becomes 31 and the width 43; less the margins, 31 points
    // remain for the text.
    const double advance = std::ceil(measure(TextHeadFit::overflowingHead(label, maximumLabelWidth - margins, measure)));
    // A head that overflows the limit is wider than the room left for it, so a long label ends at
    // exactly 64.
    return std::min(maximumLabelWidth, advance + margins);
}

double ShortcutMenuLayout::contentWidth(const QuickLaunchItem& item, QuickLaunchDisplayMode mode) {
    switch (mode) {
    case QuickLaunchDisplayMode::iconWithTooltip: return iconSide;
    case QuickLaunchDisplayMode::iconWithText: return labelWidth(shortcutMenuLabel(item), mode) + kTextGap;
    case QuickLaunchDisplayMode::cornerLabel: return labelWidth(shortcutMenuLabel(item), mode) + kBadgeStart;
    }
    return iconSide;
}

QRectF ShortcutMenuLayout::iconRect(QuickLaunchDisplayMode mode) {
    // Centred means 2 points down, (22 - 18) / 2; with a badge the icon moves up to 0.
    return mode == QuickLaunchDisplayMode::cornerLabel ? QRectF(0, 0, iconSide, iconSide)
                                                       : QRectF(0, (height - iconSide) / 2, iconSide, iconSide);
}

QRectF ShortcutMenuLayout::textRect(double contentWidth) {
    return QRectF(kTextGap, 0, std::max(0.0, contentWidth - kTextGap), height);
}

QRectF ShortcutMenuLayout::badgeRect(double contentWidth) {
    // The top edge is at 22 - 0.5 - 14 = 7.5, so the badge overlaps the lower right of the icon,
    // which reaches to 18 both ways.
    return QRectF(kBadgeStart, height - kBadgeBottom - kBadgeHeight, std::max(0.0, contentWidth - kBadgeStart),
                  kBadgeHeight);
}

QString ShortcutMenuLayout::fittedText(const QString& text, const QFont& font, double available) {
    const QFontMetricsF metrics(font);
    const auto measure = [&metrics](const QString& candidate) { return metrics.horizontalAdvance(candidate); };
    // The longest start, cut between user-perceived characters, that fits with the ellipsis;
    // only as much of the text as the label can show is measured.
    const TextHeadFit::EllipsisCut cut = TextHeadFit::ellipsisCut(text, kEllipsis, available, measure);
    if (cut.whole) return TextHeadFit::shownHead(text);
    // `kept` is empty when not even a shortened text fits with the ellipsis, so it must be tested
    // before it is read.
    return cut.kept ? TextHeadFit::shownHead(text.left(*cut.kept)) + kEllipsis : text;
}

}  // namespace quillon
