/*
 * Shows a tooltip for whatever target lies under the pointer. While enabled, a timer and an
 * application-wide event filter both lead to checkPointer(), which asks the callback for a target
 * unless something should keep tooltips away; update() then shows, keeps or hides. shownTarget_
 * remembers what was last shown, so repeated checks do not rebuild the same tooltip. The window is
 * created at the first showing and reused, with a new view each time.
 */
#include "quick-launch/menubar/ShortcutTooltipMonitor.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <cmath>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Timer.h"
#include "platform/menubar/StatusBar.h"
#include "quick-launch/menubar/ShortcutTooltipPlacement.h"
#include "quick-launch/menubar/ShortcutTooltipView.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon {

namespace {

// The tooltip's own window: above the bar, never focused, never in the way of the pointer.
class TooltipWindow final : public QWidget {
public:
    TooltipWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
        setObjectName(QStringLiteral("shortcut-tooltip-window"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        setProperty("level", ShortcutTooltipMonitor::kLevel);
    }

    // Takes ownership of the view: the previous one is deleted and the new one becomes a child of
    // this window. Qt hides a widget when its parent changes, hence the explicit show().
    void setContent(ShortcutTooltipView* view) {
        delete content_;
        content_ = view;
        view->setParent(this);
        view->move(0, 0);
        view->show();
        setFixedSize(view->size());
    }
    ShortcutTooltipView* content() const { return content_; }

private:
    ShortcutTooltipView* content_ = nullptr;
};

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

ShortcutTooltipMonitor::ShortcutTooltipMonitor(TargetAtPointer targetAtPointer, StatusBar& bar, TimerSource& timers,
                                               DiagnosticLog* log, StyleSettings* style)
    : targetAtPointer_(std::move(targetAtPointer)),
      bar_(bar),
      timers_(timers),
      log_(log),
      style_(style ? *style : StyleSettings::shared()) {
    connect(&bar_, &StatusBar::menuTrackingBegan, this, [this] {
        menuTracking_ = true;
        // Forgetting the target as well as hiding lets the same tooltip come back at a later
        // check, once the menu has closed.
        shownTarget_.reset();
        hide();
    });
    connect(&bar_, &StatusBar::menuTrackingEnded, this, [this] {
        menuTracking_ = false;
        shownTarget_.reset();
        hide();
    });
    // A tooltip on screen when the look switches between light and dark takes the new
    // look at once; a hidden one is built afresh at its next showing anyway.
    connect(&style_, &StyleSettings::changed, this, [this] {
        if (!window_ || !window_->isVisible()) return;
        // The cast holds because show() is the only place that fills window_, and it makes a
        // TooltipWindow.
        if (ShortcutTooltipView* view = static_cast<TooltipWindow*>(window_.get())->content()) {
            view->setColorScheme(style_.colorScheme());
        }
    });
}

ShortcutTooltipMonitor::~ShortcutTooltipMonitor() {
    // Stops the timer and takes the filter off the application, both of which would otherwise call
    // back into this object.
    setEnabled(false);
}

void ShortcutTooltipMonitor::setEnabled(bool enabled) {
    if (enabled) {
        // Already running, so a second call adds neither a timer nor a filter.
        if (timer_) return;
        if (QCoreApplication* application = QCoreApplication::instance()) {
            application->installEventFilter(this);
            // Records that the filter was installed: without an application object there is none
            // to remove, and the timer works alone.
            filtering_ = true;
        }
        timer_ = timers_.makeTimer();
        timer_->setCallback([this] { checkPointer(); });
        timer_->start(kPollInterval, true);
        return;
    }
    timer_.reset();
    if (filtering_) {
        if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
        filtering_ = false;
    }
    shownTarget_.reset();
    hide();
}

void ShortcutTooltipMonitor::dismiss() {
    // While monitoring is enabled, the next check may show the tooltip again if the pointer is
    // still on the target.
    shownTarget_.reset();
    hide();
}

bool ShortcutTooltipMonitor::eventFilter(QObject* watched, QEvent* event) {
    // Our own windows' mouse events; each reaches the filter once, for its window.
    if (watched->isWindowType()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Reacts at once to movement over this application's windows; elsewhere the timer notices
        // the pointer.
        case QEvent::MouseMove:
            checkPointer();
            break;
        default: break;
        }
    }
    // The filter only observes, so each event goes on to its receiver.
    return false;
}

void ShortcutTooltipMonitor::checkPointer() {
    // No tooltip during an open menu, a pressed button, a modal dialog or a popup. The callback is
    // not asked for a target in these cases.
    const bool quiet = menuTracking_ || bar_.pressedMouseButtons() != Qt::NoButton ||
                       QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
    update(quiet ? std::nullopt : targetAtPointer_());
}

void ShortcutTooltipMonitor::update(const std::optional<ShortcutTooltipTarget>& target) {
    if (!target) {
        shownTarget_.reset();
        hide();
        return;
    }
    // An empty shownTarget_ never equals a real target, so the first check after a reset goes on
    // to show.
    if (shownTarget_ == target) return;
    show(*target);
}

void ShortcutTooltipMonitor::show(const ShortcutTooltipTarget& target) {
    const YUpCoordinates coordinates = bar_.coordinates();
    QList<ScreenInfo> screens;
    for (const ScreenInfo& screen : bar_.screens()) screens.append(coordinates.toYUp(screen));
    // Placement is worked out with y pointing up, so the screens are converted first and the
    // finished frame is converted back before the window moves.
    const QRectF bounds = ShortcutTooltipPlacement::bounds(screens, target.frame);
    auto* view = new ShortcutTooltipView(target.text, ShortcutTooltipPlacement::maximumWidth(bounds), target.wrapsText,
                                         style_.colorScheme());
    if (!window_) window_ = std::make_unique<TooltipWindow>();
    auto* window = static_cast<TooltipWindow*>(window_.get());
    window->setContent(view);
    // The view must exist by now: its size, already limited to the width these bounds allow,
    // decides where the frame goes.
    const QRectF placed = ShortcutTooltipPlacement::frame(QSizeF(view->size()), target.frame, target.avoidingFrame, bounds);
    const QRectF onScreen = coordinates.toYDown(placed);
    window->move(int(std::lround(onScreen.x())), int(std::lround(onScreen.y())));
    window->show();
    window->raise();
    window->update();
    // Stored only once the window has been placed and shown; from now on checks with an equal
    // target leave it alone.
    shownTarget_ = target;
    if (log_) {
        log_->record(QStringLiteral("quick_launch"), QStringLiteral("tooltip.shown"), logLevel::info,
                     {{QStringLiteral("kind"), target.kind ? caseName(*target.kind) : QStringLiteral("unknown")},
                      {QStringLiteral("application_active"),
                       flag(QGuiApplication::applicationState() == Qt::ApplicationActive)},
                      {QStringLiteral("window_visible"), flag(window->isVisible())}});
    }
}

void ShortcutTooltipMonitor::hide() {
    // Leaves shownTarget_ untouched, so callers reset it themselves; otherwise update() would take
    // the tooltip as still shown. Calling this with no window or a hidden one does nothing.
    if (window_ && window_->isVisible()) window_->hide();
}

}  // namespace quillon
