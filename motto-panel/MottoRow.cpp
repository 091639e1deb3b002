/*
 * Draws one motto and turns pointer and key input on it into editing or dragging. The row filters
 * the events of its grip and text column; press, move and release share one gesture state and
 * reach the controller as drag updates, a drop or an edit. The text is wrapped once in the
 * constructor, and the text rectangle, the row's height and the painting all follow from those
 * lines. The item is a copy, so a changed motto needs a new row, while refresh() follows drafts,
 * drags and the located motto.
 */
#include "motto-panel/MottoRow.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "motto-panel/MottoColor.h"
#include "motto-panel/MottoItemMenu.h"
#include "motto-panel/MottoPanelController.h"
#include "motto-panel/MottoPanelTexts.h"
#include "motto-panel/MottoRowText.h"
#include "mottos/store/MottoStore.h"
#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/TextLayout.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

namespace {

constexpr double kMenuGap = 5;

// Used both for wrapping and for painting, so the lines are drawn in the font they were measured
// with.
TextAttributes textAttributes(const MottoRowMetrics& metrics) {
    return ContentTypography::attributes(MottoVisualStyle::quoteWeight(), metrics.fontSize, metrics.lineHeight);
}

}  // namespace

MottoRow::MottoRow(MottoPanelController& controller, const MottoItem& item, QWidget* panelRoot, QWidget* parent)
    : QWidget(parent), controller_(controller), item_(item), panelRoot_(panelRoot),
      metrics_(MottoRowMetrics::of(item.region)) {
    setObjectName(QStringLiteral("motto-row-") + item.id.toString(QUuid::WithoutBraces).toUpper());
    const TextLayout::Fragments fragments = TextLayout::fragments(item.text, kMottoTextWidth, textAttributes(metrics_));
    // A text without lines still gets one empty line, so its column keeps one line height to click
    // on.
    lines_ = fragments.lines.isEmpty() ? QStringList{QString()} : fragments.lines;

    // The panel builds its rows afresh when the interface language changes.
    const bool english = PanelEnvironment::of(parent).english;
    grip_ = new PanelSortGrip(kMottoGripWidth, this);
    grip_->setToolTip(MottoPanelTexts::gripToolTip(english));
    grip_->installEventFilter(this);

    // The floating copy of a dragged row offers nothing.
    text_ = new MottoRowText([this] { if (panelRoot_) controller_.beginEditing(item_); },
                             [this] { return panelRoot_ ? moveActions() : QList<QAction*>(); }, this);
    text_->setObjectName(QStringLiteral("motto-row-text"));
    // Shown as drawn: a character of a million marks would hold up every hover.
    const QString shown = TextHeadFit::shownHead(item.text);
    text_->setToolTip(shown);
    text_->setAccessibleName(shown);
    text_->setAccessibleDescription(MottoPanelTexts::rowHint(english));
    text_->setFocusPolicy(Qt::TabFocus);
    text_->installEventFilter(this);

    menu_ = new MottoItemMenu(this);
    menu_->setItem(item);
    // The callbacks hold the store, the controller and a copy of the motto, not the row: an action
    // may change the snapshot, which replaces the rows.
    MottoStore* store = &controller.store();
    MottoPanelController* panel = &controller;
    const MottoItem motto = item;
    menu_->setCallbacks({
        [panel, motto] { panel->beginEditing(motto); },
        [store, motto] {
            const MottoRegion other =
                motto.region == MottoRegion::displayed ? MottoRegion::hidden : MottoRegion::displayed;
            // The size of the other region is the index just past its last motto. With three
            // mottos there, at 0 to 2, this one goes to index 3.
            store->move(motto.id, other, store->snapshot().itemsIn(other).size());
        },
        [store, motto] { store->archive(motto); },
        [panel, motto] { panel->askToDelete(motto); },
    });

    // Both actions live as long as the row; moveActions() picks those that apply at the moment.
    moveUp_ = new QAction(MottoPanelTexts::moveUp(english), this);
    moveDown_ = new QAction(MottoPanelTexts::moveDown(english), this);
    connect(moveUp_, &QAction::triggered, this, [store, motto] { store->moveBy(motto, -1); });
    connect(moveDown_, &QAction::triggered, this, [store, motto] { store->moveBy(motto, 1); });

    // Rows are rebuilt when the snapshot changes; these follow the rest.
    connect(store, &MottoStore::draftChanged, this, &MottoRow::refresh);
    connect(store, &MottoStore::locatedIDChanged, this, &MottoRow::refresh);
    connect(&controller, &MottoPanelController::dragChanged, this, &MottoRow::refresh);

    const double capHeight = mottoCapHeight(metrics_.fontSize);
    const double baseline = metrics_.topPadding + mottoFirstBaseline(metrics_.fontSize, metrics_.lineHeight,
                                                                     MottoVisualStyle::quoteWeight());
    // Grip and menu are centred on the capitals of the first line.
    const double centre = baseline - capHeight * 0.5;
    // With a baseline at 20 and capitals 10 high, the centre is 15, and a grip 24 high would start
    // at 3.
    grip_->setGeometry(int(kMottoRowLeading), int(std::round(centre - PanelSortGrip::frameHeight / 2.0)),
                       int(kMottoGripWidth), PanelSortGrip::frameHeight);
    const QRectF column = textRect();
    // Rounded outward, so the hit area covers the whole text rectangle even when its edges are
    // fractional.
    text_->setGeometry(column.toAlignedRect());
    // The menu starts 301 to the right of the text's left edge: 296 for the column and 5 for the
    // gap.
    menu_->move(int(kMottoTextX + kColumnWidth + kMenuGap), int(std::round(centre - MottoItemMenu::kSide / 2.0)));
    setFixedSize(sizeHint());
    // A draft or a drag may already be under way when the row is made.
    refresh();
}

