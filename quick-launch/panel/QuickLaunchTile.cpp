/*
 * Shows one shortcut and turns pointer and keyboard input into calls on the controller. A left
 * press is kept in press_, dragTo() turns it into a drag once it passes the threshold, and
 * finishPress() ends it as a drop, a rename, a launch or nothing. Hover, focus and the
 * controller's editing state meet in syncMore(), which decides whether the two buttons show. The
 * tile has its own copy of the item but only a reference to the controller, which must outlive it.
 */
#include "quick-launch/panel/QuickLaunchTile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "quick-launch/panel/QuickLaunchActionButton.h"
#include "quick-launch/panel/QuickLaunchPanelStyle.h"
#include "quick-launch/panel/QuickLaunchTileAccessible.h"
#include "quick-launch/panel/QuickLaunchTileFace.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon {

QuickLaunchTile::QuickLaunchTile(const QuickLaunchItem& item, const QRect& frame, QuickLaunchViewController& owner, QWidget* parent)
    : QWidget(parent), item_(item), owner_(owner), dragTimer_(new QTimer(this)) {
    QuickLaunchTileAccessible::install();
    connect(dragTimer_, &QTimer::timeout, this, &QuickLaunchTile::dragTick);
    // The rename callback captures a guarded pointer and its own copy of the item, so it does not
    // depend on the tile's members.
    const QPointer<QuickLaunchViewController> controller(&owner);
    const QuickLaunchItem shortcut = item;
    rename_ = new QuickLaunchActionButton({QuickLaunchActionButton::Picture::rename}, QRect(), QStringLiteral("编辑") + item.name + QStringLiteral("的名称"),
                                          [controller, shortcut] {
                                              if (controller) controller->beginRename(shortcut);
                                          });
    setGeometry(frame);
    updateHotRegion();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // Without tracking, moves arrive only while a button is held, and event() could not follow the
    // pointer into or out of the hot region.
    setMouseTracking(true);
    setAccessibleName(item.openingLabel());
    setAccessibleDescription(accessibleHelp());

    more_ = new ItemMoreButton(this);
    more_->setGeometry(73, 1, 26, 26);
    more_->setDotDiameter(3);
    more_->setDotSpacing(5.5);
    // Resolved where drawn: the tile may be made before it joins its panel, or the panel
    // change its look while it lives.
    more_->setGlyphColor(DynamicColor(SystemColors::of(ColorScheme::light).secondaryLabel,
                                      SystemColors::of(ColorScheme::dark).secondaryLabel));
    more_->setQuickLaunchFeedback(true);
    more_->setAccessibleName(item.name + QStringLiteral("的更多操作"));
    more_->setToolTip(QStringLiteral("更多操作"));
    connect(more_, &QAbstractButton::clicked, this, &QuickLaunchTile::showMenu);
    rename_->setParent(this);
    // Needs both buttons to exist. It also gives the pencil its place, as that button was made
    // with an empty rectangle.
    syncMore();
    rename_->setToolTip(QStringLiteral("编辑名称"));
    auto advance = [controller](bool backward) {
        if (controller) controller->advanceFocus(backward);
    };
    more_->setAdvanceFocus(advance);
    rename_->setAdvanceFocus(advance);
}

QRect QuickLaunchTile::hotRegion() const {
    // Only tiles to the right of the first column give up the strip on their left. In the first
    // column the overhang is 0 and the whole width is hot.
    const int overhang = geometry().x() > QuickLaunchLayout::gridLeft ? static_cast<int>(QuickLaunchLayout::utilityOverhang) : 0;
    return QRect(overhang, 0, width() - overhang, height());
}

bool QuickLaunchTile::needsCaptionDetails() const {
    const auto& state = owner_.store().state();
    int same = 0;
    for (const auto* list : {&state.upper, &state.lower})
        for (const auto& other : *list) same += other.name == item_.name ? 1 : 0;
    // The loop counts this shortcut's own entry as well, so a unique name gives 1 and two equal
    // names give 2.
    return same > 1 || QuickLaunchTileFace::captionTruncates(item_.name);
}

