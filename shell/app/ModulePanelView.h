#pragma once
// How a module panel that links the shell joins the application delegate (the
// shell cannot link it): the entry point hands the delegate a factory, called once
// during launch, that builds the panel's content and what drives it with its
// callbacks wired to the delegate's public operations for that panel.
#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>

namespace quillon {

class QuillonTodoApp;

struct ModulePanelView {
    // The panel window's content; the delegate wraps it in the shared host and the
    // window owns it.
    QWidget* view = nullptr;
    // What drives the view; kept until the panel window and its view are gone, and
    // dropped before the stores.
    std::unique_ptr<QObject> driver;
    // Whether the panel holds an edit that a restart would lose; may be empty.
    std::function<bool()> isEditing;
};

using ModulePanelViewFactory = std::function<ModulePanelView(QuillonTodoApp& delegate)>;

}  // namespace quillon
