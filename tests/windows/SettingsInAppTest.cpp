// The settings pages in the running app: opened by the delegate through the
// factory the entry point hands in, their changes reach the app at once (the
// Pomodoro lengths, the motto mode, the bar's order and visibility, the refresh
// interval of the system figures), and the window keeps its page while the user edits.
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "mottos/store/MottoStore.h"
#include "platform/system/FakeSystemReadings.h"
#include "pomodoro/store/PomodoroStore.h"
#include "shell/app/SettingsWindow.h"
#include "system-status/store/BackgroundLane.h"
#include "system-status/store/SystemStatusStore.h"
#include "tests/shell/AppTestSupport.h"
#include "tests/ui-kit/MusicPickerFakeDialogs.h"
#include "ui-kit/settings/SettingsSwitch.h"
#include "windows/settings/DurationCustomSheet.h"
#include "windows/settings/DurationPreference.h"
#include "windows/settings/ModuleSettingsView.h"
#include "windows/settings/SettingsPage.h"
#include "windows/settings/SettingsViewFactory.h"

namespace quillon::testing {
namespace {

class SettingsInAppTest : public AppTest {
protected:
    void SetUp() override {
        AppServices given = services({QStringLiteral("quillon-todo"), QStringLiteral("--show-settings")});
        SettingsHooks hooks;
        hooks.dialogs = &dialogs;
        given.makeSettingsView = settingsViewFactory(hooks);
        given.makeSystemStatusStore = [this] {
            SystemCacheCleaner cleaner;
            cleaner.inspectActivity = false;
            SystemStatusStore::Dependencies dependencies{readings, std::move(cleaner), &time, &time,
                                                         std::make_unique<ManualLane>(), std::make_unique<ManualLane>()};
            return std::make_unique<SystemStatusStore>(std::move(dependencies), SystemStatusSnapshot{});
        };
        app = std::make_unique<QuillonTodoApp>(std::move(given));
        app->startRunning();
        settle();
    }
    ModuleSettingsView* view() {
        return app->settingsWindow() ? qobject_cast<ModuleSettingsView*>(app->settingsWindow()->content()) : nullptr;
    }
    template <class T>
    T* control(const QString& name) {
        T* found = view()->page()->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    static void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        emit combo->activated(index);
    }

    test::MusicPickerFakeDialogs dialogs;
    std::shared_ptr<FakeSystemReadings> readings = std::make_shared<FakeSystemReadings>();
};

// Ctrl+, as the app's key monitor hands it over, in `window`; `repeat` when the key is held.
MonitoredEvent ctrlComma(QWidget* window, bool repeat) {
    MonitoredEvent event = MonitoredEvent::in(window);
    event.key = Qt::Key_Comma;
    event.modifiers = Qt::ControlModifier;
    event.autoRepeat = repeat;
    return event;
}

// A held Ctrl+, opens the settings once: its repeats neither rebuild the window nor take
// it back to General.
TEST_F(SettingsInAppTest, AHeldCtrlCommaOpensTheSettingsOnce) {
    ASSERT_NE(view(), nullptr);
    view()->navigate(SettingsModule::pomodoro);
    const size_t opened = entries(QStringLiteral("window.opened")).size();
    EXPECT_TRUE(monitors.pressKey(ctrlComma(app->settingsWindow(), false)));
    settle();
    EXPECT_EQ(view()->currentPage(), SettingsModule::general) << "a press opens the settings on General";
    EXPECT_EQ(entries(QStringLiteral("window.opened")).size(), opened + 1);

    view()->navigate(SettingsModule::pomodoro);
    const QPointer<ModuleSettingsView> shown(view());
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_TRUE(monitors.pressKey(ctrlComma(app->settingsWindow(), true))) << "the window gets no stray Ctrl+, either";
        settle();
    }
    EXPECT_EQ(view(), shown.data()) << "the window was built again";
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->currentPage(), SettingsModule::pomodoro);
    EXPECT_EQ(entries(QStringLiteral("window.opened")).size(), opened + 1);
}

