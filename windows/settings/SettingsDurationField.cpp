/*
 * Ties a duration control to one minutes field: it reads straight from the store, its edits go
 * through `settingsBinding::write`, and each page refresh calls the control's own refresh.
 */
#include "windows/settings/SettingsDurationField.h"

#include "preferences/PreferencesStore.h"
#include "windows/settings/DurationPreference.h"
#include "windows/settings/SettingsBindings.h"

namespace quillon {

DurationPreference* durationField(SettingsPage& page, PreferencesStore& store, qint64 Preferences::*field,
                                  std::vector<qint64> presets, const QString& label) {
    // The callbacks hold plain pointers, so page and store must outlive the control's use of them.
    PreferencesStore* target = &store;
    SettingsPage* owner = &page;
    auto* control = new DurationPreference(
        std::move(presets), page.english(), label, [target, field] { return target->value().*field; },
        [owner, target, field](qint64 minutes) {
            settingsBinding::write(*owner, *target, [field, minutes](Preferences& value) { value.*field = minutes; });
        });
    page.onRefresh([control] { control->refresh(); });
    return control;
}

}  // namespace quillon
