#pragma once
// How the to-do panel module joins the application delegate (see ModulePanelView.h).
// Called once during launch, the factory sets `todoSizing()`'s natural height to what
// the store's current state needs, then builds the view with its callbacks wired to
// the delegate's public to-do panel operations (`openSettings(todo)`,
// `closeTodoPanel()`, `setTodoHeight`, `applyPanelSize(todo)`,
// `resizeTodoPanelForContentChange`, `setTodoContentMotionReduced`).
#include "shell/app/ModulePanelView.h"

namespace quillon {

using TodoPanelView = ModulePanelView;
using TodoPanelViewFactory = ModulePanelViewFactory;

}  // namespace quillon
