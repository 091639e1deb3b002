#include "ui-kit/scrollbars/OverlayScrollbars.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace quillon {

namespace {

// The application's style with transient (overlay, auto-hiding) scroll bars.
class TransientScrollBarStyle final : public QProxyStyle {
public:
    TransientScrollBarStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ScrollBar_Transient) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

OverlayScrollbars::OverlayScrollbars(QScrollArea& area) : QObject(&area), area_(&area) {
    setObjectName(QStringLiteral("overlay-scrollbars"));
    style_ = new TransientScrollBarStyle;
    style_->setParent(this);
    configure();
    // An area whose bars are replaced after this turn is found on the next.
    QTimer::singleShot(0, this, [this] { configure(); });
}

OverlayScrollbars& OverlayScrollbars::install(QScrollArea& area) {
    if (auto* existing = area.findChild<OverlayScrollbars*>(QStringLiteral("overlay-scrollbars"), Qt::FindDirectChildrenOnly)) {
        existing->configure();
        return *existing;
    }
    return *new OverlayScrollbars(area);
}

bool OverlayScrollbars::isOverlay(const QScrollBar& bar) {
    return bar.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &bar) != 0;
}

bool OverlayScrollbars::configure() {
    if (!area_) return false;
    bool changed = false;
    applying_ = true;
    for (QScrollBar* bar : {area_->verticalScrollBar(), area_->horizontalScrollBar()}) {
        if (!bar) continue;
        watch(bar);
        if (bar->style() != style_) {
            bar->setStyle(style_);
            changed = true;
        }
    }
    applying_ = false;
    // The area lays its bars over the viewport only when it learns of the new style.
    if (changed) {
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(area_, &styleChange);
    }
    return changed;
}

void OverlayScrollbars::watch(QScrollBar* bar) {
    bar->removeEventFilter(this);
    bar->installEventFilter(this);
}

bool OverlayScrollbars::eventFilter(QObject* watched, QEvent* event) {
    // Anything that sets the bar's style back is undone at once.
    if (event->type() == QEvent::StyleChange && !applying_) {
        auto* bar = qobject_cast<QScrollBar*>(watched);
        if (bar && bar->style() != style_) configure();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quillon
