/*
 * Lays out status items in a strip window, paints them and, on X11, reserves the screen band they
 * stand in. order_ and slots_ are parallel lists from left to right, so whatever inserts, erases
 * or moves an entry changes both before it calls relayout(). relayout() turns item widths into
 * slots relative to the window, moves the window when their span changes and repaints what
 * differs. Screen and root property changes pass through findArea() first, then relayout() and
 * placeWindow(). Marquee steps try a copy on the X server and fall back to a repaint.
 */
#include "platform/menubar/strip/StripStatusBar.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <numeric>
#include <cmath>

#include "platform/menubar/MenuTrackingWatcher.h"
#include "platform/menubar/QtDesktop.h"
#include "platform/menubar/strip/StripItemAccess.h"
#include "platform/menubar/strip/StripMetrics.h"
#include "platform/menubar/strip/StripPointer.h"
#include "platform/menubar/strip/StripServerBand.h"
#include "platform/menubar/strip/StripStatusItem.h"
#include "platform/menubar/strip/StripWindow.h"
#include "platform/menubar/strip/StripX11.h"

namespace quillon {

namespace {

// Position and size are rounded separately: at scale 1.25, x 10 and width 25 become 13 and 31.
QRect toDevicePixels(const QRectF& rect, double scale) {
    return QRect(int(std::lround(rect.x() * scale)), int(std::lround(rect.y() * scale)),
                 int(std::lround(rect.width() * scale)), int(std::lround(rect.height() * scale)));
}

double scaleOf(const ScreenInfo& screen) { return screen.scale > 0 ? screen.scale : 1; }

}  // namespace

// Nothing is shown yet: the first addItem() does that through showWindow().
StripStatusBar::StripStatusBar(StripOptions options, QObject* parent)
    : StatusBar(parent),
      positions_(std::move(options.positionsFile)),
      window_(new strip::StripWindow(*this)),
      pointer_(std::make_unique<strip::StripPointer>(*this)),
      desktopWatch_(std::make_unique<strip::ActiveDesktopWatch>([this] { emit activeDesktopChanged(); })),
      workAreaWatch_(std::make_unique<strip::RootPropertyWatch>(
          std::vector<const char*>{"_NET_WORKAREA", "_NET_CLIENT_LIST", "_NET_CURRENT_DESKTOP"},
          [this] { schedulePlacement(); })),
      menuTracking_(new MenuTrackingWatcher(this)) {
    connect(menuTracking_, &MenuTrackingWatcher::began, this, &StatusBar::menuTrackingBegan);
    connect(menuTracking_, &MenuTrackingWatcher::ended, this, &StatusBar::menuTrackingEnded);
    watchScreenParameters(this, [this] { screensChanged(); });
    // The number is read through a lambda because the native window gets it later, in
    // showWindow().
    strutWatch_ = std::make_unique<strip::ClientStrutWatch>([this] { return windowNumber_; },
                                                            [this] { schedulePlacement(); });
    // The order matters: findArea() reads screens_, and placeWindow() reads the area it finds.
    screens_ = qtScreens(0);
    findArea();
    placeWindow();
}

// The band's pixels on the server and what they were made from.
struct StripStatusBar::HeldBand {
    // Everything the uploaded pixels depend on. An image's cacheKey() changes when its pixels are
    // altered, so equal keys mean the upload can be used again.
    struct Key {
        qint64 segment = 0;
        qint64 picture = 0;
        QRgb ink = 0;
        QRgb background = 0;
        int period = 0;
        int rowOffset = 0;  // from the pixels' top row to the segment's
        QSize size;
        quint64 window = 0;
        bool operator==(const Key&) const = default;
    };
    Key key;
    bool usable = false;  // the picture leaves the band's window empty and the upload worked
    strip::ServerBand pixels;
};

StripStatusBar::~StripStatusBar() {
    heldBands_.clear();
    // The pointer goes before the items it refers to, and the items go before the window that
    // their content views may be children of.
    pointer_.reset();
    for (StripStatusItem* item : order_) delete item;
    order_.clear();
    delete window_.data();
}

double StripStatusBar::thickness() const {
    return strip::thickness;
}

StatusItem* StripStatusBar::addItem(const QString& autosaveName, double length, StatusItemPlacement placement) {
    auto* item = new StripStatusItem(*this, autosaveName, length);
    const int index = insertionIndex(autosaveName, placement);
    order_.insert(order_.begin() + index, item);
    // An empty slot goes in with the item, because relayout() compares old and new slots by index
    // and needs lists of equal length.
    slots_.insert(slots_.begin() + index, strip::Slot{});
    showWindow();
    relayout();
    return item;
}

void StripStatusBar::removeItem(StatusItem* item) {
    const int index = indexOf(item);
    if (index < 0) return;
    StripStatusItem* removed = order_[size_t(index)];
    pointer_->forget(removed);
    // The old place is marked for repainting while its slot is still in the list.
    updateSlot(slots_[size_t(index)]);
    order_.erase(order_.begin() + index);
    slots_.erase(slots_.begin() + index);
    releasePlace(removed->autosaveName());
    // Quiet now, gone once control returns to the loop (the caller may be inside one of its signals).
    heldBands_.erase(removed);
    removed->stripButton()->blockSignals(true);
    removed->blockSignals(true);
    if (QWidget* view = removed->button()->contentView()) view->hide();
    if (strip::StripItemAccess* access = removed->access()) {
        access->hide();
        access->deleteLater();
    }
    removed->deleteLater();
    relayout();
    // With no items left, the strip gives its reserved band back, and the screens are read again
    // with no band taken off.
    if (order_.empty() && window_) {
        window_->hide();
        writeStrut({});
        screens_ = qtScreens(0);
    }
}

QList<StatusItem*> StripStatusBar::orderedItems() const {
    QList<StatusItem*> items;
    items.reserve(qsizetype(order_.size()));
    for (StripStatusItem* item : order_) items.append(item);
    return items;
}

QPointF StripStatusBar::mouseLocation() const {
    return qtMouseLocation();
}

Qt::MouseButtons StripStatusBar::pressedMouseButtons() const {
    return qtPressedMouseButtons();
}

Qt::KeyboardModifiers StripStatusBar::modifierFlags() const {
    return qtModifierFlags();
}

QWidget* StripStatusBar::stripWindow() const {
    return window_.data();
}

QRectF StripStatusBar::slotRect(const StatusItem* item) const {
    const int index = indexOf(item);
    return index < 0 ? QRectF() : slots_[size_t(index)].rect;
}

bool StripStatusBar::isShown(const StatusItem* item) const {
    const int index = indexOf(item);
    return index >= 0 && slots_[size_t(index)].shown && window_ && window_->isVisible();
}

bool StripStatusBar::isOverflowed(const StatusItem* item) const {
    const int index = indexOf(item);
    return index >= 0 && slots_[size_t(index)].overflowed;
}

QPointF StripStatusBar::stripOrigin() const {
    if (!window_) return {};
    return QPointF(window_->geometry().topLeft());
}

quint64 StripStatusBar::windowNumber() const {
    return windowNumber_;
}

int StripStatusBar::indexOf(const StatusItem* item) const {
    for (size_t index = 0; index < order_.size(); ++index) {
        if (order_[index] == item) return int(index);
    }
    return -1;
}

StripStatusItem* StripStatusBar::itemAtIndex(int index) const {
    if (index < 0 || index >= int(order_.size())) return nullptr;
    return order_[size_t(index)];
}

// Returns -1 for a point in a gap, above or below the strip, or over a slot that is not shown.
int StripStatusBar::indexAt(const QPointF& stripPoint) const {
    for (size_t index = 0; index < slots_.size(); ++index) {
        const strip::Slot& slot = slots_[index];
        if (!slot.shown) continue;
        // Full height of the strip belongs to the slot; the right edge does not.
        if (stripPoint.x() >= slot.rect.left() && stripPoint.x() < slot.rect.right() && stripPoint.y() >= 0 &&
            stripPoint.y() < strip::thickness) {
            return int(index);
        }
    }
    return -1;
}

// `to` is the index the item has after the move: in A B C, moving 0 to 2 gives B C A. The slot
// travels with its item, so relayout() compares the item's own old and new places and repaints
// both.
void StripStatusBar::moveItem(int from, int to) {
    const int count = int(order_.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    StripStatusItem* item = order_[size_t(from)];
    const strip::Slot slot = slots_[size_t(from)];
    order_.erase(order_.begin() + from);
    slots_.erase(slots_.begin() + from);
    order_.insert(order_.begin() + to, item);
    slots_.insert(slots_.begin() + to, slot);
    relayout();
}

void StripStatusBar::releasePlace(const QString& autosaveName) {
    // The place stops counting at once (an item made again in this pass goes left of all),
    // but it is erased from the file only on the next pass of the event loop. Items removed
    // while the app quits never see that pass, so they keep their places for the next start.
    if (released_.contains(autosaveName)) return;
    released_.insert(autosaveName);
    QTimer::singleShot(0, this, [this, autosaveName] {
        // The removal fails when rememberOrder() has emptied the set in the meantime; the fresh
        // place must then stay in the file.
        if (released_.remove(autosaveName)) positions_.forget(autosaveName);
    });
}

// A released name counts as having no place although the store still holds its rank until the
// timer fires.
std::optional<double> StripStatusBar::rankOf(const QString& autosaveName) const {
    if (released_.contains(autosaveName)) return std::nullopt;
    return positions_.rank(autosaveName);
}

void StripStatusBar::rememberOrder() {
    released_.clear();  // every item here gets a fresh place now
    QStringList rightToLeft;
    // Rank 0 is the right-most item, hence the reverse walk: A B C is stored as C 0, B 1, A 2.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) rightToLeft.append((*it)->autosaveName());
    positions_.remember(rightToLeft);
}

// Does the least work the changed aspect needs, from refreshing the accessibility widget up to a
// full relayout. Items that are not in the strip are ignored.
void StripStatusBar::buttonChanged(StripStatusItem* item, StatusButton::Aspect aspect) {
    using Aspect = StatusButton::Aspect;
    const int index = indexOf(item);
    if (index < 0) return;
    switch (aspect) {
    case Aspect::toolTip:
        if (window_) window_->toolTipChanged(item);
        [[fallthrough]];
    case Aspect::accessibility:
        if (strip::StripItemAccess* access = item->access()) access->refresh();
        return;
    case Aspect::contentView:
        placeOverlays(index);
        return;
    case Aspect::highlight:
    case Aspect::marquee:
        updateSlot(slots_[size_t(index)]);
        return;
    case Aspect::marqueeColumn:
        if (moveBandOnServer(size_t(index))) return;
        // The copy on the server was not possible, so the marquee's own area is repainted instead
        // of the whole slot.
        if (window_ && slots_[size_t(index)].shown) window_->update(marqueeArea(size_t(index)));
        return;
    case Aspect::image:
    case Aspect::imagePosition:
    case Aspect::title:
    case Aspect::font:
        // Only a variable length follows the content; other lengths keep the slot as it is.
        if (item->length() == StatusItemLength::variable) {
            // A copy, because relayout() rewrites slots_. If the slot comes out the same,
            // relayout() may not have repainted it, so new content of equal width needs the
            // explicit update.
            const strip::Slot before = slots_[size_t(index)];
            relayout();
            if (slots_[size_t(index)] == before) updateSlot(before);
        } else {
            updateSlot(slots_[size_t(index)]);
        }
        return;
    }
}

void StripStatusBar::itemGeometryChanged(StripStatusItem* item) {
    // An item not yet added or already removed has no slot to lay out.
    if (indexOf(item) >= 0) relayout();
}

void StripStatusBar::paintItems(QPainter& painter, const QRect& area) {
    const QColor ink = barInkColor(appearance());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t index = 0; index < order_.size(); ++index) {
        const strip::Slot& slot = slots_[index];
        if (!slot.shown || !slot.rect.intersects(QRectF(area))) continue;
        StripStatusItem* item = order_[index];
        StripStatusButton* button = item->stripButton();
        // A dragged item gets the same backdrop as a highlighted one.
        if (button->isHighlighted() || pointer_->dragged() == item) {
            QPainterPath backdrop;
            backdrop.addRoundedRect(slot.rect.adjusted(0, strip::highlightInset, 0, -strip::highlightInset),
                                    strip::highlightRadius, strip::highlightRadius);
            painter.fillPath(backdrop, barHighlightColor(appearance()));
        }
        const StatusCellContent content = button->cellContent();
        const StatusCellLayout layout = layoutStatusCell(content, slot.rect, CellAlignment::centered);
        // Save and restore confine the clip to this item; the clip keeps wide content and the
        // marquee from running into the neighbours.
        painter.save();
        painter.setClipRect(slot.rect);
        paintStatusCell(painter, layout, content, button->drawableImage(ink), ink);
        if (const std::optional<StatusMarquee>& marquee = button->marquee()) {
            marquee->paint(painter, button->drawableMarquee(ink), pictureOrigin(index), button->marqueeColumn());
        }
        painter.restore();
    }
}

// Repeats the layout of paintItems() to find the picture's top left corner in device pixels. For
// example, an x of 10.25 at ratio 2 gives floor(20.5 + 0.5) = 21. A ratio of 0 counts as 1.
QPoint StripStatusBar::pictureOrigin(size_t index) const {
    const StripStatusButton* button = order_[index]->stripButton();
    const StatusCellLayout layout = layoutStatusCell(button->cellContent(), slots_[index].rect, CellAlignment::centered);
    const double ratio = button->image().image.devicePixelRatio() > 0 ? button->image().image.devicePixelRatio() : 1.0;
    // Where the painter puts the image's first pixel (its position is never negative).
    return QPoint(int(std::floor(layout.imageRect.x() * ratio + 0.5)), int(std::floor(layout.imageRect.y() * ratio + 0.5)));
}

// Takes the marquee's window from device pixels back to points, cuts it to the slot and rounds
// outwards, so that partly covered pixels are repainted too. Empty when the item has no marquee.
QRect StripStatusBar::marqueeArea(size_t index) const {
    const StripStatusButton* button = order_[index]->stripButton();
    if (!button->marquee()) return {};
    const double ratio = button->marquee()->segment.devicePixelRatio() > 0 ? button->marquee()->segment.devicePixelRatio() : 1.0;
    const QRect window = button->marquee()->window.translated(pictureOrigin(index));
    const QRectF points(window.x() / ratio, window.y() / ratio, window.width() / ratio, window.height() / ratio);
    return points.intersected(slots_[index].rect).toAlignedRect();
}

// Shows the marquee at its current column by copying held pixels on the server, uploading them
// first if their key has changed. True means the window is up to date without a repaint; false
// means nothing was copied, and the step has to be painted in the usual way.
bool StripStatusBar::moveBandOnServer(size_t index) {
    StripStatusItem* item = order_[index];
    StripStatusButton* button = item->stripButton();
    const std::optional<StatusMarquee>& marquee = button->marquee();
    // The held pixels contain the plain bar background, so an item with a highlight or drag
    // backdrop has to be painted instead.
    if (!marquee || marquee->isNull() || !window_ || !window_->isVisible() || !slots_[index].shown ||
        button->isHighlighted() || pointer_->dragged() == item || !onX11_) {
        return false;
    }
    const double ratio = window_->devicePixelRatioF();
    const QColor background = barBackgroundColor(appearance());
    // The copy is pixel for pixel, so both images must have the window's ratio. The background is
    // baked into opaque pixels, which rules out a translucent one.
    if (marquee->segment.devicePixelRatio() != ratio || button->image().image.devicePixelRatio() != ratio ||
        background.alpha() != 255) {
        return false;
    }
    const QPoint origin = pictureOrigin(index);
    const int column = button->marqueeColumn();
    const QRectF slot = slots_[index].rect;
    // A QRect's corner is inclusive, hence the -1: a slot from 10 to 30 at ratio 2 covers pixels
    // 20 to 59, a width of 40.
    const QRect slotPixels(QPoint(int(std::lround(slot.left() * ratio)), int(std::lround(slot.top() * ratio))),
                           QPoint(int(std::lround(slot.right() * ratio)) - 1, int(std::lround(slot.bottom() * ratio)) - 1));
    const QRect target = marquee->window.translated(origin) & slotPixels;
    // Left of the first copy nothing is drawn; the held pixels repeat without end.
    if (target.isEmpty() || origin.x() + column > target.left()) return false;

    const QColor ink = barInkColor(appearance());
    // The entry is made even if the band turns out not to be usable; it then records that result
    // for the current key.
    std::unique_ptr<HeldBand>& held = heldBands_[item];
    if (!held) held = std::make_unique<HeldBand>();
    const HeldBand::Key key{marquee->segment.cacheKey(), button->image().image.cacheKey(), ink.rgba(),
                            background.rgba(), marquee->period, origin.y() + marquee->top - target.top(),
                            target.size(), windowNumber_};
    if (!(held->key == key)) {
        // The key is stored before the checks below, so a picture that fails them is not scanned
        // again at each marquee step, but only once something in the key changes.
        held->key = key;
        held->usable = false;
        held->pixels.release();
        // Only over a picture that is empty in the band's window: the copies would drag its pixels along.
        const QImage& picture = button->image().image;
        const QRect under = marquee->window & picture.rect();
        // The scan below reads pixels as QRgb with alpha, which holds for these two formats.
        if (picture.format() != QImage::Format_ARGB32_Premultiplied && picture.format() != QImage::Format_ARGB32) {
            return false;
        }
        bool empty = true;
        // bottom() and right() are inclusive. If the window misses the picture altogether, the
        // loop does not run and the band counts as empty.
        for (int y = under.top(); y <= under.bottom() && empty; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = under.left(); x <= under.right() && empty; ++x) empty = qAlpha(row[x]) == 0;
        }
        if (!empty) return false;
        // One period of copies and a window's width more, over the bar, the way paintItems draws them.
        QImage pixels(marquee->period + target.width(), target.height(), QImage::Format_RGB32);
        // The image starts as plain background, so the copies of the marquee blend with the bar
        // once, here, and later moves need no blending.
        pixels.fill(background);
        QImage drawn = button->drawableMarquee(ink);
        // At ratio 1 the painter puts one image pixel on one held pixel; the real ratio would
        // shrink the copy.
        drawn.setDevicePixelRatio(1);
        QPainter painter(&pixels);
        // With a period of 100 and a target 60 wide, the image is 160 wide and gets copies at 0
        // and 100. A source that starts at the last phase, 99, ends at pixel 158, so a move never
        // has to wrap around.
        for (int x = 0; x < pixels.width(); x += marquee->period) painter.drawImage(QPoint(x, key.rowOffset), drawn);
        painter.end();
        held->usable = held->pixels.upload(window_, pixels);
    }
    if (!held->usable) return false;
    // How far into a period the target's left edge lies. With target left 50, origin 20, column
    // -95 and period 100 the distance is 125, so the phase is 25. As the column falls, the phase
    // grows and the band moves left. Adding the period keeps the result within 0 to 99 even for a
    // negative distance.
    const int phase = ((target.left() - origin.x() - column) % marquee->period + marquee->period) % marquee->period;
    held->pixels.copy(QRect(phase, 0, target.width(), target.height()), target.topLeft());
    return true;
}