QString QuickLaunchTile::accessibleHelp() const {
    QString help = item_.openingLabel();
    if (needsCaptionDetails()) {
        help += QLatin1Char('\n') + (item_.kind == QuickLaunchKind::web ? item_.url : item_.localPath());
    }
    return help;
}

void QuickLaunchTile::syncMore(std::optional<bool> focused) {
    const bool enabled = !owner_.webEditing() && !owner_.renamingID();
    more_->setEnabled(enabled);
    QWidget* focus = QApplication::focusWidget();
    bool shown = hovered_;
    if (!shown) shown = focused.value_or(focus == this);
    // Focus on either button, or an open menu, also counts; otherwise a button would vanish from
    // under the keyboard once the pointer left the tile.
    if (!shown) shown = more_->menuOpen() || focus == more_ || focus == rename_;
    more_->setHidden(owner_.dragID().has_value() || !shown);
    rename_->setEnabled(enabled);
    rename_->setHidden(owner_.dragID().has_value() || !shown || owner_.webEditing() || owner_.renamingID().has_value());
    rename_->setGeometry(73, 52, 26, 26);
    update();
}

void QuickLaunchTile::showMenu() {
    // Set before syncMore(), which reads menuOpen() and so keeps the button shown while its menu
    // is up.
    more_->setMenuOpen(true);
    syncMore();
    owner_.showMore(item_, more_);
}

void QuickLaunchTile::paintEvent(QPaintEvent*) {
    // During a drag the canvas draws the faces, so no tile paints its own.
    if (owner_.dragID()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuickLaunchPanelColors colors = QuickLaunchPanelColors::of(this);
    // The controller lays its name field over the caption of the renamed tile, so that tile leaves
    // its caption out.
    const bool renaming = owner_.renamingID() == item_.id;
    QuickLaunchTileFace::draw(painter, owner_.icons(), item_, QPointF(0, 0), 1, !renaming, colors.label);
    if (owner_.store().invalidIDs().contains(item_.id)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.red);
        painter.drawRoundedRect(QRectF(58, 4, 12, 12), 6, 6);
        drawPanelText(painter, QStringLiteral("!"), {58, 3, 12, 13}, quickLaunchFont(10, QFont::DemiBold), Qt::white, Qt::AlignHCenter);
    }
    if (hasFocus()) drawFocusRing(painter, {3, 3, 84, 84}, 6, colors.blue);
}

bool QuickLaunchTile::event(QEvent* event) {
    // Hover is left alone during a press. syncMore() runs only when the pointer crosses the
    // region's edge, not for each move.
    if (event->type() == QEvent::MouseMove && !press_) {
        const bool inside = hotRegion().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (inside != hovered_) {
            hovered_ = inside;
            syncMore();
        }
    }
    return QWidget::event(event);
}

QString QuickLaunchTile::captionTooltip() const {
    if (owner_.webEditing() || owner_.renamingID() || owner_.dragID() || !needsCaptionDetails()) return QString();
    return item_.name + QLatin1Char('\n') + (item_.kind == QuickLaunchKind::web ? item_.url : item_.localPath());
}

// Points outside the hot region belong to the left neighbour, whose buttons overhang
// there: masked off, they reach the widget beneath.
void QuickLaunchTile::updateHotRegion() { setMask(QRegion(hotRegion())); }

// The region depends on x as well as on width, so a move needs a new mask just as a resize does.
void QuickLaunchTile::moveEvent(QMoveEvent* event) {
    updateHotRegion();
    QWidget::moveEvent(event);
}

void QuickLaunchTile::resizeEvent(QResizeEvent* event) {
    updateHotRegion();
    QWidget::resizeEvent(event);
}

void QuickLaunchTile::dragTick() {
    if (!press_ || !press_->dragging) return;
    // Feeds the resting pointer's position back in: no mouse events come while it is still, and
    // autoscrolling would otherwise stop.
    dragTo(mapFromGlobal(QCursor::pos()));
    dragTimer_->setInterval(40);
}

void QuickLaunchTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    press(event->position());
}

void QuickLaunchTile::mouseMoveEvent(QMouseEvent* event) {
    if (press_) dragTo(event->position());
}

void QuickLaunchTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && press_) release(event->position());
}

