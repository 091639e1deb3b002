/*
 * Carries a click on a settings switch to its store and the stored value back to the switch.
 * `preferenceToggle` hands `toggle` a reader and a setter for one field; the setter goes through
 * `write`, and the refresh runs the reader again.
 */
#include "windows/settings/SettingsBindings.h"

#include "ui-kit/settings/SettingsStyle.h"

namespace quillon::settingsBinding {

void write(SettingsPage& page, PreferencesStore& store, const PreferencesStore::Mutation& mutation,
           const QString& event) {
    store.update(mutation, event);
    page.refresh();
}

SettingsSwitch* toggle(SettingsPage& page, const QString& label, std::function<bool()> read,
                       std::function<void(bool)> set) {
    auto* control = new SettingsSwitch(label);
    QObject::connect(control, &QAbstractButton::clicked, control, [&page, control, set] {
        set(!control->isChecked());
        // Needed for setters that do not use `write`, such as the motto switch's; a preference
        // switch has already been refreshed once.
        page.refresh();
    });
    page.onRefresh([control, read] { control->setChecked(read()); });
    return control;
}

SettingsSwitch* preferenceToggle(SettingsPage& page, PreferencesStore& store, bool Preferences::*field,
                                 const QString& label) {
    PreferencesStore* target = &store;
    return toggle(
        page, label, [target, field] { return target->value().*field; },
        [&page, target, field](bool value) {
            write(page, *target, [field, value](Preferences& preferences) { preferences.*field = value; });
        });
}

}  // namespace quillon::settingsBinding

