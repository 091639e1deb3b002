/*
 * Draws the floating card of a drag with a live copy of the metric's row on top. The widget covers
 * the viewport, which clips the copy to it, and holds the card in its own coordinates. present()
 * builds or moves the copy, showReading() refreshes it, and dismiss() discards it.
 */
#include "system-status/panel/SystemStatusDragPreview.h"

#include <QPainter>

#include "system-status/panel/SystemMetricRow.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/sections/PanelDragCardBackground.h"

namespace quillon {

SystemStatusDragPreview::SystemStatusDragPreview(QWidget* panel) : QWidget(panel) {
    // Mouse events pass through to the widgets beneath, so the card does not get in the way of the
    // drag.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SystemStatusDragPreview::present(SystemMetric metric, bool displayed, const std::vector<SystemMetric>& section,
                                      bool english, const SystemStatusSnapshot& snapshot, QRectF card,
                                      QRectF viewport) {
    // Repeated calls for the same metric and language just move the card; the existing copy keeps
    // its section and reading.
    if (!row_ || metric_ != metric || english_ != english) {
        delete row_;
        row_ = new SystemMetricRow(metric, displayed, section, false, english, this);
        row_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row_->setHiddenFromAccessibility(true);
        row_->showReading(snapshot, english);
        metric_ = metric;
        english_ = english;
    }
    setGeometry(viewport.toAlignedRect());
    // Uses geometry(), already rounded outward to whole pixels: with the viewport's top at 10.4
    // the widget starts at 10, and a card at 50.4 is stored at 40.4.
    card_ = card.translated(-QPointF(geometry().topLeft()));
    // The copy keeps its own fixed height even when the card is shorter.
    row_->setGeometry(QRectF(card_.topLeft(), QSizeF(card_.width(), row_->height())).toRect());
    row_->show();
    raise();
    show();
    update();
}

void SystemStatusDragPreview::dismiss() {
    hide();
    // Dropping the copy makes the next present() build one with current values.
    delete row_;
    row_ = nullptr;
    metric_.reset();
}

void SystemStatusDragPreview::showReading(const SystemStatusSnapshot& snapshot, bool english) {
    // A reading in another language is ignored, as the copy was built for english_.
    if (row_ && english == english_) row_->showReading(snapshot, english);
}

std::optional<QRectF> SystemStatusDragPreview::cardFrame() const {
    if (isHidden() || !row_) return std::nullopt;
    // Undoes the shift made in present(), back to the panel's coordinates.
    return card_.translated(QPointF(geometry().topLeft()));
}

void SystemStatusDragPreview::paintEvent(QPaintEvent*) {
    if (!row_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PanelDragCardBackground::paintCard(painter, card_.adjusted(cardInsetX, cardInsetY, -cardInsetX, -cardInsetY), 1,
                                       PanelEnvironment::of(this).scheme);
}

}  // namespace quillon
