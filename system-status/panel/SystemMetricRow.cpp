#include "system-status/panel/SystemMetricRow.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "system-status/model/SystemMetricText.h"
#include "system-status/panel/SystemMetricRowAccessible.h"
#include "system-status/panel/SystemMetricRowContent.h"
#include "system-status/panel/SystemStatusDropIndicator.h"
#include "system-status/panel/SystemStatusLayout.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelMenu.h"
#include "ui-kit/panel/PanelMenuStyle.h"

namespace quillon {

SystemMetricRow::SystemMetricRow(SystemMetric metric, bool displayed, std::vector<SystemMetric> section,
                                 bool showsDivider, bool english, QWidget* parent)
    : QWidget(parent),
      metric_(metric),
      displayed_(displayed),
      section_(std::move(section)),
      showsDivider_(showsDivider),
      english_(english),
      content_(SystemMetricRowContent::make(metric)),
      dropIndicator_(nullptr) {
    SystemMetricRowAccessible::install();
    setFixedHeight(int(SystemStatusLayout::rowHeight(metric)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sideInset, 0, sideInset, 0);
    row->setSpacing(6);
    auto* gripColumn = new QVBoxLayout;
    gripColumn->setContentsMargins(0, gripTop, 0, 0);
    gripColumn->addWidget(new PanelSortGrip(gripWidth));
    gripColumn->addStretch(1);
    row->addLayout(gripColumn);
    row->addWidget(content_, 1);
    dropIndicator_ = new SystemStatusDropIndicator(SystemStatusDropIndicator::Style::rowTop, this);
}

void SystemMetricRow::abandonGesture() {
    pressedAt_.reset();
    dragActive_ = false;
}

void SystemMetricRow::setFaded(bool faded) {
    if (faded == faded_) return;
    faded_ = faded;
    if (faded) {
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0);
        setGraphicsEffect(effect);
    } else {
        setGraphicsEffect(nullptr);
    }
    QAccessibleEvent event(this, QAccessible::StateChanged);
    QAccessible::updateAccessibility(&event);
}

void SystemMetricRow::setDropIndicator(bool shown) {
    dropIndicator_->setVisible(shown);
    if (shown) dropIndicator_->raise();
}

bool SystemMetricRow::showsDropIndicator() const { return !dropIndicator_->isHidden(); }

void SystemMetricRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedAt_ = event->globalPosition();
    dragActive_ = false;
    event->accept();
}

void SystemMetricRow::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF travelled = event->globalPosition() - *pressedAt_;
    if (!dragActive_ && std::hypot(travelled.x(), travelled.y()) < dragThreshold) return;
    dragActive_ = true;
    if (onDragChange) onDragChange(metric_, travelled.y(), event->globalPosition());
}

void SystemMetricRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressedAt_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool ended = dragActive_;
    abandonGesture();
    if (ended && onDragEnd) onDragEnd(metric_, event->globalPosition());
}

void SystemMetricRow::showReading(const SystemStatusSnapshot& snapshot, bool english) {
    content_->showReading(snapshot, english);
}

QString SystemMetricRow::toggleTitle() const {
    if (displayed_) return english_ ? QStringLiteral("Remove from Menu Bar") : QStringLiteral("从菜单栏移除");
    return english_ ? QStringLiteral("Show in Menu Bar") : QStringLiteral("在菜单栏展示");
}

void SystemMetricRow::fillMenu(QMenu& menu) {
    // A menu is a window of its own: it is given the panel's appearance, as the other panels' menus.
    PanelMenuStyle::install(menu, PanelEnvironment::of(this).scheme);
    const SystemMetric metric = metric_;
    QObject::connect(menu.addAction(toggleTitle()), &QAction::triggered, this, [this, metric] {
        if (onToggle) onToggle(metric);
    });
    const auto found = std::find(section_.begin(), section_.end(), metric);
    if (found == section_.end()) return;
    const auto index = std::size_t(found - section_.begin());
    const auto section = section_;
    QAction* up = menu.addAction(english_ ? QStringLiteral("Move Up") : QStringLiteral("上移"));
    up->setEnabled(index > 0);
    QObject::connect(up, &QAction::triggered, this, [this, metric, section] {
        if (onMove) onMove(metric, section, -1);
    });
    QAction* down = menu.addAction(english_ ? QStringLiteral("Move Down") : QStringLiteral("下移"));
    down->setEnabled(index + 1 < section_.size());
    QObject::connect(down, &QAction::triggered, this, [this, metric, section] {
        if (onMove) onMove(metric, section, +1);
    });
}

void SystemMetricRow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu;
    fillMenu(menu);
    PanelMenu::exec(menu, *this, event->globalPos());
}

void SystemMetricRow::paintEvent(QPaintEvent*) {
    if (!showsDivider_) return;
    QPainter painter(this);
    // Half a point is half a pixel on a 1x screen: without antialiasing it would cover
    // no pixel at all. Drawn like the section divider, it shades the bottom row.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(sideInset, height() - 0.5, width() - 2 * sideInset, 0.5),
                     PanelEnvironment::of(this).colors().line);
}

}  // namespace quillon
