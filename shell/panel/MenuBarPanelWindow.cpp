#include "shell/panel/MenuBarPanelWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <cmath>

namespace quillon {

namespace {

// Assistive technology sees the panel as a pop-up, like the system's popovers.
QAccessibleInterface* panelAccessibility(const QString&, QObject* object) {
    auto* window = qobject_cast<MenuBarPanelWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::PopupMenu) : nullptr;
}

}  // namespace

MenuBarPanelWindow::MenuBarPanelWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    static const bool factoryInstalled = (QAccessible::installFactory(panelAccessibility), true);
    Q_UNUSED(factoryInstalled);
    setProperty("level", kLevel);
    setObjectName(QStringLiteral("menu-bar-panel"));
    setFocusPolicy(Qt::StrongFocus);
    translucent_ = desktopComposites();
    if (translucent_) setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    frame_ = QRectF(geometry());
}

QRect MenuBarPanelWindow::widgetRect(const QRectF& frame) {
    const int left = static_cast<int>(std::lround(frame.left()));
    const int top = static_cast<int>(std::lround(frame.top()));
    const int right = static_cast<int>(std::lround(frame.right()));
    const int bottom = static_cast<int>(std::lround(frame.bottom()));
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

void MenuBarPanelWindow::setFrame(const QRectF& frame) {
    frame_ = frame;
    const QRect rect = widgetRect(frame);
    if (rect != geometry()) setGeometry(rect);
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
    updateMask();
    emit resized();
}

void MenuBarPanelWindow::updateMask() {
    if (size() == maskSize_) return;
    maskSize_ = size();
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size())), kCornerRadius, kCornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace quillon
