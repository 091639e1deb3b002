/*
 * Paints the toast's leading mark in the palette's ink, read at each paint, either as a hand-drawn
 * triangle or as a looked-up symbol image. The factory at the end picks the widget class, and both
 * classes let mouse events through to the widget beneath.
 */
#include "ui-kit/toast/PanelToastMark.h"

#include <QPainter>
#include <QPainterPath>

#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

PanelToastWarning::PanelToastWarning(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PanelToastWarning::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = PanelEnvironment::of(this).colors().ink;

    // The coordinates are fixed for a 16 by 16 widget and do not scale. The 1.25 pen reaches 0.625
    // beyond the path, so the base drawn at 13.5 ends near 14.1, inside the bounds.
    QPainterPath triangle;
    triangle.moveTo(8, 1.75);
    triangle.lineTo(14.5, 13.5);
    triangle.lineTo(1.5, 13.5);
    triangle.closeSubpath();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(triangle);
    painter.drawLine(QPointF(8, 5.5), QPointF(8, 8.75));

    // The outline pen is dropped so that the dot keeps its 1.4 diameter; it is centred at (8, 11),
    // in line with the bar.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QRectF(7.3, 10.3, 1.4, 1.4));
}

PanelToastSymbolMark::PanelToastSymbolMark(const QString& symbol, QWidget* parent)
    : QWidget(parent), image_(SystemSymbols::image(symbol, 12, SymbolWeight::regular)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PanelToastSymbolMark::paintEvent(QPaintEvent*) {
    if (!image_) return;
    QPainter painter(this);
    // Drawn at its own size, not scaled to the mark.
    const QSizeF size = image_->size();
    // The rectangle is converted to QRectF first because QRect::center() works in whole pixels and
    // gives 7 for a 16 wide mark, not 8. A 12 by 10 image then starts at (2, 3).
    const QRectF target(QRectF(rect()).center() - QPointF(size.width() / 2, size.height() / 2), size);
    image_->paint(painter, target, PanelEnvironment::of(this).colors().ink);
}

// A warning takes precedence, and `symbol` is then ignored.
QWidget* makePanelToastMark(bool warning, const std::optional<QString>& symbol, QWidget* parent) {
    if (warning) return new PanelToastWarning(parent);
    return new PanelToastSymbolMark(symbol.value_or(QStringLiteral("checkmark")), parent);
}

}  // namespace quillon
