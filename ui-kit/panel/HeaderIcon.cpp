/*
 * Paints a panel header button from either a module glyph or a named symbol, looking up the
 * panel's colours at each paint. Both are placed around the centre of the fixed target, so the
 * click area does not depend on the icon's size.
 */
#include "ui-kit/panel/HeaderIcon.h"

#include <QPainter>

#include "ui-kit/icons/QuillonIconView.h"
#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

HeaderIcon::HeaderIcon(std::optional<QString> symbolName, std::optional<QuillonIcon> icon,
                       std::optional<double> lineWidth, double iconSize, const QString& label, QWidget* parent)
    : QAbstractButton(parent), symbolName_(std::move(symbolName)), icon_(icon), lineWidth_(lineWidth),
      iconSize_(iconSize) {
    setFixedSize(targetWidth, targetHeight);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(label);
    setAccessibleName(label);
}

void HeaderIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = PanelEnvironment::of(this).colors().icon;
    const QPointF center = QRectF(rect()).center();
    if (icon_) {
        // With an icon size of 20 in the 30 by 32 target, the centre (15, 16) puts the frame's
        // corner at (5, 6).
        const QRectF frame(center - QPointF(iconSize_ / 2, iconSize_ / 2), QSizeF(iconSize_, iconSize_));
        QuillonIconView::paintGlyph(painter, *icon_, frame, QuillonIcons::viewStrokeWidth(iconSize_, lineWidth_), color);
    } else if (symbolName_) {
        // A name that yields no image draws nothing, but the button keeps its size and stays
        // clickable.
        if (auto symbol = SystemSymbols::image(*symbolName_, symbolPointSize, SymbolWeight::regular)) {
            const QSizeF size = symbol->size();
            symbol->paint(painter, QRectF(center - QPointF(size.width() / 2, size.height() / 2), size), color);
        }
    }
}

}  // namespace quillon