bool StripStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (window_ && watched == window_->windowHandle()) noteWindowEvent(*window_->windowHandle(), *event);
    // Copies on the server bypass Qt's backing store, so what an expose brings back can show an
    // older column. The held bands are copied again on the next pass of the event loop, after the
    // expose has been handled.
    if (event->type() == QEvent::Expose && !heldBands_.empty()) {
        QTimer::singleShot(0, this, [this] {
            for (size_t index = 0; index < order_.size(); ++index) {
                if (heldBands_.count(order_[index])) moveBandOnServer(index);
            }
        });
    }
    return StatusBar::eventFilter(watched, event);
}

namespace {

QString stripRectText(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

}  // namespace

// Adds the area and the reservations to the caller's fields, replacing fields of the same name.
// Does nothing while no log is set.
void StripStatusBar::log(const QString& event, std::map<QString, QString> fields) const {
    if (!windowLog_) return;
    fields[QStringLiteral("area")] = stripRectText(area_.toAlignedRect());
    fields[QStringLiteral("reserved_top")] = QString::number(strut_.top);
    if (lastReservations_.workArea) fields[QStringLiteral("work_area")] = stripRectText(*lastReservations_.workArea);
    fields[QStringLiteral("others_top")] = QString::number(lastReservations_.othersTop);
    windowLog_(event, fields);
}

void StripStatusBar::noteWindowEvent(QWindow& handle, QEvent& event) {
    switch (event.type()) {
    case QEvent::Expose: {
        // The server's unmap (by us or by the window manager) arrives as an expose of nothing.
        const bool exposed = handle.isExposed();
        // Exposes also arrive for plain redraws; just a change between exposed and not exposed is
        // logged.
        if (exposed == windowExposed_) return;
        windowExposed_ = exposed;
        log(exposed ? QStringLiteral("strip.mapped") : QStringLiteral("strip.unmapped"),
            {{QStringLiteral("geometry"), stripRectText(handle.geometry())},
             {QStringLiteral("requested_by_app"), (window_ && window_->isVisible()) ? QStringLiteral("shown")
                                                                                     : QStringLiteral("hidden")}});
        return;
    }
    case QEvent::Hide:
        log(QStringLiteral("strip.hidden"), {{QStringLiteral("items"), QString::number(order_.size())}});
        return;
    case QEvent::Move:
        log(QStringLiteral("strip.moved"), {{QStringLiteral("geometry"), stripRectText(handle.geometry())},
                                            {QStringLiteral("placed_at"), stripRectText(requestedGeometry())}});
        // A window manager may put the window elsewhere than asked, so the screens are worked out
        // again from where it really is.
        followRealPlace();
        return;
    default: return;
    }
}

void StripStatusBar::appearanceWasSet() {
    // Held bands need no clearing here: the ink and the background are part of their key, so the
    // next marquee step after a colour change uploads them anew.
    if (window_) window_->update();
}

// Finds the index for a new item so that ranks fall from left to right. With ranks 3, 1, 0 in the
// strip, a new rank 2 passes 0 and 1, stops at 3 and gets index 1. An equal rank does not stop the
// walk, so the newcomer goes to its left. A `leftOf` item that is not in the strip gives -1, which
// is raised to 0.
int StripStatusBar::insertionIndex(const QString& autosaveName, const StatusItemPlacement& placement) const {
    const std::optional<double> rank = rankOf(autosaveName);
    // No remembered place: just left of the item asked for, else left of all.
    if (!rank) return std::max(placement.leftOf ? indexOf(placement.leftOf) : 0, 0);
    // Right of the first item, counted from the right, that has no place or a higher one.
    for (int index = int(order_.size()) - 1; index >= 0; --index) {
        const std::optional<double> other = rankOf(order_[size_t(index)]->autosaveName());
        if (!other || *other > *rank) return index + 1;
    }
    return 0;
}

// Has two ways through. When the span changes, the window moves, so everything in it is placed and
// painted afresh; when it stays, just the slots that differ are touched. Both end by fixing the
// child order and telling the pointer.
void StripStatusBar::relayout() {
    std::vector<strip::SlotRequest> requests;
    requests.reserve(order_.size());
    for (StripStatusItem* item : order_) requests.push_back({item->occupiedWidth(), item->isVisible()});
    std::vector<strip::Slot> next = strip::layoutSlots(requests, stripWidth(), strip::thickness);
    // The slots are laid out across the whole area; the window covers only their span.
    const strip::StripSpan span = strip::stripSpan(next, stripWidth());
    // Slots are kept relative to the window: with a span starting at 900, a slot at 920 becomes
    // 20.
    for (strip::Slot& slot : next) slot.rect.translate(-span.left, 0);
    if (!(span == span_)) {
        // The pointer hears of the shift before the new slots take over, so that its position is
        // already right when layoutChanged() looks at them.
        pointer_->windowMoved(span.left - span_.left);
        span_ = span;
        slots_ = next;
        placeWindow();
        for (size_t index = 0; index < slots_.size(); ++index) placeOverlays(int(index));
        if (window_) window_->update();
        exposeInDrawnOrder();
        pointer_->layoutChanged();
        return;
    }
    for (size_t index = 0; index < next.size(); ++index) {
        const bool moved = !(next[index] == slots_[index]);
        if (!moved) continue;
        // Both the old and the new place need painting, the first to clear what the item left
        // behind.
        updateSlot(slots_[index]);
        updateSlot(next[index]);
        slots_[index] = next[index];
        placeOverlays(int(index));
    }
    exposeInDrawnOrder();
    pointer_->layoutChanged();
}

void StripStatusBar::exposeInDrawnOrder() {
    if (!window_) return;
    // Assistive technology lists a window's children in the order of its child list,
    // which is the order the items were made (right to left) until raising reorders it:
    // the buttons are raised left to right, then the items' own views over them. Raising
    // repaints, so only when the order differs.
    std::vector<size_t> leftToRight(order_.size());
    std::iota(leftToRight.begin(), leftToRight.end(), size_t(0));
    // The stable sort leaves items with the same left edge in strip order, so repeated calls agree
    // and do not raise again.
    std::stable_sort(leftToRight.begin(), leftToRight.end(),
                     [this](size_t a, size_t b) { return slots_[a].rect.left() < slots_[b].rect.left(); });
    QList<QObject*> wanted;
    for (size_t index : leftToRight) {
        if (strip::StripItemAccess* access = order_[index]->access()) wanted.append(access);
    }
    QList<QObject*> listed;
    // Other children, such as content views, are left out, so that they do not make the order look
    // wrong.
    for (QObject* child : window_->children()) {
        if (wanted.contains(child)) listed.append(child);
    }
    if (listed == wanted) return;
    // Raising puts a widget at the end of the child list, so raising from left to right leaves the
    // list in that order.
    for (QObject* access : wanted) static_cast<QWidget*>(access)->raise();
    for (size_t index : leftToRight) {
        QWidget* view = order_[index]->button()->contentView();
        if (view && view->parentWidget() == window_) view->raise();
    }
}

// Puts the item's accessibility widget and its content view, if it has one, over the slot. The
// accessibility widget is made on first use, since it needs the window.
void StripStatusBar::placeOverlays(int index) {
    StripStatusItem* item = order_[size_t(index)];
    if (!window_) return;
    const strip::Slot& slot = slots_[size_t(index)];
    strip::StripItemAccess* access = item->access();
    if (!access) access = item->makeAccess(window_);
    access->setGeometry(slot.rect.toAlignedRect());
    access->setVisible(slot.shown);
    QWidget* view = item->button()->contentView();
    if (!view) return;
    // A view set later is adopted here. setParent() hides it until setVisible() below, and mouse
    // events pass through it to the strip window, which handles clicks and drags.
    if (view->parentWidget() != window_) {
        view->setParent(window_);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    view->setGeometry(slot.rect.toAlignedRect());
    view->setVisible(slot.shown);
}

void StripStatusBar::updateSlot(const strip::Slot& slot) {
    if (window_ && slot.shown) window_->update(slot.rect.toAlignedRect());
}

double StripStatusBar::stripWidth() const {
    return area_.width();
}

// The distance from the first screen's top to the strip's lower edge, or 0 while the strip is
// hidden. A window at 30 on a screen starting at 0, with a thickness of 24, gives 54.
double StripStatusBar::bandBelowScreenTop() const {
    if (screens_.isEmpty() || !window_ || !window_->isVisible()) return 0;
    // Where the window really is, which a window manager that ignores docks decides:
    // the items are in its top band wherever that is, and panels open under them.
    const QWindow* handle = window_->windowHandle();
    const double top = handle ? handle->geometry().top() : area_.top();
    return top - screens_.first().frame.top() + strip::thickness;
}

void StripStatusBar::followRealPlace() {
    const QList<ScreenInfo> before = screens_;
    screens_ = qtScreens(bandBelowScreenTop());
    // Listeners are told only if the first screen's visible frame differs or there was or is no
    // screen, so that moves without effect stay quiet.
    if (screens_.isEmpty() || before.isEmpty() || screens_.first().visibleFrame != before.first().visibleFrame) {
        emit screenParametersChanged();
    }
}

// The screens are read twice: first so that findArea() sees the new ones, then again because
// placing the window may have changed the band. The signal comes last, when the values are
// settled.
void StripStatusBar::screensChanged() {
    screens_ = qtScreens(bandBelowScreenTop());
    findArea();
    relayout();
    placeWindow();
    screens_ = qtScreens(bandBelowScreenTop());
    emit screenParametersChanged();
}

void StripStatusBar::schedulePlacement() {
    if (placementPending_) return;
    placementPending_ = true;
    // Several root properties change together; decide once they have all arrived.
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so that a change arriving while this pass works can schedule another.
        placementPending_ = false;
        const QRectF before = area_;
        findArea();
        // Property changes that leave the area as it was end here, without a relayout or a signal.
        if (area_ == before) return;
        log(QStringLiteral("strip.area_changed"), {{QStringLiteral("before"), stripRectText(before.toAlignedRect())}});
        relayout();
        placeWindow();
        screens_ = qtScreens(bandBelowScreenTop());
        emit screenParametersChanged();
    });
}

