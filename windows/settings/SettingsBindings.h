#pragma once
// The builders every settings page binds its controls with. Reading always shows
// the store's current value; writing always goes through the preferences store's
// one write path under the event "binding(_:)" (or the name given), ignores the
// answer, and re-reads the page, so a refused or failed write leaves the stored
// value in view. Nothing is compared first: a write of the stored value is saved
// again.
//
// Pickers hide their label, keep their size, and carry the row title (or the
// given text) as their accessible name.
#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "preferences/Preferences.h"
#include "preferences/PreferencesStore.h"
#include "ui-kit/settings/SettingsSwitch.h"
#include "windows/settings/SettingsPage.h"

namespace quillon::settingsBinding {

inline const QString kBindingEvent = QStringLiteral("binding(_:)");

// One write through the store's gate; the page is re-read afterwards.
void write(SettingsPage& page, PreferencesStore& store, const PreferencesStore::Mutation& mutation,
           const QString& event = kBindingEvent);

// A pop-up picker over `options` (value, title) in the given order. `read` gives the
// value to show (no entry is selected when it is not among the options); choosing
// an entry calls `choose` with its value, then re-reads the page.
template <class T>
QComboBox* picker(SettingsPage& page, std::vector<std::pair<T, QString>> options, std::function<T()> read,
                  std::function<void(T)> choose, const QString& accessibleName) {
    auto* combo = new QComboBox;
    combo->setAccessibleName(accessibleName);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto& option : options) combo->addItem(option.second);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QObject::connect(combo, &QComboBox::activated, combo, [&page, options, choose](int index) {
        if (index < 0 || index >= static_cast<int>(options.size())) return;
        choose(options[static_cast<size_t>(index)].first);
        page.refresh();
    });
    page.onRefresh([combo, options, read] {
        const T current = read();
        int selected = -1;
        for (size_t index = 0; index < options.size(); ++index) {
            if (options[index].first == current) selected = static_cast<int>(index);
        }
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(selected);
    });
    return combo;
}

// A picker bound to one field of the preferences record.
template <class T>
QComboBox* preferencePicker(SettingsPage& page, PreferencesStore& store, T Preferences::*field,
                            std::vector<std::pair<T, QString>> options, const QString& accessibleName) {
    PreferencesStore* target = &store;
    return picker<T>(
        page, std::move(options), [target, field] { return target->value().*field; },
        [&page, target, field](T value) {
            write(page, *target, [field, value](Preferences& preferences) { preferences.*field = value; });
        },
        accessibleName);
}

// A switch whose state `read` gives and whose click asks `set` for the other state.
SettingsSwitch* toggle(SettingsPage& page, const QString& label, std::function<bool()> read,
                       std::function<void(bool)> set);
// A switch bound to one Boolean field of the preferences record ("toggle(_:label:)").
SettingsSwitch* preferenceToggle(SettingsPage& page, PreferencesStore& store, bool Preferences::*field,
                                 const QString& label);

}  // namespace quillon::settingsBinding
