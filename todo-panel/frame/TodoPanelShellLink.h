#pragma once
// How the application delegate connects the to-do panel to its panel window: the
// callbacks the panel is built with, each acting on the delegate through this
// small interface and holding it weakly (a callback that finds it gone does
// nothing, except the content transition, which still makes its change), and
// the height the panel opens with before its view exists.
#include <QObject>
#include <QPointer>

#include "todo-panel/frame/TodoPanelController.h"

namespace quillon {

// What the to-do panel's callbacks need of the delegate and the to-do panel window.
class TodoPanelHost {
public:
    virtual ~TodoPanelHost() = default;
    // The settings window at its to-do page.
    virtual void openTodoSettings() = 0;
    // Closes the to-do panel window (its own close, with no sender).
    virtual void closeTodoPanel() = 0;
    // Stores the to-do panel's content height (the delegate's `todoHeight`).
    virtual void setTodoHeight(double height) = 0;
    // Sets the panel window's content size to the module's panel size, only when it differs.
    virtual void applyTodoPanelSize() = 0;
    // Has the window follow a content change to the module's panel size.
    virtual void resizeTodoPanelForContentChange(bool reduceMotion) = 0;
    // Records on the window whether the coming content change runs with reduced motion.
    virtual void setTodoContentMotionReduced(bool reduced) = 0;
};

// `owner` is the QObject whose lifetime decides whether `host` is still there
// (normally the delegate, which is also the host).
TodoPanelController::Callbacks todoPanelCallbacks(QObject* owner, TodoPanelHost* host);

// The height the to-do panel opens with for the store's state before any view
// exists (no draft, page or hand-made expansion), error banner included.
double todoPanelInitialHeight(const AppStore& store, double maximumHeight);

}  // namespace quillon
