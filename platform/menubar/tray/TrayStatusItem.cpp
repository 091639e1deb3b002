#include "platform/menubar/tray/TrayStatusItem.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "platform/menubar/tray/TrayArtwork.h"
#include "platform/menubar/tray/TrayStatusBar.h"

namespace quillon {

namespace {
constexpr int kViewRefreshMilliseconds = 500;
}

TrayStatusButton::TrayStatusButton(TrayStatusBar& bar, TrayStatusItem& item)
    : StatusButton(tray::iconSize, &item), bar_(bar), item_(item) {}

QRectF TrayStatusButton::bounds() const {
    return QRectF(0, 0, tray::iconSize, tray::iconSize);
}

QImage TrayStatusButton::iconImage() const {
    const double scale = bar_.largestScale();
    if (QWidget* view = contentView()) {
        return tray::fitIntoSquare(view->grab().toImage(), scale);
    }
    return tray::trayArtwork(cellContent(), image(), scale, barInkColor(bar_.appearance()));
}

void TrayStatusButton::changed(Aspect aspect) {
    switch (aspect) {
    case Aspect::image:
    case Aspect::imagePosition:
    case Aspect::title:
    case Aspect::font:
        item_.redraw();
        return;
    case Aspect::toolTip:
        item_.updateToolTip();
        return;
    case Aspect::contentView:
        item_.contentViewChanged();
        return;
    case Aspect::accessibility:
    case Aspect::highlight:
        return;  // nothing in a tray icon shows them
    case Aspect::marquee:
    case Aspect::marqueeColumn:
        return;  // a tray icon runs none (supportsMarquee() is false): callers send whole pictures
    }
}

TrayStatusItem::TrayStatusItem(TrayStatusBar& bar, const QString& autosaveName, double length)
    : StatusItem(autosaveName, length), bar_(bar), button_(new TrayStatusButton(bar, *this)) {
    recreateIcon();
}

TrayStatusItem::~TrayStatusItem() {
    delete icon_.data();
}

void TrayStatusItem::recreateIcon() {
    delete icon_.data();
    icon_ = new QSystemTrayIcon(this);
    connect(icon_, &QSystemTrayIcon::activated, this, &TrayStatusItem::activated);
    lastImage_ = QImage();
    redraw();
    updateToolTip();
    icon_->setVisible(isVisible());
}

void TrayStatusItem::redraw() {
    if (!icon_) return;
    const QImage picture = button_->iconImage();
    if (!lastImage_.isNull() && picture == lastImage_) return;  // same pixels: spare the tray host
    QIcon icon(QPixmap::fromImage(picture));
    icon.setIsMask(button_->image().isTemplate && !button_->contentView());
    icon_->setIcon(icon);
    lastImage_ = picture;
}

void TrayStatusItem::updateToolTip() {
    if (icon_) icon_->setToolTip(button_->toolTip());
}

void TrayStatusItem::contentViewChanged() {
    QWidget* view = button_->contentView();
    if (!view) {
        delete viewRefresh_;
        viewRefresh_ = nullptr;
        redraw();
        return;
    }
    view->resize(QSize(int(std::ceil(std::max(occupiedWidth(), tray::iconSize))), int(tray::iconSize)));
    if (!viewRefresh_) {
        viewRefresh_ = new QTimer(this);
        viewRefresh_->setInterval(kViewRefreshMilliseconds);
        connect(viewRefresh_, &QTimer::timeout, this, &TrayStatusItem::redraw);
    }
    viewRefresh_->start();
    redraw();
}

void TrayStatusItem::visibilityChanged() {
    if (icon_) icon_->setVisible(isVisible());
}

void TrayStatusItem::activated(QSystemTrayIcon::ActivationReason reason) {
    StatusClick click;
    click.modifiers = QGuiApplication::queryKeyboardModifiers();
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        click.kind = StatusClick::Kind::primary;
        break;
    case QSystemTrayIcon::Context:
        click.kind = StatusClick::Kind::secondary;
        break;
    default:
        return;
    }
    button_->sendClick(click);
}

}  // namespace quillon
