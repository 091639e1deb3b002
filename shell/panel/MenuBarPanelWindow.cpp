#include "shell/panel/MenuBarPanelWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/menubar/SwayWindowPlacement.h"

namespace quillon {

namespace {

// Assistive technology sees the panel as a pop-up, like the system's popovers.
QAccessibleInterface* panelAccessibility(const QString&, QObject* object) {
    auto* window = qobject_cast<MenuBarPanelWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::PopupMenu) : nullptr;
}

}  // namespace

MenuBarPanelWindow::MenuBarPanelWindow(PanelWindowKind kind)
    : QWidget(nullptr, panelWindowFlags(kind)), kind_(kind) {
    if (kind_ == PanelWindowKind::swayPlaced) {
        swayPlacement_ = new SwayWindowPlacement(this);
        connect(swayPlacement_, &SwayWindowPlacement::finished, this, &MenuBarPanelWindow::swayPlacementFinished);
    }
    static const bool factoryInstalled = (QAccessible::installFactory(panelAccessibility), true);
    Q_UNUSED(factoryInstalled);
    setProperty("level", kLevel);
    setObjectName(QStringLiteral("menu-bar-panel"));
    // It holds the keyboard for its content, but is never a Tab stop: a screen reader
    // would meet an unnamed pop-up between the content's last control and its first.
    setFocusPolicy(Qt::ClickFocus);
    translucent_ = desktopComposites();
    if (translucent_) setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Contents stay where they are when the window grows or shrinks at its bottom, so a
    // resize repaints only what it uncovers.
    setAttribute(Qt::WA_StaticContents);
    frame_ = QRectF(geometry());
    contentRect_ = rect();
    wanted_ = geometry();
}

QRect MenuBarPanelWindow::widgetRect(const QRectF& frame) {
    const int left = static_cast<int>(std::lround(frame.left()));
    const int top = static_cast<int>(std::lround(frame.top()));
    const int right = static_cast<int>(std::lround(frame.right()));
    const int bottom = static_cast<int>(std::lround(frame.bottom()));
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

void MenuBarPanelWindow::setContentRoot(QWidget* root) {
    root_ = root;
    showContent(contentRect_.isValid() ? contentRect_ : rect());
}

void MenuBarPanelWindow::setFrame(const QRectF& frame) {
    frame_ = frame;
    place();
}

void MenuBarPanelWindow::reserve(const QRectF& area) {
    const QRect wanted = widgetRect(area).united(widgetRect(frame_));
    if (reserved_ == wanted) return;
    reserved_ = wanted;
    place();
}

void MenuBarPanelWindow::release() {
    if (!reserved_) return;
    reserved_.reset();
    place();
}

void MenuBarPanelWindow::place() {
    const QRect visible = widgetRect(frame_);
    QRect window = visible;
    if (reserved_) {
        if (!reserved_->contains(visible)) reserved_ = reserved_->united(visible);
        window = *reserved_;
    }
    if (swayPlacement_) {
        // sway moves a shown floating window that asks the X server for another size or
        // place to the middle of the screen: while shown, only sway moves it.
        if (window != wanted_) {
            wanted_ = window;
            corrections_ = 0;
            if (isVisible()) placeThroughSway();
            else setGeometry(window);
        }
    } else if (window != geometry()) {
        setGeometry(window);
    }
    showContent(visible.translated(-window.topLeft()));
}

void MenuBarPanelWindow::showContent(const QRect& content) {
    if (content != contentRect_) {
        contentRect_ = content;
        QRegion shape = roundedRegion(content.size(), static_cast<int>(kCornerRadius));
        shape.translate(content.topLeft());
        if (shape != mask_) {
            mask_ = shape;
            setMask(shape);
        }
        emit contentResized();
    }
    if (root_ && root_->geometry() != content) root_->setGeometry(content);
}

double MenuBarPanelWindow::backingScale() const {
    const QScreen* s = screen();
    return s ? s->devicePixelRatio() : 1.0;
}

double MenuBarPanelWindow::refreshRate() const {
    const QScreen* s = screen();
    return s ? s->refreshRate() : 60.0;
}

bool MenuBarPanelWindow::hasScreen() const {
    return screen() != nullptr;
}

void MenuBarPanelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!swayPlacement_) return;
    // Still unmapped: sway lets an unmapped window size and place itself.
    if (geometry() != wanted_) setGeometry(wanted_);
    corrections_ = 0;
    // The rule is in sway's socket before the window is mapped: its first frame is in place.
    swayPlacement_->beforeMap(quint64(winId()), pixels(wanted_));
    placeThroughSway();
}

