#pragma once
// The value of the settings portal's "org.freedesktop.appearance" "color-scheme"
// key: 0 no preference, 1 dark, 2 light. `Read` answers it wrapped in one variant
// more than the signature says; `SettingChanged` does not. Both go through here.
#include <QVariant>
#include <optional>

namespace quillon {

enum class PortalColorScheme { noPreference, dark, light };

// Unwraps any number of nested D-Bus variants and reads an unsigned 32-bit scheme.
// Anything else (another type, an unknown number) is nullopt.
std::optional<PortalColorScheme> portalColorSchemeFromValue(const QVariant& value);

}  // namespace quillon