// The column is 296 wide although the text wraps at kMottoTextWidth, so a click a little to the
// right of the words still counts as one on the text.
QRectF MottoRow::textRect() const {
    const double height = metrics_.lineHeight * lines_.size();
    return QRectF(kMottoTextX, metrics_.topPadding, kColumnWidth, height);
}

QSize MottoRow::sizeHint() const {
    // The minimum height rules short mottos and the text rules long ones. With a minimum of 40,
    // paddings of 10 and 10 and lines of 20, one line gives 40 and two give 60.
    const double height = std::max(metrics_.minimumHeight, metrics_.topPadding + textRect().height() + kMottoRowBottom);
    return QSize(404, int(std::ceil(height)));
}

void MottoRow::setConcealed(bool concealed) {
    if (concealed == isConcealed()) return;
    if (concealed) {
        // The effect changes only the painting, so mouse events still arrive. Its presence is also
        // the concealed state, so the row must carry no other graphics effect. The widget owns it,
        // and setting null deletes it.
        auto* invisible = new QGraphicsOpacityEffect(this);
        invisible->setOpacity(0);
        setGraphicsEffect(invisible);
    } else {
        setGraphicsEffect(nullptr);
    }
}

bool MottoRow::isConcealed() const { return graphicsEffect() != nullptr; }

bool MottoRow::isHighlighted() const { return controller_.store().locatedID() == item_.id; }

QList<QAction*> MottoRow::moveActions() const {
    QList<QAction*> result;
    if (controller_.store().canMoveBy(item_, -1)) result.append(moveUp_);
    if (controller_.store().canMoveBy(item_, 1)) result.append(moveDown_);
    return result;
}

void MottoRow::refresh() {
    const bool draftOpen = controller_.store().draft().has_value();
    // While a draft is open neither the grip nor the text answers.
    grip_->setAttribute(Qt::WA_TransparentForMouseEvents, draftOpen || !panelRoot_);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents, draftOpen || !panelRoot_);
    // A drag blocks the menu but not the grip or the text, since one of them is carrying the
    // gesture.
    menu_->setInteractionBlocked(draftOpen || controller_.drag().has_value());
    update();
}

// Measured in the panel, not in the row: when the list scrolls, the row moves under a still
// pointer and its own coordinates would report a movement.
double MottoRow::pointerY(QPoint globalPosition) const {
    return panelRoot_ ? panelRoot_->mapFromGlobal(globalPosition).y() : 0.0;
}

