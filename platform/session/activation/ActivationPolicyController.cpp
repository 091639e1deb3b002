/*
 * Applies the activation policy to windows along two paths: a policy change walks the windows
 * already visible, and an application-wide event filter catches each later show. Both end in the
 * same method, which sorts the window and hands the result to the task bar object.
 */
#include "platform/session/activation/ActivationPolicyController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace quillon {

ActivationPolicyController::ActivationPolicyController(QObject* parent)
    : ActivationPolicyController(std::make_unique<X11TaskbarVisibility>(), parent) {}

ActivationPolicyController::ActivationPolicyController(std::unique_ptr<TaskbarVisibility> taskbar, QObject* parent)
    : QObject(parent), taskbar_(std::move(taskbar)) {
    // The application object must exist by now: without it no filter is installed, and later shows
    // go unnoticed.
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
}

ActivationPolicyController::~ActivationPolicyController() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool ActivationPolicyController::isOrdinaryWindow(const QWindow* window) {
    if (!window || window->parent() || window->transientParent()) return false;
    const Qt::WindowType type = window->type();
    // Compared whole, not as a bit test: Popup, Tool and ToolTip also contain the Window bit.
    if (type != Qt::Window && type != Qt::Dialog) return false;
    const Qt::WindowFlags flags = window->flags();
    return !(flags & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus));
}

bool ActivationPolicyController::isAuxiliaryWindow(const QWindow* window) {
    // A child window is neither ordinary nor auxiliary, so it is left untouched.
    return window && !window->parent() && window->type() != Qt::Desktop && !isOrdinaryWindow(window);
}

bool ActivationPolicyController::setPolicy(ActivationPolicy policy) {
    if (policy == policy_) return false;
    // Stored before the loop, since apply() reads it. Hidden windows can be skipped because their
    // next Show applies it.
    policy_ = policy;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && isOrdinaryWindow(window)) apply(window);
    }
    emit policyChanged(policy_);
    return true;
}

void ActivationPolicyController::apply(QWindow* window) {
    if (isOrdinaryWindow(window)) {
        taskbar_->setShownInTaskbar(window, policy_ == ActivationPolicy::regular);
    } else if (isAuxiliaryWindow(window)) {
        taskbar_->setShownInTaskbar(window, false);
    }
}

bool ActivationPolicyController::eventFilter(QObject* watched, QEvent* event) {
    // A QWindow receives Show after its native window exists and before it is mapped,
    // the moment the hints are still ours to write.
    if (event->type() == QEvent::Show && watched->isWindowType()) apply(static_cast<QWindow*>(watched));
    // The event is passed on unconsumed, so the window still handles its own Show.
    return QObject::eventFilter(watched, event);
}

}  // namespace quillon
