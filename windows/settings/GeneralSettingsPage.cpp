// The General page: starting at login, language and appearance, the panels' look
// and opening gesture, the app's own bar item and task-bar entry, the notification
// permission, and the diagnostics export.
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "preferences/PreferencesStore.h"
#include "reminders/system/SystemIntegration.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "windows/settings/DiagnosticsExportButton.h"
#include "windows/settings/NotificationStatusText.h"
#include "windows/settings/SettingsBindings.h"
#include "windows/settings/SettingsPages.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

namespace {

// The switch has no preference behind it: it reads launchAtLogin from the system integration and
// sends the wish back to the same object, so it shows the system's answer and not a value from the
// store.
void addStartup(SettingsPage& page, SettingsContext& context, bool english) {
    SettingsSection* section = page.addSection(pick(english, "Startup", "启动"));
    SystemIntegration* system = context.system;
    SettingsSwitch* control = settingsBinding::toggle(
        page, pick(english, "Launch at login", "开机启动"), [system] { return system && system->launchAtLogin(); },
        [system](bool enabled) {
            if (system) system->requestLaunchAtLogin(enabled);
        });
    control->setObjectName(QStringLiteral("settings-launch-at-login"));
    // Both conditions are read once, while the page is built, and no refresh callback here looks
    // at them again. With runsFromBundle false but a system object present, the switch still reads
    // the real state, yet it is disabled and the tooltip says where it can be set.
    const bool available = context.runsFromBundle && system;
    control->setEnabled(available);
    if (!available) {
        const QString name = settingsText::productName(english);
        control->setToolTip(english ? QStringLiteral("Available in the built ") + name + QStringLiteral(".app")
                                    : QStringLiteral("请在构建后的 ") + name + QStringLiteral(".app 中设置"));
    }
    section->add(new SettingsRow(pick(english, "Launch at login", "开机启动"), std::nullopt, control));
}

// Each picker is bound to its Preferences member by pointer, so this function supplies only the
// choices. The titles are kept in variables because each is used twice, as the row's label and as
// the picker's last argument.
void addLanguageAndAppearance(SettingsPage& page, PreferencesStore& store, bool english) {
    SettingsSection* section = page.addSection(pick(english, "Language & Appearance", "语言与外观"));
    const QString language = pick(english, "Language", "语言");
    // The two language names are written in their own language whatever the page speaks, so
    // someone who cannot read the current one still finds theirs; only the System entry is
    // translated.
    section->add(new SettingsRow(
        language, std::nullopt,
        settingsBinding::preferencePicker<AppLanguage>(page, store, &Preferences::language,
                                                       {{AppLanguage::system, pick(english, "System", "跟随系统")},
                                                        {AppLanguage::chinese, QStringLiteral("简体中文")},
                                                        {AppLanguage::english, QStringLiteral("English")}},
                                                       language)));
    const QString appearance = pick(english, "Appearance", "外观");
    section->add(new SettingsRow(
        appearance, std::nullopt,
        settingsBinding::preferencePicker<AppAppearance>(page, store, &Preferences::appearance,
                                                         {{AppAppearance::system, pick(english, "System", "跟随系统")},
                                                          {AppAppearance::light, pick(english, "Light", "浅色")},
                                                          {AppAppearance::dark, pick(english, "Dark", "深色")}},
                                                         appearance)));
}

// Both choices go to the store and nowhere else from here; no panel is touched directly.
void addPanel(SettingsPage& page, PreferencesStore& store, bool english) {
    SettingsSection* section = page.addSection(pick(english, "Menu Bar Panel", "菜单栏面板"));
    const QString theme = pick(english, "Panel theme", "面板主题");
    section->add(new SettingsRow(
        theme, pick(english, "Choose the style of menu bar panels.", "调整菜单栏面板的 UI 样式。"),
        settingsBinding::preferencePicker<PanelTheme>(
            page, store, &Preferences::panelTheme,
            {{PanelTheme::simple, pick(english, "Simple", "简洁")}, {PanelTheme::frosted, pick(english, "Frosted", "磨砂")}},
            theme)));
    const QString trigger = pick(english, "Open panels with", "打开方式");
    section->add(new SettingsRow(
        trigger, std::nullopt,
        settingsBinding::preferencePicker<PanelTrigger>(page, store, &Preferences::panelTrigger,
                                                        {{PanelTrigger::click, pick(english, "Click", "鼠标点击")},
                                                         {PanelTrigger::hover, pick(english, "Hover", "鼠标悬停")}},
                                                        trigger)));
}

// The product name sits inside the sentence and the word order differs, so each language joins its
// own pieces instead of using pick. The row's label and the text given to the switch are also
// worded differently.
void addAppIcon(SettingsPage& page, PreferencesStore& store, bool english) {
    const QString name = settingsText::productName(english);
    SettingsSection* section = page.addSection(pick(english, "App Icon", "应用图标"));
    section->add(new SettingsRow(
        english ? QStringLiteral("Show ") + name + QStringLiteral(" in the menu bar")
                : QStringLiteral("在菜单栏显示 ") + name + QStringLiteral(" 图标"),
        std::nullopt,
        settingsBinding::preferenceToggle(page, store, &Preferences::showAppIcon,
                                          english ? QStringLiteral("Show ") + name + QStringLiteral(" icon")
                                                  : QStringLiteral("显示 ") + name + QStringLiteral(" 图标"))));
    // No row keeps the app in the task bar: X11 task bars list windows, not
    // applications, so with every window closed there is nothing to keep there. The
    // stored field stays as it is.
}

// The row is laid out by hand because a status label stands between the texts and the button. The
// detail, the status and the button are created empty and get their words only in the refresh
// callback, so a refresh must run before the row reads properly.
void addPermissions(SettingsPage& page, SettingsContext& context, bool english) {
    SettingsSection* section = page.addSection(pick(english, "System Permissions", "系统权限"));
    SystemIntegration* system = context.system;
    const bool bundled = context.runsFromBundle;

    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("settings-notification-row"));
    row->setAccessibleName(pick(english, "System Notifications", "系统通知"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(20);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    auto* title = new QLabel(pick(english, "System Notifications", "系统通知"));
    title->setFont(settingsStyle::font(13));
    auto* detail = new QLabel;
    detail->setObjectName(QStringLiteral("settings-notification-detail"));
    detail->setFont(settingsStyle::font(11));
    detail->setWordWrap(true);
    // Starts from the label's own palette so that only the text colour changes; the status label
    // takes the same copy.
    QPalette secondary = detail->palette();
    secondary.setColor(QPalette::WindowText, settingsStyle::secondary());
    detail->setPalette(secondary);
    labels->addWidget(title);
    labels->addWidget(detail);
    layout->addLayout(labels, 1);
    auto* status = new QLabel;
    status->setObjectName(QStringLiteral("settings-notification-status"));
    status->setFont(settingsStyle::font(11));
    status->setPalette(secondary);
    layout->addWidget(status);
    QPushButton* button = settingsStyle::actionButton(QString());
    button->setObjectName(QStringLiteral("settings-notification-button"));
    layout->addWidget(button);
    section->add(row);

    // One button does two jobs: while the permission is undecided a click asks for it, and
    // afterwards a click opens the desktop's settings. The status is read at the click and not
    // taken from the last refresh, so the action fits the present state even if the button's text
    // is out of date.
    QObject::connect(button, &QPushButton::clicked, button, [system, bundled, &page] {
        if (!system || !bundled) return;
        if (system->notificationStatus() == AuthorizationStatus::notDetermined) system->requestNotifications();
        else system->openNotificationSettings();
        // Runs as soon as the call above returns; an answer that arrives later shows only at the
        // next refresh.
        page.refresh();
    });
    // Works out the whole row from one reading of the permission and the delivery, so its parts
    // agree. Without a system object the permission counts as undecided: the button then reads
    // "Allow" but stays disabled.
    page.onRefresh([system, bundled, english, detail, status, button] {
        const AuthorizationStatus authorization =
            system ? system->notificationStatus() : AuthorizationStatus::notDetermined;
        const std::optional<TodoReminderDeliveryStatus> delivery =
            system ? system->todoReminderDelivery() : std::nullopt;
        const bool asks = authorization == AuthorizationStatus::notDetermined;
        // Past the question the button opens the desktop's own settings, where it has some.
        const bool opens = asks || (system && system->canOpenNotificationSettings());
        // Once the question is settled on a desktop without such settings, `opens` is false: the
        // detail gains a second line and the button reads "Desktop Settings" but is disabled.
        // While the question is open, `opens` is true and no line is added.
        detail->setText(opens ? notificationDetail(english, delivery)
                              : notificationDetail(english, delivery) + QLatin1Char('\n') +
                                    noDesktopNotificationSettings(english));
        status->setText(notificationTitle(english, bundled, authorization));
        button->setText(asks ? pick(english, "Allow", "允许通知") : pick(english, "Desktop Settings", "桌面设置"));
        // The first two conditions are those the click handler tests as well. The third exists
        // only here, and keeps a click from trying to open settings the desktop does not have.
        button->setEnabled(bundled && system && opens);
    });
}

void addDiagnostics(SettingsPage& page, SettingsContext& context, bool english) {
    SettingsSection* section = page.addSection(pick(english, "Diagnostics & Support", "诊断与支持"));
    QPushButton* button = settingsStyle::actionButton(QString());
    button->setObjectName(QStringLiteral("settings-export-diagnostics"));
    // The click handler keeps its own copy of the hook, taken while the page is built. A hook put
    // on the context later would change the button's look at the next refresh, but not what a
    // click does.
    auto exportDiagnostics = context.exportDiagnostics;
    QObject::connect(button, &QPushButton::clicked, button, [exportDiagnostics, button] {
        // The window is looked up at the click, since during the build the button has not yet been
        // placed in one.
        if (exportDiagnostics) exportDiagnostics(button->window());
    });
    // The context is captured by reference and must outlive the page's refreshes. Progress appears
    // only when the page is refreshed, as nothing here watches the export.
    page.onRefresh([button, &context, english] { showDiagnosticsExport(*button, context, english); });
    section->add(new SettingsRow(pick(english, "Diagnostic information", "诊断信息"),
                                 pick(english, "Export events and state summaries, excluding to-do and motto text.",
                                      "导出运行日志与状态摘要，不包含待办提醒和座右铭正文。"),
                                 button));
}

}  // namespace

// The sections are added in the order of these calls. The preferences pointer is dereferenced
// unchecked and must be set, whereas a null system object or an empty export hook only disables
// the controls that need it.
SettingsPage* buildGeneralPage(const SettingsPageInputs& inputs) {
    auto* page = new SettingsPage(SettingsModule::general, inputs.english);
    SettingsContext& context = inputs.context;
    addStartup(*page, context, inputs.english);
    addLanguageAndAppearance(*page, *context.preferences, inputs.english);
    addPanel(*page, *context.preferences, inputs.english);
    addAppIcon(*page, *context.preferences, inputs.english);
    addPermissions(*page, context, inputs.english);
    addDiagnostics(*page, context, inputs.english);
    return page;
}

}  // namespace quillon
