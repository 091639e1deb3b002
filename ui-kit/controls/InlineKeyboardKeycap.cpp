/*
 * Draws a rounded keycap with the key's text centred in it, once per colour scheme, and keeps both
 * images for the life of the process. The width is measured with the same font that the drawing
 * uses, so the text fits the cap.
 */
#include "ui-kit/controls/InlineKeyboardKeycap.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

QFont keyFont() { return fontOfPixelSize(12, QFont::Medium); }

}  // namespace

QString InlineKeyboardKeycap::keyLabel() { return QStringLiteral("Ctrl"); }

double InlineKeyboardKeycap::width() {
    const double text = QFontMetricsF(keyFont()).horizontalAdvance(keyLabel());
    // A text 25.3 wide gives 26 + 8 = 34; one 10 wide would give 18 and is raised to 20.
    return std::max(20.0, std::ceil(text) + 8);
}

VectorImage InlineKeyboardKeycap::artwork(ColorScheme scheme) {
    const SystemColors colors = SystemColors::of(scheme);
    // The colours are captured by value, so the drawing does not depend on this call's locals.
    auto drawing = [colors](QPainter& painter, const QRectF& rect) {
        const QRectF cap = rect.adjusted(0.5, 0.5, -0.5, -0.5);
        QColor border = colors.tertiaryLabel;
        border.setAlphaF(0.45f);
        painter.setPen(QPen(border, 0.5));
        painter.setBrush(colors.quaternaryLabel);
        painter.drawRoundedRect(cap, 4, 4);

        const QFont font = keyFont();
        const QFontMetricsF metrics(font);
        const QSizeF text(metrics.horizontalAdvance(keyLabel()), metrics.height());
        painter.setFont(font);
        painter.setPen(colors.secondaryLabel);
        // drawText takes the baseline, not the top of the text, hence the added ascent.
        const QPointF origin(rect.x() + (rect.width() - text.width()) / 2,
                             rect.y() + (rect.height() - text.height()) / 2 + metrics.ascent());
        painter.drawText(origin, keyLabel());
        return true;
    };
    return VectorImage(QSizeF(width(), height), drawing, false, keyLabel());
}

const VectorImage& InlineKeyboardKeycap::lightCommand() {
    // Built on first use; measuring the font needs a running QGuiApplication, so don't call this
    // earlier.
    static const VectorImage image = artwork(ColorScheme::light);
    return image;
}

const VectorImage& InlineKeyboardKeycap::darkCommand() {
    static const VectorImage image = artwork(ColorScheme::dark);
    return image;
}

const VectorImage& InlineKeyboardKeycap::forScheme(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? darkCommand() : lightCommand();
}

}  // namespace quillon