// Works out the strip's area on the first screen. It reckons in device pixels, the unit of the X11
// reservations, and turns the result back into points at the end. It may also withdraw the strip's
// own reservation when the placement decision asks for that.
void StripStatusBar::findArea() {
    if (screens_.isEmpty()) {
        area_ = QRectF();
        return;
    }
    const ScreenInfo& primary = screens_.first();
    const double scale = scaleOf(primary);
    const QRect screen = toDevicePixels(primary.frame, scale);
    strip::DesktopReservations reservations;
    if (strip::runsOnX11()) reservations = strip::readReservations(screen, windowNumber_);
    lastReservations_ = reservations;
    const strip::StripTopPlacement::Decision decision = topPlacement_.next(screen.top(), reservations, int(strut_.top));
    if (decision.clearOwnStrut) {
        // Logged before the write, so that reserved_top still shows the value being cleared.
        log(QStringLiteral("strip.reservation_cleared"), {});
        writeStrut({});
    }

    // Right-aligned at the work area's right edge where a panel stands at the screen's right.
    int right = screen.left() + screen.width();
    // A work area that ends at or before the screen's left edge is ignored. Otherwise the smaller
    // right edge wins: on a screen from 0 to 1920, a work area ending at 1856 gives 1856.
    if (const auto& work = reservations.workArea; work && work->left() + work->width() > screen.left()) {
        right = std::min(right, work->left() + work->width());
    }
    // Keeps the top on the screen, at most on its last pixel row. The inner max stops the upper
    // bound from falling below the lower one when the height is 0.
    const int top = std::clamp(decision.top, screen.top(), screen.top() + std::max(0, screen.height() - 1));
    area_ = QRectF(primary.frame.left(), top / scale, (right - screen.left()) / scale, strip::thickness);
}

