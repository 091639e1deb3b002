/*
 * Draws a chevron and a page title as one button, so a click on either part counts. The size hint
 * and the painting share the title font and the chevron width; changing one side alone would clip
 * or shift the text.
 */
#include "ui-kit/panel/PanelBackTitle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

PanelBackTitle::PanelBackTitle(const QString& title, const QString& backLabel, QWidget* parent)
    : QAbstractButton(parent) {
    setText(title);
    setToolTip(backLabel);
    setAccessibleName(backLabel);
    setFocusPolicy(Qt::TabFocus);
    // The fixed policy holds the button to its hint, so a layout does not widen the clickable area
    // past the title.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont PanelBackTitle::titleFont() { return fontOfPixelSize(15, QFont::Medium); }

QSize PanelBackTitle::sizeHint() const {
    const double textWidth = QFontMetricsF(titleFont()).horizontalAdvance(text());
    // Rounded up so that the last letter is not cut: a title 41.3 wide gives 30 + 42 = 72.
    return {chevronWidth + int(std::ceil(textWidth)), rowHeight};
}

void PanelBackTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ink = PanelEnvironment::of(this).colors().ink;
    if (auto chevron = SystemSymbols::image(QStringLiteral("chevron.left"), 18, SymbolWeight::regular)) {
        const QSizeF size = chevron->size();
        const QPointF center(chevronWidth / 2.0, height() / 2.0);
        chevron->paint(painter, QRectF(center - QPointF(size.width() / 2, size.height() / 2), size), ink);
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(titleFont());
    painter.setPen(ink);
    painter.drawText(QRectF(chevronWidth, 0, width() - chevronWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

}  // namespace quillon
