// The General page: every picker and switch writes preferences.json at once; with
// a preferences file that cannot be read every control springs back and the banner
// shows the store's text; the login switch reads and changes the login item and is
// disabled outside the bundle; the notification row's texts; the export button.
#include <QLabel>
#include <QPushButton>

#include "tests/support/ScopedEnvironment.h"
#include "tests/windows/SettingsTestSupport.h"
#include "windows/settings/NotificationStatusText.h"
#include "windows/settings/SettingsErrorBanner.h"

namespace quillon::testing {
namespace {

// Each test arranges the fixture's fakes first (login item, notification center, bundle flag,
// system language, diagnostics hooks) and then calls open(), so the page is built on that state.
// After that it drives the real controls and compares three things: what the control shows, what
// preferences.json holds, and which records the log got. Controls are looked up by their Chinese
// label or by object name; the tests that switch to English use object names.
class SettingsGeneralPageTest : public SettingsTest {};

TEST_F(SettingsGeneralPageTest, EveryControlWritesItsFieldAtOnce) {
    open();
    choose(picker(QStringLiteral("外观")), QStringLiteral("深色"));
    EXPECT_EQ(preferencesJson()["appearance"], "dark");
    choose(picker(QStringLiteral("面板主题")), QStringLiteral("磨砂"));
    EXPECT_EQ(preferencesJson()["panelTheme"], "frosted");
    choose(picker(QStringLiteral("打开方式")), QStringLiteral("鼠标悬停"));
    EXPECT_EQ(preferencesJson()["panelTrigger"], "hover");
    // The click turns the switch off, so the test relies on showAppIcon being on when no
    // preferences file exists yet.
    QTest::mouseClick(toggle(QStringLiteral("显示 皮瑞菜单 图标")), Qt::LeftButton);
    EXPECT_EQ(preferencesJson()["showAppIcon"], false);
    EXPECT_FALSE(toggle(QStringLiteral("显示 皮瑞菜单 图标"))->isChecked());
    // Choosing Chinese keeps the page's labels in Chinese. Another language would break the lookup
    // of 面板主题 by its label further down.
    choose(picker(QStringLiteral("语言")), QStringLiteral("简体中文"));
    EXPECT_EQ(preferencesJson()["language"], "chinese");
    // The same value again is still a write.
    const size_t saved = entries(QStringLiteral("binding(_:).saved")).size();
    choose(picker(QStringLiteral("面板主题")), QStringLiteral("磨砂"));
    // The theme is already 磨砂, so the stored value stays the same; only the count of records shows
    // that a write took place.
    EXPECT_EQ(entries(QStringLiteral("binding(_:).saved")).size(), saved + 1);
    // One save for each control used before the count: appearance, panel theme, panel trigger, app
    // icon, language. The repeated theme then makes six.
    EXPECT_EQ(saved, 5u);
}

TEST_F(SettingsGeneralPageTest, NoSwitchPromisesATaskBarEntryWithEveryWindowClosed) {
    open();
    // Only the accessible names are read; no window is closed here. The word looked for, 任务栏, is
    // "task bar".
    for (SettingsSwitch* control : view->page()->findChildren<SettingsSwitch*>())
        EXPECT_FALSE(control->accessibleName().contains(QStringLiteral("任务栏"))) << control->accessibleName().toStdString();
}

TEST_F(SettingsGeneralPageTest, AnUnreadablePreferencesFileSpringsEveryControlBack) {
    // The folder must exist before open(), so that the first load already fails. A folder also
    // fails for root, whom permission bits would not stop.
    QDir().mkpath(preferencesPath());  // a folder where the file should be: nothing can read it
    open();
    // ASSERT rather than EXPECT, because the error is dereferenced just below.
    ASSERT_TRUE(preferences->error());
    ASSERT_TRUE(view->banner()->isVisible());
    EXPECT_EQ(view->banner()->messageLabel()->text(), *preferences->error());

    choose(picker(QStringLiteral("外观")), QStringLiteral("深色"));
    // With nothing loaded the picker stands at 跟随系统 (follow the system), and a refused choice has
    // to bring it back there.
    EXPECT_EQ(picker(QStringLiteral("外观"))->currentText(), QStringLiteral("跟随系统"));
    choose(picker(QStringLiteral("语言")), QStringLiteral("English"));
    // English was refused too, so the labels stay Chinese and the lookups that follow still work.
    EXPECT_EQ(picker(QStringLiteral("语言"))->currentText(), QStringLiteral("跟随系统"));
    QTest::mouseClick(toggle(QStringLiteral("显示 皮瑞菜单 图标")), Qt::LeftButton);
    EXPECT_TRUE(toggle(QStringLiteral("显示 皮瑞菜单 图标"))->isChecked());
    // Repeated warnings are folded into one record by the log.
    EXPECT_FALSE(entries(QStringLiteral("binding(_:).blocked")).empty());
    EXPECT_TRUE(entries(QStringLiteral("binding(_:).saved")).empty());
    // A refused write must not replace the folder with a new file either.
    EXPECT_TRUE(QFileInfo(preferencesPath()).isDir());
    EXPECT_EQ(view->banner()->messageLabel()->text(), *preferences->error());
}

TEST_F(SettingsGeneralPageTest, TheLoginSwitchShowsAndChangesTheLoginItem) {
    loginItem.enabled = true;
    open();
    SettingsSwitch* login = find<SettingsSwitch>(QStringLiteral("settings-launch-at-login"));
    EXPECT_TRUE(login->isEnabled());
    EXPECT_TRUE(login->isChecked());
    EXPECT_TRUE(login->toolTip().isEmpty());
    QTest::mouseClick(login, Qt::LeftButton);
    // Comparing the whole list shows two things: the click on a checked switch asked for "off",
    // and opening the page asked for nothing.
    EXPECT_EQ(loginItem.requests, std::vector<bool>{false});
    EXPECT_FALSE(login->isChecked());

    // A refusal: the switch shows the real state and the banner the failure.
    loginItem.failure = Error::posix(28, QStringLiteral("No space left on device"));
    // The switch is off after the first click, so this one asks for "on" and meets the refusal set
    // above.
    QTest::mouseClick(login, Qt::LeftButton);
    settle();
    EXPECT_FALSE(login->isChecked());
    EXPECT_EQ(view->banner()->messageLabel()->text(), QStringLiteral("No space left on device"));
}

TEST_F(SettingsGeneralPageTest, ComingToThePageReadsTheLoginItemAgain) {
    // Starting on another page leaves time to change the login item before General is shown. A
    // value read only once, when the window opened, would still be off.
    open(SettingsModule::menuBar);
    loginItem.enabled = true;  // turned on outside the app meanwhile
    view->navigate(SettingsModule::general);
    EXPECT_TRUE(find<SettingsSwitch>(QStringLiteral("settings-launch-at-login"))->isChecked());
}

TEST_F(SettingsGeneralPageTest, OutsideTheBundleTheLoginAndPermissionControlsAreDisabled) {
    bundled = false;
    // An English system language gives the English texts below and, with "en-GB", also covers a
    // region other than en-US.
    systemLanguage = QStringLiteral("en-GB");
    open();
    SettingsSwitch* login = find<SettingsSwitch>(QStringLiteral("settings-launch-at-login"));
    // The switch stays on the page but cannot be used; its tooltip carries the reason.
    EXPECT_FALSE(login->isEnabled());
    EXPECT_EQ(login->toolTip(), QStringLiteral("Available in the built PirelMenu.app"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("settings-notification-status"))->text(), QStringLiteral("Available in app"));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("settings-notification-button"))->isEnabled());
    EXPECT_EQ(find<QPushButton>(QStringLiteral("settings-notification-button"))->text(), QStringLiteral("Allow"));
}

