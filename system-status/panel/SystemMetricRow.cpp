/*
 * Lays out a grip beside the readout made for the metric, and turns mouse and menu events into the
 * row's callbacks. A left press stores its position, moves past the threshold mark the gesture as
 * a drag and report it, and the release reports the end and clears both values. The drag handlers
 * and abandonGesture() share that pair, so an emptied press position is enough to silence the rest
 * of a gesture. The row changes no settings itself: toggling, moving and dropping are left to the
 * callbacks.
 */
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
    // Registers the accessible factory before assistive technology can ask about this row; later
    // rows find it already done.
    SystemMetricRowAccessible::install();
    setFixedHeight(int(SystemStatusLayout::rowHeight(metric)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sideInset, 0, sideInset, 0);
    row->setSpacing(6);
    auto* gripColumn = new QVBoxLayout;
    gripColumn->setContentsMargins(0, gripTop, 0, 0);
    gripColumn->addWidget(new PanelSortGrip(gripWidth));
    gripColumn->addStretch(1);
    // The grip was made without a parent; adding its column to the row's layout is what gives it
    // to this widget.
    row->addLayout(gripColumn);
    row->addWidget(content_, 1);
    // Kept out of the layout, so the indicator lies over the row and takes no space from the grip
    // or content.
    dropIndicator_ = new SystemStatusDropIndicator(SystemStatusDropIndicator::Style::rowTop, this);
}

void SystemMetricRow::abandonGesture() {
    // Without a stored press, the move and release handlers fall through to QWidget and call no
    // drag callback.
    pressedAt_.reset();
    dragActive_ = false;
}

void SystemMetricRow::setFaded(bool faded) {
    // Repeated calls stop here, so no second effect is built and no state change is announced that
    // did not happen.
    if (faded == faded_) return;
    faded_ = faded;
    if (faded) {
        // Opacity 0 instead of hide() keeps the row's slot in the layout and lets it go on
        // receiving the drag's mouse events. The widget owns the effect and deletes it when
        // another, or null, is set.
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0);
        setGraphicsEffect(effect);
    } else {
        setGraphicsEffect(nullptr);
    }
    // Sent after faded_ has changed, because the accessible state is read back through
    // isHiddenFromAccessibility().
    QAccessibleEvent event(this, QAccessible::StateChanged);
    QAccessible::updateAccessibility(&event);
}

void SystemMetricRow::setDropIndicator(bool shown) {
    dropIndicator_->setVisible(shown);
    if (shown) dropIndicator_->raise();
}

// Tests isHidden() and not isVisible(), which would be false whenever the row or its window is not
// on screen.
bool SystemMetricRow::showsDropIndicator() const { return !dropIndicator_->isHidden(); }

void SystemMetricRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Global coordinates keep the travelled distance right even if the row itself shifts under the
    // pointer.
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
    // The distance counts in both directions: (3, 4) is 5 and remains a click, while (6, 0) starts
    // a drag with a vertical translation of 0. Once begun, a drag goes on reporting even when the
    // pointer returns near the press.
    if (!dragActive_ && std::hypot(travelled.x(), travelled.y()) < dragThreshold) return;
    dragActive_ = true;
    if (onDragChange) onDragChange(metric_, travelled.y(), event->globalPosition());
}

void SystemMetricRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressedAt_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Saved first because abandonGesture() clears it; the gesture is thus already over when
    // onDragEnd runs. A plain click ends here without a callback.
    const bool ended = dragActive_;
    abandonGesture();
    if (ended && onDragEnd) onDragEnd(metric_, event->globalPosition());
}

void SystemMetricRow::showReading(const SystemStatusSnapshot& snapshot, bool english) {
    // The language reaches just the content: toggleTitle() and the menu's fallback keep the one
    // given at construction.
    content_->showReading(snapshot, english);
}

QString SystemMetricRow::toggleTitle(bool displayed, bool english) {
    if (displayed) return english ? QStringLiteral("Remove from Menu Bar") : QStringLiteral("从菜单栏移除");
    return english ? QStringLiteral("Show in Menu Bar") : QStringLiteral("在菜单栏展示");
}

void SystemMetricRow::fillMenu(QMenu& menu) {
    // A menu is a window of its own: it takes the panel's look, and is filled again in the
    // panel's new look and language while it is open. The panel remakes its rows for a new
    // language meanwhile: what the entries need is held by value, the language asked anew.
    std::function<bool()> english = englishNow;
    // Captures a copy of the language, not the row, so the function stays valid after the row is
    // replaced.
    if (!english) english = [shown = english_] { return shown; };
    PanelMenu::follow(menu, *this,
                      [metric = metric_, displayed = displayed_, section = section_, english, toggle = onToggle,
                       move = onMove](QMenu& target, const PanelEnvironment&) {
                          const bool inEnglish = english();
                          QObject::connect(target.addAction(toggleTitle(displayed, inEnglish)), &QAction::triggered, &target,
                                           [toggle, metric] {
                                               if (toggle) toggle(metric);
                                           });
                          const auto found = std::find(section.begin(), section.end(), metric);
                          // A metric missing from its section gets the toggle entry alone, as it
                          // has no position to move from.
                          if (found == section.end()) return;
                          const auto index = std::size_t(found - section.begin());
                          QAction* up = target.addAction(inEnglish ? QStringLiteral("Move Up") : QStringLiteral("上移"));
                          up->setEnabled(index > 0);
                          QObject::connect(up, &QAction::triggered, &target, [move, metric, section] {
                              if (move) move(metric, section, -1);
                          });
                          QAction* down = target.addAction(inEnglish ? QStringLiteral("Move Down") : QStringLiteral("下移"));
                          // In a section of three, index 2 gives 3 < 3 and disables Move Down;
                          // index 0 disables Move Up above, and index 1 leaves both enabled.
                          down->setEnabled(index + 1 < section.size());
                          QObject::connect(down, &QAction::triggered, &target, [move, metric, section] {
                              if (move) move(metric, section, +1);
                          });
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
    // A row 360 wide gets its line from x 22 to 338.
    painter.fillRect(QRectF(sideInset, height() - 0.5, width() - 2 * sideInset, 0.5),
                     PanelEnvironment::of(this).colors().line);
}

}  // namespace quillon