// Only records the start; nothing reaches the controller yet. When the press is refused pressedAt_
// stays empty, and moved() and released() then do nothing.
void MottoRow::pressed(QPoint globalPosition, int distance) {
    if (!panelRoot_ || controller_.store().draft()) return;
    pressedAt_ = globalPosition;
    dragDistance_ = distance;
    dragging_ = false;
    startPointerY_ = pointerY(globalPosition);
}

void MottoRow::moved(QPoint globalPosition) {
    if (!pressedAt_) return;
    if (!dragging_) {
        const QPoint delta = globalPosition - *pressedAt_;
        // The distance is a straight line from the press. On the text, with 6, an offset of (4, 4)
        // is about 5.7 and still a click, while (5, 4) is about 6.4 and a drag. Moving back
        // afterwards does not undo the drag.
        if (std::hypot(delta.x(), delta.y()) < dragDistance_) return;
        dragging_ = true;
    }
    const double y = pointerY(globalPosition);
    // Passes the distance since the press, then the pointer's place in the panel. Pressed at 100
    // and now at 108, it sends 8 and 108.
    controller_.updateDrag(item_, y - startPointerY_.value_or(y), y);
}

void MottoRow::released(QPoint globalPosition) {
    if (!pressedAt_) return;
    const bool dragged = dragging_;
    // Cleared before the controller is told, so events arriving during the drop find no gesture in
    // progress.
    pressedAt_.reset();
    dragging_ = false;
    if (!dragged) return;
    controller_.finishDrag(pointerY(globalPosition));
    controller_.gestureEnded();
}

void MottoRow::clicked(QPointF textPoint) {
    // The point is relative to the text column and is shifted down by the region's offset: with an
    // offset of 3, a click at 12 is passed on as 15.
    controller_.beginEditing(item_, QPointF(textPoint.x(), textPoint.y() + metrics_.clickOffset));
}

// Returning true keeps the event from the grip or the text; the cases that break let it through.
bool MottoRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grip_ && watched != text_) return QWidget::eventFilter(watched, event);
    auto* source = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        pressed(mouse->globalPosition().toPoint(), source == grip_ ? kGripDragDistance : kTextDragDistance);
        return true;
    }
    case QEvent::MouseMove:
        moved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // Moves outside a gesture are passed on to the widget.
        return pressedAt_.has_value();
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !pressedAt_) break;
        // Read first, because released() resets dragging_.
        const bool click = !dragging_;
        released(mouse->globalPosition().toPoint());
        // A press without a drag on the text is a click: the caret goes where it landed.
        if (click && source == text_) clicked(mouse->position());
        return true;
    }
    case QEvent::KeyPress: {
        // Activating the text from the keyboard edits it with the caret at the end.
        const int pressedKey = static_cast<QKeyEvent*>(event)->key();
        if (source == text_ && source->isEnabled() && (pressedKey == Qt::Key_Return || pressedKey == Qt::Key_Enter || pressedKey == Qt::Key_Space)) {
            controller_.beginEditing(item_);
            return true;
        }
        break;
    }
    case QEvent::UngrabMouse:
        // Losing the grab ends the drag without finishDrag, so nothing is dropped.
        if (dragging_) controller_.gestureEnded();
        pressedAt_.reset();
        dragging_ = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MottoRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const PanelEnvironment environment = PanelEnvironment::of(this);
    if (isHighlighted()) {
        QColor tint = environment.colors().blue;
        tint.setAlphaF(0.05);
        painter.fillRect(rect(), tint);
    }
    const bool shown = item_.region == MottoRegion::displayed;
    const QFont font = *textAttributes(metrics_).font;
    painter.setFont(font);
    painter.setPen(mottoColor(shown ? MottoVisualStyle::ink() : MottoVisualStyle::hiddenText(), this));
    const QFontMetricsF fontMetrics(font);
    const double baseline = mottoFirstBaseline(metrics_.fontSize, metrics_.lineHeight, MottoVisualStyle::quoteWeight());
    const QRectF column = textRect();
    for (int line = 0; line < lines_.size(); ++line) {
        // With a top of 10, lines of 20 and a baseline of 15, the second line is drawn at 45.
        const double y = column.top() + line * metrics_.lineHeight + baseline;
        painter.drawText(QPointF(column.left(), y), fontMetrics.elidedText(lines_[line], Qt::ElideRight, kMottoTextWidth));
    }
}

}  // namespace quillon