TEST_F(SettingsGeneralPageTest, NotificationTextsFollowThePermission) {
    // The text functions are called directly, with no page open. Their first argument selects
    // English when true and Chinese when false.
    EXPECT_EQ(notificationTitle(true, true, AuthorizationStatus::notDetermined), QStringLiteral("Not requested"));
    EXPECT_EQ(notificationTitle(true, true, AuthorizationStatus::denied), QStringLiteral("Not allowed"));
    // Provisional and ephemeral permission read the same as full authorization in this title.
    for (AuthorizationStatus allowed :
         {AuthorizationStatus::authorized, AuthorizationStatus::provisional, AuthorizationStatus::ephemeral}) {
        EXPECT_EQ(notificationTitle(false, true, allowed), QStringLiteral("已允许"));
    }
    const TodoReminderDeliveryStatus denied{AuthorizationStatus::denied, NotificationSetting::enabled,
                                            NotificationSetting::enabled, AlertStyle::banner};
    // For a denied permission the Chinese detail is the status's own warning, so the expected text
    // is taken from there rather than written out a second time.
    EXPECT_EQ(notificationDetail(false, denied), *denied.warning());
    const TodoReminderDeliveryStatus fine{AuthorizationStatus::authorized, NotificationSetting::enabled,
                                          NotificationSetting::enabled, AlertStyle::alert};
    // An authorized status with everything enabled leaves the general description of what the
    // notifications are for.
    EXPECT_EQ(notificationDetail(false, fine), QStringLiteral("用于待办和番茄钟的系统通知；关闭后，待办仍会显示菜单栏提醒并按设置响铃。"));
    EXPECT_TRUE(notificationDetail(true, denied).startsWith(QStringLiteral("System alerts for to-dos")));
}

