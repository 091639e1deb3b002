/*
 * Carries each status from the store's subscription through apply(), which settles the sizing
 * text, presents text and mode in the view, then gives the sink its descriptions. The last status
 * is kept so that redraw() can repeat this without the store. A sizing text held back by a locked
 * width is caught up on the next pass after the lock ends.
 */
#include "mottos/menubar/MottoStatusController.h"

#include "mottos/menubar/MottoMenuBarText.h"
#include "mottos/menubar/MottoStatusSink.h"
#include "platform/motion/QtFrameClock.h"
#include "platform/motion/ReducedMotion.h"

namespace quillon {

MottoStatusController::MottoStatusController(MottoStore& store, MottoStatusSink& sink, FrameClock& clock,
                                             ReducedMotion& motion, QObject* parent)
    : QObject(parent), sink_(sink), view_(sink, clock, motion) {
    // Subscribed in the body, when the sink and view that apply() uses already exist.
    subscription_ = store.subscribeToStatus(this, [this](const MottoStatus& status) { apply(status); });
}

// Defined here because FrameClock is only forward declared in the header, and destroying
// `ownedClock_` needs the full type.
MottoStatusController::~MottoStatusController() = default;

std::unique_ptr<MottoStatusController> MottoStatusController::create(MottoStore& store, MottoStatusSink& sink,
                                                                     QObject* parent) {
    auto clock = std::make_unique<QtFrameClock>();
    auto controller = std::make_unique<MottoStatusController>(store, sink, *clock, ReducedMotion::system(), parent);
    // The view already refers to this clock; moving the pointer leaves the object where it is.
    // `ownedClock_` is declared before `view_`, so the clock is destroyed after the view.
    controller->ownedClock_ = std::move(clock);
    return controller;
}

void MottoStatusController::redraw() {
    if (status_) apply(*status_);
}

void MottoStatusController::apply(const MottoStatus& status) {
    status_ = status;
    // While a panel hangs under the item its width stays; so does what sizes it
    // (a first status taken while frozen still sizes the item once).
    if (!sink_.isWidthLocked() || !layoutTaken_) {
        layoutText_ = MottoMenuBarText::layoutText(status.snapshot, view_.font());
        layoutTaken_ = true;
    }
    // Both texts are needed: with the width locked, the sizing text may come from an earlier
    // status and be empty while the menu text is not.
    const bool showsText = !status.menuText.isEmpty() && !layoutText_.isEmpty();
    view_.present(status.menuText, MottoMenuBarText::presentedMode(status.snapshot), showsText, layoutText_);
    sink_.describe(MottoMenuBarText::toolTip(status.menuText), MottoMenuBarText::accessibilityLabel(status.menuText));
}

}  // namespace quillon
