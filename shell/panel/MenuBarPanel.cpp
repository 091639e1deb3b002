// The panel window: construction, content, placement, showing and closing, the
// frozen frame and the viewport handler. Size changes are in MenuBarPanelResizing.cpp,
// animated transitions in MenuBarPanelTransition.cpp.
#include "shell/panel/MenuBarPanel.h"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <cmath>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/motion/QtFrameClock.h"
#include "shell/panel/PanelBackdrop.h"
#include "shell/panel/PanelDismissNotifications.h"
#include "shell/panel/PanelHostingContainer.h"
#include "shell/panel/PanelPlacement.h"
#include "shell/panel/PanelResizePresentation.h"

namespace quillon {

namespace {

FrameClock* ownClockIfNeeded(FrameClock* given, std::unique_ptr<FrameClock>& owned) {
    if (given) return given;
    owned = std::make_unique<QtFrameClock>();
    return owned.get();
}

}  // namespace

MenuBarPanel::MenuBarPanel(MenuBarPanelOptions options, MenuBarPanelServices services, QObject* parent)
    : QObject(parent),
      options_(options),
      clock_(ownClockIfNeeded(services.frameClock, ownedClock_)),
      timers_(services.timers ? services.timers : &QtTimerSource::shared()),
      window_(new MenuBarPanelWindow()),
      liveFrameAnimator_(*clock_),
      windowTween_(*clock_) {
    ReducedMotion& motion = services.motion ? *services.motion : ReducedMotion::system();
    contentMotionReduced_ = motion.isReduced();
    connect(&motion, &ReducedMotion::reducedChanged, this, [this](bool reduced) { contentMotionReduced_ = reduced; });

    backdrop_ = new PanelBackdrop(window_->isTranslucent(), window_);
    hostingContainer_ = new PanelHostingContainer(backdrop_);
    liveContentContainer_ = new QWidget(hostingContainer_);
    liveContentContainer_->setObjectName(QStringLiteral("panel-live-content"));
    liveContentContainer_->setAttribute(Qt::WA_StaticContents);
    if (options_.supportsResizePresentation) {
        QPointer<MenuBarPanel> self(this);
        hostingContainer_->onViewportLayout = [self](double height) {
            if (self) self->viewportChanged(height);
        };
    }
    window_->setContentRoot(backdrop_);
    connect(window_, &MenuBarPanelWindow::contentResized, this, [this] { layoutNow(); });

    QPointer<MenuBarPanel> self(this);
    window_->dismiss = [self] {
        if (self) self->performClose();
    };
    window_->setFrame(QRectF(0, 0, contentSize_.width(), contentSize_.height()));
    layoutNow();
}

MenuBarPanel::~MenuBarPanel() {
    liveFrameAnimator_.stop();
    windowTween_.stop();
    delete window_;
}

bool MenuBarPanel::isVisible() const {
    return window_->isVisible();
}

PanelResizePresentation* MenuBarPanel::resizePresentation() const {
    return resizePresentation_.data();
}

// ---- Content ----

void MenuBarPanel::setContent(QWidget* view) {
    clearResizePresentation();
    if (hostedView_) {
        hostedView_->hide();
        hostedView_->deleteLater();
        hostedView_->setParent(nullptr);
    }
    hostedView_ = view;
    if (!view) return;
    view->setParent(liveContentContainer_);
    hostedBottomActive_ = true;
    layoutHostedView();
    view->show();
}

// ---- Layout ----

void MenuBarPanel::layoutNow() {
    // The window keeps the backdrop on its visible frame; everything else fills the backdrop.
    const QRect all(QPoint(0, 0), window_->contentRect().size());
    // The presentation first, so that it has its new size when the container's resize
    // tells it to follow the viewport.
    if (resizePresentation_ && resizePresentation_->geometry() != all) resizePresentation_->setGeometry(all);
    if (hostingContainer_->geometry() != all) hostingContainer_->setGeometry(all);
    if (!options_.animatesMeasuredContent) {
        setLiveContentFrame(all);  // pinned to the container's edges
    } else {
        layoutHostedView();
    }
    // The container reports its own size changes; a layout pass reports too, as the
    // window's content would on every layout.
    viewportChanged(hostingContainer_->height());
}

void MenuBarPanel::setLiveContentFrame(const QRect& frame) {
    if (liveContentContainer_->geometry() != frame) liveContentContainer_->setGeometry(frame);
    layoutHostedView();
}

void MenuBarPanel::fitLiveContent() {
    setLiveContentFrame(QRect(QPoint(0, 0), hostingContainer_->size()));
}

void MenuBarPanel::layoutHostedView() {
    if (!hostedView_) return;
    QRect frame(QPoint(0, 0), liveContentContainer_->size());
    // While a presentation runs, the view keeps a fixed height instead of following the bottom.
    if (!hostedBottomActive_ && resizeHeight_) frame.setHeight(std::max(1, static_cast<int>(std::lround(*resizeHeight_))));
    if (hostedView_->geometry() != frame) hostedView_->setGeometry(frame);
}

void MenuBarPanel::viewportChanged(double height) {
    if (options_.animatesMeasuredContent && !liveFrameAnimator_.isRunning()) fitLiveContent();
    if (resizePresentation_) resizePresentation_->followNativeViewport(height);
}

// ---- Placement ----

std::optional<QRectF> MenuBarPanel::positionedFrame() const {
    if (!anchor_) return std::nullopt;
    const std::optional<PanelAnchorPlace> place = anchor_->place();
    if (!place) return std::nullopt;
    const YUpCoordinates& up = place->coordinates;
    PanelPlacementInput input;
    input.anchor = up.toYUp(place->rect);
    input.screenFrame = up.toYUp(place->screen.frame);
    input.visibleFrame = up.toYUp(place->screen.visibleFrame);
    input.scale = place->screen.scale;
    input.contentSize = contentSize_;
    input.bottomClearance = options_.bottomClearance;
    if (presentationOrigin_) input.pinnedTopLeft = up.toYUp(*presentationOrigin_);
    input.trayAnchor = place->isTrayAnchor;
    return up.toYDown(placePanel(input));
}

void MenuBarPanel::position() {
    const std::optional<QRectF> frame = positionedFrame();
    if (!frame) return;
    if (*frame != window_->frame()) window_->setFrame(*frame);
}

std::optional<double> MenuBarPanel::maximumContentHeight(const PanelAnchor* anchor) const {
    if (!options_.bottomClearance) return std::nullopt;
    const PanelAnchor* view = anchor ? anchor : anchor_.get();
    if (!view) return std::nullopt;
    const std::optional<PanelAnchorPlace> place = view->place();
    if (!place) return std::nullopt;
    const YUpCoordinates& up = place->coordinates;
    std::optional<double> pinnedTop;
    if (!anchor && presentationOrigin_) pinnedTop = up.toYUp(*presentationOrigin_).y();
    return maximumPanelContentHeight(up.toYUp(place->rect), up.toYUp(place->screen.visibleFrame), place->screen.scale,
                                     *options_.bottomClearance, pinnedTop, place->isTrayAnchor);
}

// ---- Showing and closing ----

void MenuBarPanel::showUnder(StatusButton* button, StatusBar* bar) {
    show(std::make_unique<StatusButtonAnchor>(button, bar));
}

void MenuBarPanel::show(std::unique_ptr<PanelAnchor> anchor) {
    presentationOrigin_.reset();
    frameFrozenUntilClose_ = false;
    anchor_ = std::move(anchor);
    position();
    if (anchor_ && anchor_->isStatusButton()) anchor_->setHighlighted(true);
    window_->show();
    // sway floats a new window on top; a raise is a configure request, and sway moves a shown
    // floating window that makes one to the middle of the screen.
    if (window_->kind() != PanelWindowKind::swayPlaced) window_->raise();
    window_->takeKeyboard();
    layoutNow();
    if (options_.supportsResizePresentation) {
        const QRectF frame = window_->frame();
        presentationOrigin_ = QPointF(frame.left(), frame.top());
    }
    scheduleResize();
}

void MenuBarPanel::performClose() {
    if (!isVisible()) return;
    emit willDismiss(window_);
    PanelDismissNotifications::shared().postWillDismiss(window_);
    // A dialog attached to the panel is cancelled with it.
    for (QDialog* dialog : window_->findChildren<QDialog*>()) {
        if (dialog->isVisible() && dialog->isWindow()) {
            dialog->reject();
            break;
        }
    }
    if (anchor_ && anchor_->isStatusButton()) anchor_->setHighlighted(false);
    window_->hide();
    pendingContentSize_.reset();
    liveFrameAnimator_.stop();
    finishSizeAnimation();
    presentationOrigin_.reset();
    frameFrozenUntilClose_ = false;
    if (onClose_) onClose_();
}

// ---- Frozen frame ----

void MenuBarPanel::freezeFrameUntilClose() {
    if (!isVisible()) return;
    frameFrozenUntilClose_ = true;
    liveFrameAnimator_.stop();
    if (options_.animatesMeasuredContent) fitLiveContent();
}

void MenuBarPanel::endFrameFreeze() {
    if (!frameFrozenUntilClose_) return;
    frameFrozenUntilClose_ = false;
    // Sizes written while frozen were only recorded; bring the frame in line with the latest.
    if (isVisible()) scheduleResize();
}

}  // namespace quillon
