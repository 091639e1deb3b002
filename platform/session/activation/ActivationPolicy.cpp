#include "platform/session/activation/ActivationPolicy.h"

namespace quillon {

// Converts an activation policy to its name and back. Parsing is exact and case-sensitive:
// "Regular" gives nullopt, leaving the caller to choose a fallback.
QString activationPolicyName(ActivationPolicy policy) {
    return policy == ActivationPolicy::regular ? QStringLiteral("regular") : QStringLiteral("accessory");
}

std::optional<ActivationPolicy> activationPolicyNamed(const QString& name) {
    if (name == QLatin1String("regular")) return ActivationPolicy::regular;
    if (name == QLatin1String("accessory")) return ActivationPolicy::accessory;
    return std::nullopt;
}

}  // namespace quillon