// Ctrl+, over the Pomodoro page's custom duration sheet takes the window to General: the
// sheet goes with its page, visibly, and what was typed in it is not stored; typed and
// saved on the page itself, it is.
TEST_F(SettingsInAppTest, CtrlCommaOverTheCustomDurationSheetTakesTheSheetAwayWithItsPage) {
    ASSERT_NE(view(), nullptr);
    view()->navigate(SettingsModule::pomodoro);
    settle();
    DurationPreference* focus = control<DurationPreference>(QStringLiteral("pomodoro-focus-minutes"));
    ASSERT_NE(focus, nullptr);
    choose(focus, QStringLiteral("自定义…"));
    QPointer<DurationCustomSheet> sheet(focus->sheet());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->isVisible());
    const qint64 stored = app->preferences().value().focusMinutes;
    ASSERT_NE(stored, 90);
    sheet->field()->setText(QStringLiteral("90"));

    EXPECT_TRUE(monitors.pressKey(ctrlComma(sheet, false)));
    settle();
    settle();
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->currentPage(), SettingsModule::general);
    EXPECT_TRUE(!sheet || !sheet->isVisible()) << "the sheet outlived its page";
    EXPECT_EQ(app->preferences().value().focusMinutes, stored);

    view()->navigate(SettingsModule::pomodoro);
    settle();
    focus = control<DurationPreference>(QStringLiteral("pomodoro-focus-minutes"));
    ASSERT_NE(focus, nullptr);
    choose(focus, QStringLiteral("自定义…"));
    ASSERT_TRUE(focus->sheet());
    focus->sheet()->field()->setText(QStringLiteral("90"));
    QTest::mouseClick(focus->sheet()->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(app->preferences().value().focusMinutes, 90);
}

TEST_F(SettingsInAppTest, ShowSettingsOpensGeneralAndEveryChangeReachesTheApp) {
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->currentPage(), SettingsModule::general);
    EXPECT_TRUE(app->settingsWindow()->isVisible());

    view()->navigate(SettingsModule::pomodoro);
    choose(control<DurationPreference>(QStringLiteral("pomodoro-focus-minutes")), QStringLiteral("45 分钟"));
    choose(control<DurationPreference>(QStringLiteral("pomodoro-rest-minutes")), QStringLiteral("10 分钟"));
    settle();
    EXPECT_EQ(app->pomodoro().state().focus.minutes, 45);
    EXPECT_EQ(app->pomodoro().state().rest.minutes, 10);

    view()->navigate(SettingsModule::systemStatus);
    QComboBox* interval = control<QComboBox>(QStringLiteral("system-refresh-interval"));
    emit interval->activated(2);
    settle();
    ASSERT_TRUE(app->systemStatus());
    EXPECT_EQ(app->systemStatus()->refreshInterval(), SystemRefreshInterval::fiveSeconds);

    view()->navigate(SettingsModule::motto);
    choose(control<QComboBox>(QStringLiteral("motto-display-mode")), QStringLiteral("横向展示"));
    EXPECT_EQ(app->mottos().snapshot().mode, MottoDisplayMode::horizontal);

    view()->navigate(SettingsModule::menuBar);
    SettingsSwitch* pomodoro = nullptr;
    for (SettingsSwitch* candidate : view()->page()->findChildren<SettingsSwitch*>()) {
        if (candidate->accessibleName() == QStringLiteral("番茄钟")) pomodoro = candidate;
    }
    ASSERT_TRUE(pomodoro);
    QTest::mouseClick(pomodoro, Qt::LeftButton);
    settle();
    EXPECT_FALSE(item(SettingsModule::pomodoro)->isVisible());
    // The window stayed where the user was.
    EXPECT_EQ(view()->currentPage(), SettingsModule::menuBar);
}

}  // namespace
}  // namespace quillon::testing