QRect MenuBarPanelWindow::pixels(const QRect& logical) const {
    // sway's layout is in the X server's pixels.
    const double ratio = devicePixelRatioF();
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                 qRound(logical.height() * ratio));
}

void MenuBarPanelWindow::placeThroughSway() {
    if (!swayPlacement_ || !isVisible()) return;
    swayPlacement_->place(quint64(winId()), pixels(wanted_));
}

void MenuBarPanelWindow::swayPlacementFinished(bool placed) {
    if (!isVisible()) return;
    if (placed) {
        // sway's own configure of the window may come after its answer: looked at again then.
        followSway();
        return;
    }
    // sway did not place it: the window asks for its place itself, wherever sway then puts it.
    if (geometry() != wanted_) setGeometry(wanted_);
}

bool MenuBarPanelWindow::followSway() {
    if (!swayPlacement_ || !isVisible()) return false;
    if (swayPlacement_->isPlacing()) return true;
    if (geometry() == wanted_) return false;
    if (corrections_ >= kSwayCorrections) return false;  // sway keeps it elsewhere: it stays there
    ++corrections_;
    placeThroughSway();
    return true;
}

void MenuBarPanelWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    followSway();
}

void MenuBarPanelWindow::focusFirstControlUnlessOnOne() {
    QWidget* held = focusWidget();
    if (held && held != this && held->isVisibleTo(this) && (held->focusPolicy() & Qt::TabFocus)) return;
    // What held the keyboard last is no control (the content's view, after a click on a
    // button that takes no focus, or an editor gone): a screen reader would meet an
    // unnamed container. The panel opens on its first Tab stop instead.
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && next->isVisibleTo(this) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void MenuBarPanelWindow::takeKeyboard() {
    focusFirstControlUnlessOnOne();
    if (kind_ != PanelWindowKind::unmanaged) {
        activateWindow();
        return;
    }
    // The grab ends by itself when the window is unmapped.
    if (QWindow* handle = windowHandle()) handle->setKeyboardGrabEnabled(true);
}

void MenuBarPanelWindow::keyPressEvent(QKeyEvent* event) {
    // Only an Escape that no widget inside the panel used reaches the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (dismiss) dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MenuBarPanelWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Under sway the window is on its way to its own size: the content keeps it.
    if (followSway()) return;
    // Someone else (the window manager) sized the window: its content follows.
    if (!reserved_ && size() != contentRect_.size()) showContent(rect());
}

QRegion MenuBarPanelWindow::roundedRegion(QSize size, int radius) {
    // Row spans of the four corners and the rectangles between them: a region made of
    // rectangles costs far less to build than one scan-converted from a path, and the
    // mask changes on every frame of a resize.
    const int w = size.width();
    const int h = size.height();
    const int r = std::min({radius, w / 2, h / 2});
    if (r <= 0) return QRegion(0, 0, w, h);
    QRegion region(0, r, w, h - 2 * r);
    for (int row = 0; row < r; ++row) {
        const double dy = r - row - 0.5;
        const int inset = static_cast<int>(std::lround(r - std::sqrt(std::max(0.0, double(r) * r - dy * dy))));
        region += QRect(inset, row, w - 2 * inset, 1);
        region += QRect(inset, h - 1 - row, w - 2 * inset, 1);
    }
    return region;
}

}  // namespace quillon
