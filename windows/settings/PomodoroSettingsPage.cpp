// The Pomodoro page: the default focus and break lengths, the completion notice
// with its permission hint, and the Pomodoro alert sound.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "preferences/PreferencesStore.h"
#include "reminders/system/SystemIntegration.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "windows/settings/AlertSoundRows.h"
#include "windows/settings/DurationPreference.h"
#include "windows/settings/SettingsBindings.h"
#include "windows/settings/SettingsDurationField.h"
#include "windows/settings/SettingsPages.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

// The preferences and the Pomodoro sound player are dereferenced without a test, so both must be
// set before this page is built. The system integration may be null; the refresh callback allows
// for that.
SettingsPage* buildPomodoroPage(const SettingsPageInputs& inputs) {
    const bool english = inputs.english;
    SettingsContext& context = inputs.context;
    PreferencesStore& store = *context.preferences;
    auto* page = new SettingsPage(SettingsModule::pomodoro, english);

    SettingsSection* duration = page->addSection(
        pick(english, "Default Duration", "默认时长"),
        pick(english,
             "Focus automatically continues into a break. After the break, start your next focus when ready. Duration "
             "changes apply to the next session.",
             "专注完成后自动休息；休息结束后回到准备状态，由你开始下一次专注。时长更改用于下次计时。"));
    const QString focus = pick(english, "Focus", "专注时长");
    // The pointer to member names the record field that this control reads and writes, and the
    // numbers are its presets in minutes. The break field below differs only in its member and
    // presets, so a further duration needs just another such call.
    DurationPreference* focusField = durationField(*page, store, &Preferences::focusMinutes, {15, 25, 45, 60}, focus);
    focusField->setObjectName(QStringLiteral("pomodoro-focus-minutes"));
    duration->add(new SettingsRow(focus, std::nullopt, focusField));
    const QString rest = pick(english, "Break", "休息时长");
    DurationPreference* restField = durationField(*page, store, &Preferences::restMinutes, {5, 10, 15, 20}, rest);
    restField->setObjectName(QStringLiteral("pomodoro-rest-minutes"));
    duration->add(new SettingsRow(rest, std::nullopt, restField));

    SettingsSection* alerts = page->addSection(pick(english, "Completion Alerts", "结束提醒"));
    // The switch row and the permission hint share one widget, so the section receives them as a
    // single entry. With no margins or spacing the hint sits directly under its row, and hiding it
    // closes the gap.
    auto* notice = new QWidget;
    auto* stack = new QVBoxLayout(notice);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    SettingsSwitch* notify = settingsBinding::preferenceToggle(*page, store, &Preferences::notifyPomodoro,
                                                               pick(english, "Notification", "通知提醒"));
    notify->setObjectName(QStringLiteral("pomodoro-notify"));
    stack->addWidget(new SettingsRow(pick(english, "Notification", "通知提醒"),
                                     pick(english, "Notify when a timer ends while its panel is closed.",
                                          "面板未打开时，发送计时结束通知。"),
                                     notify));
    auto* permission = new QWidget;
    permission->setObjectName(QStringLiteral("pomodoro-permission-notice"));
    auto* line = new QHBoxLayout(permission);
    line->setContentsMargins(12, 0, 12, 8);
    auto* required = new QLabel(pick(english, "System notification permission required", "需要允许系统通知"));
    required->setFont(settingsStyle::font(11));
    // `palette()` gives the label's current colours; the copy is changed and must be set back to
    // take effect. The button below is coloured the same way.
    QPalette secondary = required->palette();
    secondary.setColor(QPalette::WindowText, settingsStyle::secondary());
    required->setPalette(secondary);
    line->addWidget(required);
    line->addStretch(1);
    auto* open = new QPushButton(pick(english, "Open settings", "前往设置"));
    open->setObjectName(QStringLiteral("pomodoro-open-settings"));
    open->setFlat(true);
    // In a dialog, Qt makes push buttons auto-default, which lets Enter press them; this one
    // reacts only when it is addressed itself.
    open->setAutoDefault(false);
    open->setFont(settingsStyle::font(11));
    open->setCursor(Qt::PointingHandCursor);
    QPalette link = open->palette();
    link.setColor(QPalette::ButtonText, settingsStyle::accent());
    open->setPalette(link);
    line->addWidget(open);
    stack->addWidget(permission);
    alerts->add(notice);
    // The callback keeps its own copy of the function, since `inputs` is only a reference and the
    // button can be clicked long after this call. An empty function makes the click do nothing.
    const auto navigate = inputs.navigate;
    QObject::connect(open, &QPushButton::clicked, open, [navigate] {
        if (navigate) navigate(SettingsModule::general);
    });
    SystemIntegration* system = context.system;
    PreferencesStore* target = &store;
    // Decides the hint from two facts at each refresh, the stored switch and the current
    // permission. With notifications on and the permission denied the hint shows; with
    // notifications off it is hidden whatever the permission is. A null system counts as not
    // authorized, so the hint then follows the switch alone. The store and system are captured as
    // pointers, so the callback does not refer back to `inputs`.
    page->onRefresh([permission, system, target] {
        const bool authorized = system && system->notificationStatus() == AuthorizationStatus::authorized;
        permission->setVisible(target->value().notifyPomodoro && !authorized);
    });

    // Added after the notice so that the sound rows follow it in the same section.
    addAlertSoundRows(*page, *alerts, context, SoundSettingsModule::pomodoro, *context.pomodoroSound);
    return page;
}

}  // namespace quillon