void QuickLaunchTile::press(QPointF position) {
    // No press is recorded during editing, so the move and release that follow find press_ empty
    // and do nothing.
    if (owner_.webEditing() || owner_.renamingID()) return;
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    press_ = Press{position, QuickLaunchTileFace::captionRect.contains(position), false};
    // Escape during the press or drag reaches the tile although it holds no focus.
    grabKeyboard();
}

QPointF QuickLaunchTile::toCanvas(QPointF position) const { return position + QPointF(pos()); }

void QuickLaunchTile::dragTo(QPointF position) {
    if (!press_) return;
    if (!press_->dragging) {
        const QPointF delta = position - press_->origin;
        // Moving by (3, 4) gives exactly 5 and is still a click; (4, 4) gives about 5.7 and starts
        // the drag.
        if (std::hypot(delta.x(), delta.y()) <= dragThreshold) return;
        press_->dragging = true;
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        grabMouse();
        // The drag is reported from where the button went down, with the cell's own width instead
        // of the widened frame.
        owner_.beginDrag(item_, toCanvas(press_->origin), QRectF(x(), y(), QuickLaunchLayout::tileSide, height()));
        dragTimer_->start(100);
    }
    if (QWidget* root = owner_.view()) owner_.autoscrollDrag(mapTo(root, position.toPoint()));
    owner_.updateDrag(toCanvas(position));
}

void QuickLaunchTile::release(QPointF position) { finishPress(position, false); }

void QuickLaunchTile::cancelPress() { finishPress(std::nullopt, true); }

void QuickLaunchTile::finishPress(std::optional<QPointF> releasedAt, bool cancelled) {
    if (!press_) return;
    const Press pressed = *press_;
    // Cleared before any call to the controller, so a nested finishPress() returns at once.
    press_.reset();
    releaseKeyboard();
    dragTimer_->stop();
    // The controller may rebuild the grid and drop this tile; keep it until the end.
    const QPointer<QuickLaunchTile> alive(this);
    const QuickLaunchItem shortcut = item_;
    QuickLaunchViewController& owner = owner_;
    if (pressed.dragging) {
        releaseMouse();
        QApplication::restoreOverrideCursor();
        // Brings the drag to the release point, so the drop target below is worked out from there
        // and not from the last move.
        if (releasedAt && !cancelled) owner.updateDrag(toCanvas(*releasedAt));
        if (!cancelled) {
            if (const auto point = owner.dragPoint(); point && owner.inDropArea(*point)) {
                const auto target = owner.dropTarget(*point, shortcut.id);
                owner.move(shortcut.id, target.upper, target.index);
            }
        }
    }
    // Comes after the drop, which still reads the drag's point, and runs for plain clicks too.
    owner.endDrag();
    if (pressed.dragging || cancelled || !releasedAt || !alive) return;
    if (!rect().contains(releasedAt->toPoint())) return;
    const bool releasedOnCaption = QuickLaunchTileFace::captionRect.contains(*releasedAt);
    // Press and release must lie on the same side of the caption's edge. Pressed at (40, 54) and
    // released at (40, 57), the pointer has moved only 3, but it went from above the caption,
    // which starts at 56, into it, so nothing happens.
    if (pressed.onCaption && releasedOnCaption) owner.beginRename(shortcut);
    else if (!pressed.onCaption && !releasedOnCaption) owner.launch(shortcut);
}

void QuickLaunchTile::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (press_) cancelPress();
        else owner_.cancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: owner_.launch(item_); return;
    default: QWidget::keyPressEvent(event);
    }
}

void QuickLaunchTile::enterEvent(QEnterEvent* event) {
    hovered_ = hotRegion().contains(event->position().toPoint());
    syncMore();
    QWidget::enterEvent(event);
}

void QuickLaunchTile::leaveEvent(QEvent* event) {
    hovered_ = false;
    syncMore();
    QWidget::leaveEvent(event);
}

void QuickLaunchTile::focusInEvent(QFocusEvent* event) {
    syncMore(true);
    QWidget::focusInEvent(event);
}

void QuickLaunchTile::focusOutEvent(QFocusEvent* event) {
    syncMore(false);
    QWidget::focusOutEvent(event);
}

}  // namespace quillon
