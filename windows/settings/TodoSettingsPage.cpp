// The To-Do page: how the to-do module shows itself in the bar and its panel, the
// default countdown length, and the sound of due to-dos.
#include "preferences/PreferencesStore.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "windows/settings/AlertSoundRows.h"
#include "windows/settings/DurationPreference.h"
#include "windows/settings/SettingsBindings.h"
#include "windows/settings/SettingsDurationField.h"
#include "windows/settings/SettingsPages.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

SettingsPage* buildTodoPage(const SettingsPageInputs& inputs) {
    const bool english = inputs.english;
    SettingsContext& context = inputs.context;
    PreferencesStore& store = *context.preferences;
    // No parent is given, so the caller has to take ownership of the returned page.
    auto* page = new SettingsPage(SettingsModule::todo, english);

    SettingsSection* display = page->addSection(pick(english, "To-Do Reminders Display", "待办提醒展示"));
    // The pointer to member tells the binding helper which preference to use, so no read or write
    // code for single fields is needed on this page.
    display->add(new SettingsRow(
        pick(english, "Show timer", "显示计时"),
        pick(english, "Show the current to-do timer in the menu bar.", "在菜单栏显示当前待办的计时。"),
        settingsBinding::preferenceToggle(*page, store, &Preferences::showTodoTime, pick(english, "Show timer", "显示计时"))));
    // One string names both the row and its picker, which lets labelPickers() reuse the visible
    // row title as the picker's label.
    const QString expand = pick(english, "Expand subtasks", "子任务展开");
    display->add(new SettingsRow(
        expand, std::nullopt,
        settingsBinding::preferencePicker<SubtaskExpansion>(
            *page, store, &Preferences::subtaskExpansion,
            {{SubtaskExpansion::current, pick(english, "Current to-do", "仅当前待办")},
             {SubtaskExpansion::all, pick(english, "All", "全部展开")},
             {SubtaskExpansion::none, pick(english, "None", "全部收起")}},
            expand)));
    // Here the picker's own name differs from the row's title, so labelPickers() adds a hidden
    // label with that name. Making the two texts equal would change what a screen reader
    // announces.
    display->add(new SettingsRow(
        pick(english, "After completing current to-do", "完成当前待办后"), std::nullopt,
        settingsBinding::preferencePicker<CompletionDisplay>(
            *page, store, &Preferences::completionDisplay,
            {{CompletionDisplay::next, pick(english, "Show next to-do", "展示下一条待办")},
             {CompletionDisplay::entry, pick(english, "Show To-Do Reminders entry", "显示待办提醒入口")}},
            pick(english, "Display after completion", "完成后展示"))));

    // The second text is the section's footer, which is optional; the other two sections pass
    // none.
    SettingsSection* duration = page->addSection(
        pick(english, "Default Duration", "默认时长"),
        pick(english,
             "Temporary choices in the panel do not change defaults. New defaults apply to the next timer; the current "
             "timer is unchanged.",
             "面板临时改选不修改默认值。修改默认值用于下次开始，当前计时不变。"));
    const QString countdown = pick(english, "Countdown", "倒计时时长");
    // Looked up rather than written out, so the sentence below follows the module's title if that
    // is ever renamed.
    const QString moduleTitle = localizedTitle(SettingsModule::todo, english);
    DurationPreference* minutes = durationField(*page, store, &Preferences::todoMinutes, {15, 25, 45}, countdown);
    minutes->setObjectName(QStringLiteral("todo-countdown-minutes"));
    // The sentence is joined around the module title. The English pieces carry the spaces on
    // either side of it, while the Chinese ones need none, so keep those spaces when editing the
    // text.
    duration->add(new SettingsRow(
        countdown,
        english ? QStringLiteral("Used for new countdowns; choose a different duration in the ") + moduleTitle +
                      QStringLiteral(" panel.")
                : QStringLiteral("开始倒计时时默认使用，可在") + moduleTitle + QStringLiteral("面板中临时更改。"),
        minutes));

    SettingsSection* alerts = page->addSection(pick(english, "Due Alerts", "到期提醒"));
    // The module value and the player must belong together: the to-do sound settings go with the
    // to-do player, not with pomodoroSound, which the context also carries.
    addAlertSoundRows(*page, *alerts, context, SoundSettingsModule::todo, *context.todoSound);
    return page;
}

}  // namespace quillon
