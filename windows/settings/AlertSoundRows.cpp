/*
 * Builds four settings rows for one module's alert and ties them to two sources: the stored sound
 * configuration, read afresh through the store, and the player, asked whether it is ringing. The
 * switch and the mode write through updateSound, while callbacks registered on the page bring the
 * enabled state, the detail text and the stop row's visibility back in line at each refresh. The
 * module chooses both the stored configuration and the prefix of the object names.
 */
#include "windows/settings/AlertSoundRows.h"

#include <QPushButton>

#include "preferences/PreferencesStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "ui-kit/music/ModuleMusicPicker.h"
#include "ui-kit/music/QtMusicPickerDialogs.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "windows/settings/SettingsBindings.h"
#include "windows/settings/SettingsContext.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

namespace {

const QString kSoundEvent = QStringLiteral("updateSound(_:_:)");

SoundConfiguration current(const PreferencesStore& store, SoundSettingsModule module) {
    return module == SoundSettingsModule::todo ? store.value().todoSound : store.value().pomodoroSound();
}

}  // namespace

void addAlertSoundRows(SettingsPage& page, SettingsSection& section, SettingsContext& context,
                       SoundSettingsModule module, ModuleSoundPlayer& player) {
    const bool english = page.english();
    PreferencesStore* store = context.preferences;
    const QString prefix = module == SoundSettingsModule::todo ? QStringLiteral("todo") : QStringLiteral("pomodoro");

    // 1. Play sound.
    SettingsSwitch* playSound = settingsBinding::toggle(
        page, pick(english, "Play sound", "声音提醒"), [store, module] { return current(*store, module).enabled; },
        [store, module](bool enabled) {
            // The edit touches `enabled` alone, so the ringing mode stored beside it survives
            // switching the sound off and on.
            store->updateSound(module, [enabled](SoundConfiguration& sound) { sound.enabled = enabled; });
        });
    playSound->setObjectName(prefix + QStringLiteral("-play-sound"));
    section.add(new SettingsRow(pick(english, "Play sound", "声音提醒"), std::nullopt, playSound));

    // 2. Ringing mode.
    const QString modeTitle = pick(english, "Ringing mode", "响铃方式");
    QComboBox* mode = settingsBinding::picker<RingingMode>(
        page,
        {{RingingMode::once, pick(english, "Once", "响铃一次")},
         {RingingMode::continuous, pick(english, "Continuous", "连续响铃")}},
        [store, module] { return current(*store, module).ringingMode; },
        [store, module](RingingMode value) {
            store->updateSound(module, [value](SoundConfiguration& sound) { sound.ringingMode = value; });
        },
        modeTitle);
    mode->setObjectName(prefix + QStringLiteral("-ringing-mode"));
    auto* modeRow = new SettingsRow(modeTitle, std::nullopt, mode);
    section.add(modeRow);
    // The detail depends on the mode alone: a continuous mode keeps its sentence even while the
    // sound is off and the picker is disabled.
    page.onRefresh([store, module, mode, modeRow, english] {
        const SoundConfiguration sound = current(*store, module);
        mode->setEnabled(sound.enabled);
        modeRow->setDetail(sound.ringingMode == RingingMode::continuous
                               ? std::optional(pick(english, "Rings until you stop it manually.", "持续响铃，直到手动停止。"))
                               : std::nullopt);
    });

    // 3. The music picker (its own store wiring and dialogs).
    MusicPickerDialogs& dialogs = context.dialogs ? *context.dialogs : QtMusicPickerDialogs::shared();
    // The log is dereferenced without a check, so the context must carry one; the dialogs may be
    // null, as the shared Qt ones then step in.
    ModuleMusicPicker* picker = ModuleMusicPicker::forModule(*store, module, player, *context.log, dialogs);
    picker->setObjectName(prefix + QStringLiteral("-music-picker"));
    section.add(new SettingsRow(pick(english, "Alert sound", "提示音乐"), std::nullopt, picker));
    // The picker is the receiver, so Qt drops this link when the picker is destroyed, even if the
    // player lives on.
    QObject::connect(&player, &ModuleSoundPlayer::sourceChanged, picker, &ModuleMusicPicker::refresh);

    // 4. Stop ringing, only while this module's alert rings.
    auto* stop = new QPushButton(pick(english, "Stop ringing", "停止响铃"));
    stop->setObjectName(prefix + QStringLiteral("-stop-ringing"));
    stop->setAutoDefault(false);
    auto* stopRow = new SettingsRow(module == SoundSettingsModule::todo ? pick(english, "To-do alert", "待办到期提醒")
                                                                        : pick(english, "Timer alert", "计时结束提醒"),
                                    pick(english, "Ringing", "正在响铃"), stop);
    section.add(stopRow);
    ModuleSoundPlayer* sound = &player;
    QObject::connect(stop, &QPushButton::clicked, stop, [sound, &page] {
        // Visibility changes only on refresh, so the button can still be showing when the alert is
        // already over; such a late click does nothing.
        if (!sound->isAlerting()) return;
        sound->stop();
        if (sound->onAlertStopped) sound->onAlertStopped();
        // Comes last so that the row's visibility is worked out after the sound has stopped and
        // the callback has run.
        page.refresh();
    });
    page.onRefresh([sound, stopRow] { stopRow->setVisible(sound->isAlerting()); });
}

}  // namespace quillon
