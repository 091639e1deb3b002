/*
 * Builds the shared fonts, which all get their size through Units. The fixed ones are made on
 * first use and handed out by reference, so they need a QGuiApplication by then. The menu-bar font
 * is built on each call, but its family is searched for once and kept for the life of the process.
 */
#include "ui-kit/style/Typography.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

// The family chosen for digits that must not move: the interface font when its
// digits are tabular, else the first common family whose digits are.
QString tabularFamily() {
    static const QString family = [] {
        const QFont base;
        if (hasTabularDigits(base)) return base.family();
        const QStringList candidates{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                     QStringLiteral("Cantarell"), QStringLiteral("Liberation Sans")};
        for (const QString& candidate : candidates) {
            QFont font(candidate);
            // Qt substitutes another family for one that is not installed; comparing the matched
            // name keeps a substitute from passing as the candidate.
            if (QFontInfo(font).family() == candidate && hasTabularDigits(font)) return candidate;
        }
        return base.family();
    }();
    return family;
}

}  // namespace

bool hasTabularDigits(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        // Advances are floating point, so the tolerance keeps rounding noise from counting as a
        // difference.
        if (std::abs(metrics.horizontalAdvance(QLatin1Char(digit)) - zero) > 1e-6) return false;
    }
    return true;
}

const QFont& PanelTypography::title() {
    static const QFont font = fontOfPixelSize(14, QFont::Medium);
    return font;
}

const QFont& ModuleTitleTypography::font() {
    static const QFont font = fontOfPixelSize(17, QFont::Normal);
    return font;
}

QFont MenuBarTypography::font(double size) {
    QFont font(tabularFamily());
    setFontPixelSize(font, size > 0 ? size : standardSize);
    return font;
}

const QFont& DurationControlTypography::selectedFont() {
    // QFont::Weight has no named value for 650, hence the cast.
    static const QFont font = fontOfPixelSize(13, static_cast<QFont::Weight>(650));
    return font;
}

}  // namespace quillon
