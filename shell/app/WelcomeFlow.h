#pragma once
// What the application delegate needs of the first-run welcome (built in windows/,
// which links the shell, so the entry point hands it in through AppServices): the
// state read at construction, before any store creates its file; showing the
// window; the window and the menu-bar hint as the activation rule and the panels see
// them; and the return from the settings window the welcome sent the user to.
#include <QString>
#include <functional>
#include <memory>

namespace quillon {

class QuillonTodoApp;

class WelcomeFlow {
public:
    virtual ~WelcomeFlow() = default;

    // The welcome window is still due (read from the state file at construction).
    virtual bool isPending() const = 0;
    // Shows the welcome window (made on first use), every message cleared.
    virtual void show() = 0;
    // Brings a visible welcome window to the front.
    virtual void raise() = 0;
    virtual bool isWindowVisible() const = 0;
    virtual bool isHintShown() const = 0;
    // A module panel opened or closed, or all panels are being closed: the hint goes.
    virtual void dismissHint() = 0;
    // The welcome sent the user to the settings window and comes back when it closes.
    virtual bool resumesAfterSettings() const = 0;
    // The settings window is closing; answers whether the welcome window comes back
    // (it sent the user there).
    virtual bool settingsWindowClosing() = 0;
};

// Called first in the delegate's construction, before any store: reads or creates
// the state file in `dataFolder`. The flow may keep `delegate` but uses it only
// once launching has finished.
using WelcomeFlowFactory = std::function<std::unique_ptr<WelcomeFlow>(QuillonTodoApp& delegate, const QString& dataFolder)>;

}  // namespace quillon
