#pragma once
// The to-do panel as the application delegate installs it: the factory the entry
// point hands the delegate. Called during launch, it sets the to-do sizing's
// natural height for the store's current state, builds the controller (the
// delegate's clock, its to-do alert player, the desktop's reduce-motion setting)
// and the PopoverView, and wires the controller's callbacks to the delegate.
#include "shell/app/TodoPanelView.h"

namespace quillon {

class ReducedMotion;
class TodoTextMeasure;

// `motion` (not owned; may be null) is followed for reduced motion; `measure` (not
// owned) sizes text for the height model. Both must outlive the delegate.
TodoPanelViewFactory todoPanelViewFactory(ReducedMotion* motion, const TodoTextMeasure& measure);

}  // namespace quillon
