/*
 * Resolves optional text attributes into concrete Qt values; charFormatOf takes its font through
 * fontOf, so both share one fallback.
 */
#include "ui-kit/text/TextAttributes.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace quillon {

QFont fontOf(const TextAttributes& attributes) { return attributes.font.value_or(QFont()); }

// Negative leading counts as zero. The maximum is applied last, so it wins over a larger minimum:
// minimum 30 with maximum 20 gives 20.
double lineHeightOf(const QFont& font, const std::optional<ParagraphStyle>& paragraph) {
    const QFontMetricsF metrics(font);
    double height = metrics.ascent() + metrics.descent() + std::max(0.0, metrics.leading());
    if (paragraph) {
        if (paragraph->minimumLineHeight > 0) height = std::max(height, paragraph->minimumLineHeight);
        if (paragraph->maximumLineHeight > 0) height = std::min(height, paragraph->maximumLineHeight);
    }
    return height;
}

QTextCharFormat charFormatOf(const TextAttributes& attributes) {
    QTextCharFormat format;
    format.setFont(fontOf(attributes), QTextCharFormat::FontPropertiesAll);
    if (attributes.foreground) format.setForeground(*attributes.foreground);
    return format;
}

// A font sized in points reports pixel size -1, so its points are converted at 72 per inch: 12 pt
// at 96 dpi gives 16.
double pixelSizeOf(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return font.pointSizeF() * dpi / 72.0;
}

}  // namespace quillon
