#pragma once
// How the to-do panel module joins the application delegate. The shell cannot link
// that module, so the entry point hands the delegate a factory: called once during
// launch, it sets `todoSizing()`'s natural height to what the store's current state
// needs, then builds the view with its callbacks wired to the delegate's public
// to-do panel operations (`openSettings(todo)`, `closeTodoPanel()`,
// `setTodoHeight`, `applyPanelSize(todo)`, `resizeTodoPanelForContentChange`,
// `setTodoContentMotionReduced`).
#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>

namespace quillon {

class QuillonTodoApp;

struct TodoPanelView {
    // The panel window's content; the delegate wraps it in the shared host and the
    // window owns it.
    QWidget* view = nullptr;
    // What drives the view (state, store operations). The delegate keeps it until the
    // panel window and its view are gone, and drops it before the stores.
    std::unique_ptr<QObject> driver;
};

using TodoPanelViewFactory = std::function<TodoPanelView(QuillonTodoApp& delegate)>;

}  // namespace quillon
