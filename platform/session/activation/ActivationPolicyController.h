#pragma once
// Keeps the application's activation policy and makes our ordinary windows follow
// it. Starts "regular" (what a fresh process is); the entry point switches to
// "accessory" at start. Every ordinary window gets the current policy each time it
// is shown (the window manager forgets a hidden window's state) and again when
// the policy changes.
//
// Ordinary windows are the decorated top-level ones (settings, welcome): type
// Window or Dialog, with a frame, taking focus, not bypassing the window manager
// and not transient for another window. Every other top-level window (the menu-bar
// strip, the panels, the menu-bar hint, popovers, tooltips, menus, the dialogs of
// another window) is left out of the task bar and pager whatever the policy, written
// each time it is shown, before it is mapped: task bars (Plasma's) list any window
// that does not ask to be left out.
#include <QObject>
#include <memory>

#include "platform/session/activation/ActivationPolicy.h"
#include "platform/session/activation/TaskbarVisibility.h"

class QWindow;

namespace quillon {

class ActivationPolicyController final : public QObject {
    Q_OBJECT
public:
    // With the X11 hints; watches window shows application-wide.
    explicit ActivationPolicyController(QObject* parent = nullptr);
    explicit ActivationPolicyController(std::unique_ptr<TaskbarVisibility> taskbar, QObject* parent = nullptr);
    ~ActivationPolicyController() override;

    ActivationPolicy policy() const { return policy_; }
    // Returns false and does nothing when `policy` is the current one; otherwise
    // applies it to every visible ordinary window and emits policyChanged.
    bool setPolicy(ActivationPolicy policy);
    // Writes the current policy onto `window` when it is an ordinary window, and
    // "left out" onto any other top-level window.
    void apply(QWindow* window);

    static bool isOrdinaryWindow(const QWindow* window);
    // A top-level window of ours that is not ordinary (never listed in a task bar).
    static bool isAuxiliaryWindow(const QWindow* window);

signals:
    void policyChanged(ActivationPolicy policy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ActivationPolicy policy_ = ActivationPolicy::regular;
    std::unique_ptr<TaskbarVisibility> taskbar_;
};

}  // namespace quillon
