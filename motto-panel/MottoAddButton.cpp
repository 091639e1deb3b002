/*
 * Draws a plus icon and a title on one line, both placed from the same text baseline. sizeHint and
 * paintEvent add up the same leading, icon frame and spacing and use the same font, so a change to
 * one must be made in the other or the title no longer fits.
 */
#include "motto-panel/MottoAddButton.h"

#include <QFontMetricsF>
#include <QPainter>

#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/controls/PanelAddIcon.h"
#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"

namespace quillon {

MottoAddButton::MottoAddButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setAccessibleName(title);
    // Reachable with Tab, while a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(kHeight);
}

QSize MottoAddButton::sizeHint() const {
    const double textWidth = QFontMetricsF(MottoVisualStyle::addAction()).horizontalAdvance(text());
    // Rounded up, as cutting off a fraction could clip the last letter.
    return QSize(int(std::ceil(kLeading + PanelAddIcon::frameWidth + kSpacing + textWidth)), kHeight);
}

void MottoAddButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(labelOpacity());
    // The blue of its words, moved just as far as they need to read on the panel.
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    const QColor blue = legibleInk(colors.blue, colors.surface, kSmallTextRatio);
    const QFont font = MottoVisualStyle::addAction();
    const QFontMetricsF metrics(font);
    // Centres the line of text: for a height of 28, ascent 12 and descent 4, the baseline is (28 -
    // 16) / 2 + 12 = 18.
    const double baseline = (kHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    // The plus is centred on the capitals of the title.
    const double capHeight = QFontMetricsF(fontOfPixelSize(15, QFont::Medium)).capHeight();
    const QRectF canvas = PanelAddIcon::canvasRect();
    // The capitals' middle lies half their height above the baseline: with baseline 18, capitals
    // 10 and canvas 12, the top is 18 - 5 - 6 = 7.
    const double iconTop = baseline - capHeight * 0.5 - canvas.height() / 2;
    QPen pen(blue, PanelAddIcon::strokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Without the save and restore, the icon's offset would also shift the title.
    painter.save();
    painter.translate(kLeading + canvas.left(), iconTop);
    painter.drawPath(PanelAddIcon::path().toPainterPath());
    painter.restore();
    painter.setFont(font);
    painter.drawText(QPointF(kLeading + PanelAddIcon::frameWidth + kSpacing, baseline), text());
}

}  // namespace quillon
