#pragma once
// The motto panel as the entry point hands it to the application delegate: a
// factory that builds the panel on the delegate's motto store and sizing, with its
// callbacks wired to the delegate's motto panel operations.
#include "shell/app/ModulePanelView.h"

namespace quillon {

class ReducedMotion;

// `motion` (may be null) is followed for reduced motion.
ModulePanelViewFactory mottoPanelViewFactory(ReducedMotion* motion);

}  // namespace quillon
