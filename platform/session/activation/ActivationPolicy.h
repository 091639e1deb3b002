#pragma once
// Whether the application shows itself in the task bar. "regular": our ordinary
// windows (settings, welcome) appear in the task bar and the window switcher, as
// an application with a Dock icon would. "accessory": a menu-bar utility with no
// task-bar presence; its windows ask the window manager to leave them out.
#include <QString>
#include <optional>

namespace quillon {

enum class ActivationPolicy { regular, accessory };

// "regular" or "accessory", for logs.
QString activationPolicyName(ActivationPolicy policy);
std::optional<ActivationPolicy> activationPolicyNamed(const QString& name);

}  // namespace quillon
