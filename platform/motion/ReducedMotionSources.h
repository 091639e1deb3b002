#pragma once
// How the desktop's settings read as "reduce motion". Pure, so that each source's
// odd corners can be tested without a desktop.
//
// - The settings portal: namespace "org.gnome.desktop.interface", key
//   "enable-animations" (false = reduce); namespace "org.kde.kdeglobals.KDE", key
//   "AnimationDurationFactor" (0 = reduce). The portal's Read wraps the value in a
//   second variant; any depth of wrapping is unwrapped here.
// - KDE's kdeglobals file: AnimationDurationFactor in the [KDE] group.
#include <QString>
#include <QVariant>
#include <optional>

namespace quillon::motion {

inline constexpr const char* kGnomeNamespace = "org.gnome.desktop.interface";
inline constexpr const char* kGnomeKey = "enable-animations";
inline constexpr const char* kKdeNamespace = "org.kde.kdeglobals.KDE";
inline constexpr const char* kKdeKey = "AnimationDurationFactor";

// The value inside any number of D-Bus variant wrappers.
QVariant unwrapVariant(const QVariant& value);

// Reduce motion according to one portal setting; none when the key is not one of
// ours or the value has an unexpected type.
std::optional<bool> reducedFromPortal(const QString& ns, const QString& key, const QVariant& value);

// Reduce motion according to the text of a kdeglobals file; none when the file does
// not set AnimationDurationFactor in its [KDE] group or sets something unreadable.
std::optional<bool> reducedFromKdeGlobals(const QString& text);

}  // namespace quillon::motion