// The window covers the span of the slots, not the whole area: an area from 0 with a span of 220
// at 1700 gives x 1700 and width 220.
QRect StripStatusBar::requestedGeometry() const {
    return QRect(int(std::lround(area_.left() + span_.left)), int(std::lround(area_.top())), int(std::lround(span_.width)),
                 int(strip::thickness));
}

void StripStatusBar::placeWindow() {
    if (!window_ || screens_.isEmpty()) return;
    const QRect geometry = requestedGeometry();
    if (window_->geometry() != geometry) window_->setGeometry(geometry);
    // While the placement is probing, no reservation is written, or one just cleared by findArea()
    // would come straight back.
    if (window_->isVisible() && !topPlacement_.probing()) writeStrut(ownStrut());
}

// Measured from the window's present geometry, so the window has to be placed before this is
// called.
strip::TopStrut StripStatusBar::ownStrut() const {
    if (screens_.isEmpty() || !window_) return {};
    const ScreenInfo& primary = screens_.first();
    const double scale = scaleOf(primary);
    return strip::TopStrut::forBand(toDevicePixels(primary.frame, scale),
                                    toDevicePixels(QRectF(window_->geometry()), scale));
}

void StripStatusBar::writeStrut(const strip::TopStrut& strut) {
    if (strut == strut_) return;
    strut_ = strut;
    // Before the native window exists the value is merely remembered; showWindow() writes a fresh
    // one with the dock hints.
    if (window_ && window_->testAttribute(Qt::WA_WState_Created)) strip::writeStrut(window_, strut);
}

void StripStatusBar::showWindow() {
    if (!window_ || window_->isVisible()) return;
    // Sets the geometry while still hidden, so no reservation is written yet.
    placeWindow();
    // winId() creates the native window if there is none, which also provides the window handle
    // used below.
    windowNumber_ = quint64(window_->winId());
    if (QWindow* handle = window_->windowHandle()) {
        handle->setProperty("level", kStatusWindowLevel);
        // Showing the strip again repeats this call; Qt does not run the same filter twice for one
        // object.
        handle->installEventFilter(this);
    }
    // Qt wrote its own window type when it made the native window: ours go on top, before mapping.
    strut_ = ownStrut();
    strip::writeDockHints(window_, strut_);
    window_->show();
    // Read after show(), because bandBelowScreenTop() is 0 for a hidden window.
    screens_ = qtScreens(bandBelowScreenTop());
}

}  // namespace quillon
