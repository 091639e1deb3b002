/*
 * Follows the controller's drag state: each dragChanged either removes the row and hides the
 * preview, or makes sure a row for the dragged motto exists and places the widget. The card is
 * painted by this widget, and the row lies on it as a child.
 */
#include "motto-panel/MottoDragPreview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "motto-panel/MottoPanelController.h"
#include "motto-panel/MottoRow.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SoftShadow.h"

namespace quillon {

namespace {

constexpr double kCardLeading = 16;
constexpr double kCardTrailing = 8;
// Used both to enlarge the widget and to inset the card, so the two cancel out and the card keeps
// the row's place.
constexpr double kShadowRoom = 8;

}  // namespace

MottoDragPreview::MottoDragPreview(MottoPanelController& controller, QWidget* panelRoot)
    : QWidget(panelRoot), controller_(controller) {
    setObjectName(QStringLiteral("motto-drag-preview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    connect(&controller, &MottoPanelController::dragChanged, this, &MottoDragPreview::follow);
}

// The height is cut to the viewport first, so the lowest allowed top is not above the viewport's
// own. In a viewport from 0 to 300, a row 50 high at 240 moved by 40 would start at 280 and is
// held at 250.
QRectF MottoDragPreview::frame(const QRectF& original, double translationY, const QRectF& viewport) {
    const double height = std::min(original.height(), viewport.height());
    const double top = std::min(std::max(original.top() + translationY, viewport.top()), viewport.bottom() - height);
    return QRectF(original.left(), top, original.width(), height);
}

void MottoDragPreview::follow() {
    const auto& drag = controller_.drag();
    const auto viewport = controller_.dragFrames().constFind(MottoDragAnchor::viewport());
    // Without a known viewport there is nothing to clamp to, so this is handled like the end of a
    // drag.
    if (!drag || viewport == controller_.dragFrames().constEnd()) {
        delete row_;
        row_ = nullptr;
        hide();
        return;
    }
    // The row is kept while the same motto is dragged, so pointer movement only moves the widget;
    // another id rebuilds it.
    if (!row_ || row_->item().id != drag->item.id) {
        delete row_;
        row_ = new MottoRow(controller_, drag->item, nullptr, this);
        row_->show();
    }
    const QRectF shown = frame(drag->originalFrame, drag->translationY, *viewport);
    // Room around the card for its shadow.
    setGeometry(shown.adjusted(0, -kShadowRoom, 0, kShadowRoom).toAlignedRect());
    row_->move(0, int(kShadowRoom));
    show();
    raise();
}

void MottoDragPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const PanelEnvironment environment = PanelEnvironment::of(this);
    // A widget 360 wide gets a card from 16 to 352.
    const QRectF card = QRectF(kCardLeading, kShadowRoom, width() - kCardLeading - kCardTrailing,
                               height() - 2 * kShadowRoom);
    QPainterPath shape;
    shape.addRoundedRect(card, 8, 8);
    // The soft shadow: black at 12 %, radius 4, two points down.
    paintSoftShadow(painter, shape, QColor(0, 0, 0, int(std::round(255 * 0.12))), 4, QPointF(0, 2));
    painter.fillPath(shape, environment.colors().surface);
    QColor edge = environment.colors().blue;
    edge.setAlphaF(0.22);
    painter.setPen(QPen(edge, 0.5));
    painter.drawPath(shape);
}

}  // namespace quillon
