#pragma once
// A duration field bound to one minutes field of the preferences record (through
// the binding's write, event "binding(_:)"), re-read with its page.
#include <vector>

#include "preferences/Preferences.h"

namespace quillon {

class DurationPreference;
class PreferencesStore;
class SettingsPage;

DurationPreference* durationField(SettingsPage& page, PreferencesStore& store, qint64 Preferences::*field,
                                  std::vector<qint64> presets, const QString& label);

}  // namespace quillon
