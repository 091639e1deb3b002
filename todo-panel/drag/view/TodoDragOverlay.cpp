/*
 * Mirrors the drag controller onto a layer that ignores the mouse. Each change of the controller
 * picks the picture of the held row and asks for a repaint, and painting works out its content
 * afresh from the controller's scene. When a landing starts, a frame clock listener drives
 * repaints while the glide supplies the preview frame and opacity. The listener token is 0 while
 * no listener is registered.
 */
#include "todo-panel/drag/view/TodoDragOverlay.h"

#include <QEvent>
#include <QPainter>

#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/drag/controller/TodoDragListPort.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

namespace {

// The outline around the sibling band reaches a little past the cards.
constexpr double kOutlineGrowX = 4;
constexpr double kOutlineGrowY = 2;

}  // namespace

TodoDragOverlay::TodoDragOverlay(TodoDragController& controller, FrameClock& frames, QWidget* panelContent)
    : QWidget(panelContent), controller_(controller), clock_(frames) {
    setObjectName(QStringLiteral("todo-drag-overlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(panelContent->rect());
    // Watching the parent lets the overlay follow its size and stay above children added later.
    panelContent->installEventFilter(this);
    connect(&controller_, &TodoDragController::changed, this, &TodoDragOverlay::controllerChanged);
    connect(&controller_, &TodoDragController::landingStarted, this, &TodoDragOverlay::landingStarted);
    raise();
}

// The listener captures this overlay, so it has to be gone before the overlay is.
TodoDragOverlay::~TodoDragOverlay() { clock_.removeListener(listener_); }

bool TodoDragOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded) raise();
    return QWidget::eventFilter(watched, event);
}

void TodoDragOverlay::controllerChanged() {
    const TodoDragState& state = controller_.state();
    std::optional<TodoDragAnchor> dragged;
    // A subtask drag is looked at first, so it decides the picture if both drags are set.
    if (state.childDrag) {
        dragged = TodoDragAnchor::child(state.childDrag->parentID, state.childDrag->child.id);
    } else if (state.drag) {
        dragged = TodoDragAnchor::row(state.drag->item.id);
    }
    if (dragged != pictured_) {
        // Taken once per drag, before the list hides the row it lifts.
        pictured_ = dragged;
        // Without a drag or a list the picture is null, and the painter then draws the card
        // backdrop alone.
        picture_ = dragged && list_ ? list_->dragPicture(*dragged) : QPixmap();
    }
    // Once the controller is no longer settling, the glide must not go on overriding the preview
    // of a later drag.
    if (!state.dragIsSettling) stopLanding();
    update();
}

void TodoDragOverlay::landingStarted(const QRectF& from, const QRectF& to, bool reduceMotion) {
    landing_ = TodoLandingMotion{from, to, clock_.now(), reduceMotion};
    // A landing that begins while one is playing replaces the motion but keeps the listener, so
    // there is at most one.
    if (listener_ == 0) {
        listener_ = clock_.addListener(60, [this](double) {
            if (landing_ && landing_->isFinished(clock_.now())) {
                // Hold the last frame until the controller clears the drag.
                clock_.removeListener(listener_);
                listener_ = 0;
            }
            update();
        });
    }
    update();
}

void TodoDragOverlay::stopLanding() {
    landing_.reset();
    clock_.removeListener(listener_);
    listener_ = 0;
}

TodoDragOverlayContent TodoDragOverlay::content() const {
    TodoDragOverlayContent content;
    const TodoDragScene scene = controller_.scene();
    const std::optional<QRectF> viewport = scene.viewportFrame();
    // The default content has an empty viewport, which paintEvent takes as nothing to draw.
    if (!viewport || !controller_.state().inProgress()) return content;
    content.viewport = *viewport;
    content.subtaskDrag = controller_.state().isSubtaskDrag();
    content.feedbackOpacity = controller_.state().dragFeedbackOpacity;
    content.preview = scene.previewFrame();
    // The glide takes the place of the scene's preview and the controller's opacity until it is
    // cleared.
    if (landing_) {
        const double now = clock_.now();
        content.preview = landing_->frameAt(now);
        content.feedbackOpacity = landing_->feedbackOpacityAt(now);
    }
    if (const std::optional<QRectF> destination = scene.destinationFrame()) content.slot = scene.cardFrame(*destination);
    if (scene.childAtBoundary()) {
        if (const std::optional<QRectF> band = scene.siblingBand()) {
            // The outline grows on both sides: a 100 by 50 card frame becomes 108 by 54.
            content.outline = scene.cardFrame(*band).adjusted(-kOutlineGrowX, -kOutlineGrowY, kOutlineGrowX,
                                                              kOutlineGrowY);
        }
    }
    content.picture = picture_;
    return content;
}

void TodoDragOverlay::paintEvent(QPaintEvent*) {
    const TodoDragOverlayContent drawn = content();
    if (drawn.viewport.isEmpty()) return;
    QPainter painter(this);
    TodoDragOverlayPainter::paint(painter, drawn, PanelEnvironment::of(this).scheme);
}

}  // namespace quillon