TEST_F(SettingsGeneralPageTest, ThePermissionButtonAsksFirstThenOpensTheDesktopSettings) {
    // Two states are prepared: the one the page finds when it opens, and the one that holds once
    // the request has been granted.
    center.setSettings({AuthorizationStatus::notDetermined, NotificationSetting::enabled, NotificationSetting::enabled,
                        AlertStyle::banner});
    center.setAuthorizationAnswer(true, {AuthorizationStatus::authorized, NotificationSetting::enabled,
                                         NotificationSetting::enabled, AlertStyle::banner});
    open();
    auto* button = find<QPushButton>(QStringLiteral("settings-notification-button"));
    EXPECT_EQ(button->text(), QStringLiteral("允许通知"));
    QTest::mouseClick(button, Qt::LeftButton);
    // The answer has to travel through the event loop to the row, and the test has no signal to
    // wait for, so it runs several passes.
    for (int pass = 0; pass < 5; ++pass) settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("settings-notification-status"))->text(), QStringLiteral("已允许"));
    // The same button object changes its role: once permission is granted there is nothing left to
    // ask, and it leads to the desktop's settings.
    EXPECT_EQ(button->text(), QStringLiteral("桌面设置"));
}

TEST_F(SettingsGeneralPageTest, DesktopSettingsOpensTheDesktopsNotificationSettingsOrSaysThereAreNone) {
    center.setSettings({AuthorizationStatus::authorized, NotificationSetting::enabled, NotificationSetting::enabled,
                        AlertStyle::banner});
    // Xfce's notification settings program, standing in as a script that notes its start.
    test::TempFolder programs;
    const QString started = programs.file(QStringLiteral("started"));
    const QString program = programs.file(QStringLiteral("xfce4-notifyd-config"));
    // The script runs with PATH cut down to this one folder. It can, because /bin/sh is named in
    // full and echo is built into the shell.
    test::writeFile(program, "#!/bin/sh\necho \"$0\" > '" + started.toUtf8() + "'\n");
    // Without the execute bit the file could not be started as a program.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    test::ScopedEnvironment environment;
    environment.set("XDG_CURRENT_DESKTOP", "XFCE");
    // PATH is replaced, not extended, so a copy of the real program on the test machine cannot be
    // found. The second half of the test depends on this as well.
    environment.set("PATH", programs.path().toUtf8());
    open();
    auto* button = find<QPushButton>(QStringLiteral("settings-notification-button"));
    EXPECT_EQ(button->text(), QStringLiteral("桌面设置"));
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // The program runs as a process of its own, so its file appears some time after the click; the
    // wait ends as soon as it does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(started); }, 5000));
    ASSERT_EQ(entries(QStringLiteral("notification_settings.opened")).size(), 1u);

    // The same desktop without the program: the row says so and the button rests.
    QFile::remove(program);
    // The old view goes first, so that open() builds a page which looks for the program again.
    view.reset();
    open();
    // The earlier pointer died with the old view and has to be fetched anew.
    button = find<QPushButton>(QStringLiteral("settings-notification-button"));
    EXPECT_FALSE(button->isEnabled());
    // Only the end is compared, since the row's usual detail text stands in front of this
    // sentence.
    EXPECT_TRUE(find<QLabel>(QStringLiteral("settings-notification-detail"))->text().endsWith(noDesktopNotificationSettings(false)));
}

TEST_F(SettingsGeneralPageTest, TheExportButtonWaitsForTheDiagnosticsHook) {
    open();
    // With no export hook in the context the button is there but disabled.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("settings-export-diagnostics"))->isEnabled());
    // The hooks go into the context while no view exists; the next open() builds the page with
    // them.
    view.reset();
    std::vector<QWidget*> parents;
    DiagnosticsActivity activity;
    std::function<void()> changed;
    context.exportDiagnostics = [&parents](QWidget* parent) { parents.push_back(parent); };
    context.diagnosticsActivity = [&activity] { return activity; };
    context.watchDiagnostics = [&changed](QObject*, std::function<void()> callback) { changed = std::move(callback); };
    open();
    auto* button = find<QPushButton>(QStringLiteral("settings-export-diagnostics"));
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(parents.size(), 1u);
    // The hook gets the settings view as parent, not the button or the page.
    EXPECT_EQ(parents[0], view.get());
    // Calling an empty std::function throws, so the test stops here if the page registered no
    // callback.
    ASSERT_TRUE(changed);
    // The export announces each step; the button follows without a redraw of its own.
    activity.choosingDestination = true;
    changed();
    // While the destination is being chosen the label stays as it was; only the button is
    // disabled, so a second export cannot be started.
    EXPECT_EQ(button->text(), QStringLiteral("导出诊断信息…"));
    EXPECT_FALSE(button->isEnabled());
    // Assigning the whole struct also clears choosingDestination, which moves the export from
    // choosing a place to writing.
    activity = {true, false};
    changed();
    EXPECT_EQ(button->text(), QStringLiteral("正在导出…"));
    EXPECT_FALSE(button->isEnabled());
    // An empty value means no export is going on, and the button must come back.
    activity = {};
    changed();
    EXPECT_TRUE(button->isEnabled());
}

}  // namespace
}  // namespace quillon::testing
