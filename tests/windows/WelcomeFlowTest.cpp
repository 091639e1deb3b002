// The welcome in the running app: shown on a first run (and only then), kept away
// by a foreign welcome file, "Get Started" pointing the hint at the app's item,
// "Try It" on a hidden module turning it on and opening its panel, Escape, and the
// retry message when the state cannot be saved.
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QPushButton>

#include "shell/app/SettingsWindow.h"

#include "tests/shell/AppTestSupport.h"
#include "tests/support/StrayWindows.h"
#include "tests/support/TabWalk.h"
#include "windows/settings/ModuleSettingsView.h"
#include "windows/settings/SettingsViewFactory.h"
#include "windows/welcome/WelcomeButtons.h"
#include "windows/welcome/WelcomeController.h"
#include "windows/welcome/WelcomeLayout.h"
#include "windows/welcome/WelcomeMenuBarHint.h"
#include "windows/welcome/WelcomePresentation.h"
#include "windows/welcome/WelcomeView.h"
#include "windows/welcome/WelcomeWindow.h"

namespace quillon::testing {
namespace {

// Fixture for the welcome flow inside a whole running app. A test prepares the data folder or
// `files`, calls launchWithWelcome(), then presses the buttons of the controller's view and checks
// three things: the bytes of welcome.json, the recovery and message held by the presentation, and
// the activation policy. The app owns the controller; the fixture keeps a bare pointer to it, so
// the accessors below are good only while that app lives.
class WelcomeFlowTest : public AppTest {
protected:
    // Can be called again within one test, since the services are built afresh each time. A test
    // that does so resets `app` and clears `controller` first.
    void launchWithWelcome(QStringList arguments = {QStringLiteral("quillon-todo")}) {
        AppServices made = services(std::move(arguments));
        made.makeSettingsView = settingsViewFactory();
        // `files` is handed over when the app asks for its welcome, so a test that replaces one of
        // its functions does it before launching and later only flips a flag that function reads.
        made.makeWelcome = [this](QuillonTodoApp& delegate, const QString& folder) -> std::unique_ptr<WelcomeFlow> {
            auto built = std::make_unique<WelcomeController>(delegate, folder, files);
            // Taken before the return moves ownership to the app. The concrete type is kept
            // because the tests need more than the WelcomeFlow interface returned here.
            controller = built.get();
            return built;
        };
        app = std::make_unique<QuillonTodoApp>(std::move(made));
        app->startRunning();
        settle();
        settle();
    }
    // A missing file and an empty one both answer an empty array, so a comparison with the
    // expected record fails plainly in either case.
    QByteArray welcomeFile() {
        QFile file(dataFolder() + QStringLiteral("/welcome.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Creates the folder itself because it is called before the app has started, or after a test
    // has removed the folder. The ASSERTs leave only this helper, not the calling test. The file
    // closes as the helper returns, so the bytes are on disk before the launch.
    void writeDataFile(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        QFile file(dataFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Null has two causes: no controller yet, or a controller that has made no window. Tests for
    // "no welcome" therefore check the controller first where the difference matters.
    WelcomeWindow* window() { return controller ? controller->window() : nullptr; }
    // Null until the settings have been opened once, and also when the window's content is some
    // other widget.
    ModuleSettingsView* settingsView() {
        return app->settingsWindow() ? qobject_cast<ModuleSettingsView*>(app->settingsWindow()->content()) : nullptr;
    }
    void closeAll() { app->closePanels(QStringLiteral("test")); }
    // Needs a launched app: unlike window(), it does not check for a missing controller.
    WelcomePresentation& presentation() { return controller->presentation(); }
    // Runs the event loop and quits it the way the app does (the "Quit" item, SIGTERM):
    // answers exec()'s status, or 3 when the quit was refused and a fallback ended the loop.
    int runAndQuit() {
        // Both timers are tied to this object. When exec() returns it is destroyed and takes the
        // unfired three-second timer with it, which could otherwise end a later event loop of the
        // same test.
        QObject guard;
        // Queued rather than called directly, because a quit asked for before exec() is running
        // has no loop to end.
        QTimer::singleShot(0, &guard, [] { QCoreApplication::quit(); });
        QTimer::singleShot(3000, &guard, [] { QCoreApplication::exit(3); });
        return QApplication::exec();
    }

    // Lives as long as the test, so a replaced function stays in force for every later launch.
    WelcomeState::FileAccess files = WelcomeState::FileAccess::real();
    // Not owned. Resetting `app` leaves it dangling, hence the `controller = nullptr` beside each
    // reset that is followed by another launch.
    WelcomeController* controller = nullptr;
};

TEST_F(WelcomeFlowTest, AFreshHomeShowsTheWelcomeAtItsSizeAndWritesThePendingRecord) {
    launchWithWelcome();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->size(), QSize(780, 540));
    EXPECT_EQ(activation.policy(), ActivationPolicy::regular);
    // Probed before the stores made their files: still a first run.
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/tasks.sqlite")));
    // Compared byte for byte, so the order of the keys and the absence of spaces are part of what
    // is checked.
    EXPECT_EQ(welcomeFile(), QByteArray(R"({"version":1,"completed":false,"menuBarHintSeen":false})"));
    // Octal: read and write for the owner, nothing for anybody else.
    EXPECT_EQ(test::fileMode(dataFolder() + QStringLiteral("/welcome.json")), 0600);

    // The four offered modules, with the window's texts in the interface language.
    ASSERT_NE(controller->view(), nullptr);
    for (SettingsModule module : WelcomeCatalog::modules) EXPECT_NE(controller->view()->entry(module), nullptr);
    EXPECT_EQ(controller->view()->entry(SettingsModule::systemStatus), nullptr);
    EXPECT_EQ(controller->view()->greeting()->text(), QStringLiteral("欢迎使用皮瑞菜单"));
    // The view already built must change its texts in place: the same greeting label is read
    // again, with no new launch.
    changePreferences([](Preferences& value) { value.language = AppLanguage::english; });
    EXPECT_EQ(controller->view()->greeting()->text(), QStringLiteral("Welcome to PirelMenu"));

    // A message makes the window 64 taller, on a later pass; clearing it shrinks it back.
    presentation().menuBarUnavailable(true);
    settle();
    EXPECT_EQ(window()->size(), QSize(780, 604));
    // isVisibleTo() asks whether the button is hidden within the view, whatever the state of the
    // window around it.
    EXPECT_TRUE(controller->view()->retryButton()->isVisibleTo(controller->view()));
    presentation().clear();
    settle();
    EXPECT_EQ(window()->size(), QSize(780, 540));
}

// A screen reader names what the keyboard is at as the welcome opens and at every Tab
// stop after, in both languages: neither the window's view nor its grid is a stop.
TEST_F(WelcomeFlowTest, TheOpeningFocusAndEveryTabStopHaveANameInBothLanguages) {
    launchWithWelcome();
    ASSERT_NE(window(), nullptr);
    for (const AppLanguage language : {AppLanguage::chinese, AppLanguage::english}) {
        SCOPED_TRACE(language == AppLanguage::english ? "english" : "chinese");
        changePreferences([language](Preferences& value) { value.language = language; });
        // Walking the tabs in the first language moves the focus about. Hiding the window lets
        // each round begin with an opening, not with the focus left by the round before.
        window()->hide();
        const test::TabStop opening = test::openingStop(window());
        EXPECT_FALSE(opening.name.trimmed().isEmpty()) << "as the window opens: " << opening.describe().toStdString();
        const std::vector<test::TabStop> stops = test::walkTabs(window(), 12);
        EXPECT_EQ(test::unnamedStops(stops), QString()) << test::describeStops(stops).toStdString();
    }
}

TEST_F(WelcomeFlowTest, AHomeAlreadyInUseOrAForeignWelcomeFileShowsNoWelcome) {
    // Each name is a home of its own: the folder is emptied first, so only the one file written
    // below tells this start from a first run.
    for (const QString& name : {QStringLiteral("preferences.json"), QStringLiteral("welcome.json")}) {
        SCOPED_TRACE(name.toStdString());
        // The app goes before its folder does, because its stores keep their files there.
        app.reset();
        controller = nullptr;
        QDir(dataFolder()).removeRecursively();
        const QByteArray foreign = R"({"version":7,"completed":false})";
        writeDataFile(name, name == QStringLiteral("welcome.json") ? foreign : QByteArray("{}"));
        launchWithWelcome();
        ASSERT_NE(controller, nullptr);
        EXPECT_FALSE(controller->isPending());
        EXPECT_EQ(window(), nullptr);
        if (name == QStringLiteral("welcome.json")) {
            EXPECT_EQ(welcomeFile(), foreign);
            // Reopening does not bring it either: the settings open.
            reopen.request();
            settle();
            EXPECT_EQ(window(), nullptr);
            EXPECT_EQ(welcomeFile(), foreign);
        } else {
            // The home was in use but had no welcome record, so one is written as already
            // completed. The hint flag stays false, since no hint was ever shown.
            EXPECT_EQ(welcomeFile(), QByteArray(R"({"version":1,"completed":true,"menuBarHintSeen":false})"));
        }
    }
}

// The welcome is put off, not dismissed: the window is not even built, yet the record stays
// pending, and the first reopen request shows it.
TEST_F(WelcomeFlowTest, ALoginStartLeavesThePendingWelcomeForLater) {
    launchWithWelcome({QStringLiteral("quillon-todo"), QuillonTodoApp::kLoginStartArgument});
    EXPECT_TRUE(controller->isPending());
    EXPECT_EQ(window(), nullptr);
    reopen.request();
    settle();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(WelcomeFlowTest, GetStartedPointsTheHintAtTheAppItemAndSetsBothFlags) {
    launchWithWelcome();
    ASSERT_TRUE(window()->isVisible());
    controller->view()->startButton()->click();

    EXPECT_FALSE(window()->isVisible());
    ASSERT_TRUE(controller->hint().isShown());
    EXPECT_TRUE(appItem()->button()->isHighlighted());
    // Starting sets both flags in one press, while closing the window by hand sets only
    // `completed`, as the quitting test checks at its end.
    EXPECT_EQ(welcomeFile(), QByteArray(R"({"version":1,"completed":true,"menuBarHintSeen":true})"));
    EXPECT_FALSE(controller->isPending());
    EXPECT_EQ(entries(QStringLiteral("started")).size(), 1u);
    // The hint hangs under the app's item; the task-bar entry stays while it is up.
    const QRectF anchor = appItem()->fakeButton()->window()->frame;
    const QRect hint = controller->hint().window()->geometry();
    // QRectF's bottom is the true lower edge, y plus height, so the whole of kGap lies between the
    // item and the hint.
    EXPECT_EQ(hint.top(), int(anchor.bottom()) + WelcomeMenuBarHint::kGap);
    EXPECT_EQ(hint.width(), WelcomeMenuBarHint::kWidth);
    EXPECT_EQ(activation.policy(), ActivationPolicy::regular);

    // "Got It" closes it, un-highlights the item and drops the task-bar entry.
    controller->hint().window()->findChild<QPushButton*>(QStringLiteral("welcome-hint-dismiss"))->click();
    // Lets the dismissal finish before the policy is read: with the welcome hidden and the hint
    // gone, nothing is left to hold the task-bar entry.
    settle();
    EXPECT_FALSE(controller->hint().isShown());
    EXPECT_FALSE(appItem()->button()->isHighlighted());
    EXPECT_EQ(activation.policy(), ActivationPolicy::accessory);
}

TEST_F(WelcomeFlowTest, GetStartedWithNoUsableItemExplainsAndKeepsTheWelcomePending) {
    launchWithWelcome();
    // The bar reports every item off screen.
    for (StatusItem* item : bar.orderedItems()) {
        // The frame spans x from -500 to -476, so no part of it reaches x = 0. The cast relies on
        // the test bar handing out only fake items.
        static_cast<FakeStatusItem*>(item)->fakeButton()->setFrame(QRectF(-500, 0, 24, 24));
    }
    controller->view()->startButton()->click();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_FALSE(controller->hint().isShown());
    EXPECT_EQ(presentation().recovery(), WelcomeRecovery::menuBarUnavailable());
    EXPECT_EQ(presentation().message(), QStringLiteral("请为菜单栏腾出空间，再试一次。"));
    // A press that could not show the hint must not use up the welcome: the window stays and the
    // user can try again.
    EXPECT_TRUE(controller->isPending());
}

TEST_F(WelcomeFlowTest, TheTrayWithoutFramesStillAnchorsTheHintAtTheTopRight) {
    // Set before the launch, so the items never report a frame. A missing frame is not the same as
    // one off screen: here the hint must still appear, where the test above expects an
    // explanation.
    bar.setReportsGeometry(false);
    launchWithWelcome();
    controller->view()->startButton()->click();
    ASSERT_TRUE(controller->hint().isShown());
    const QRectF area = bar.mainScreen()->visibleFrame;
    const QRect hint = controller->hint().window()->geometry();
    EXPECT_LE(hint.right(), int(area.right()));
    // With no item to measure from, the height is worked out from the screen's visible area: its
    // top, plus 1, plus kGap.
    EXPECT_EQ(hint.top(), int(area.top()) + 1 + WelcomeMenuBarHint::kGap);
}

TEST_F(WelcomeFlowTest, TryItOnAHiddenModuleTurnsItOnAndOpensItsPanel) {
    // A record without `menuBarHintSeen` still counts as pending, so the welcome opens from it as
    // on a first run.
    writeDataFile(QStringLiteral("welcome.json"), R"({"version":1,"completed":false})");
    launchWithWelcome();
    changePreferences([](Preferences& value) { value.hiddenModules = {SettingsModule::pomodoro}; });
    controller->view()->entry(SettingsModule::pomodoro)->click();
    // The press on a hidden module opens nothing and records why. That reason decides the button
    // offered: recover here, retry for an item off screen.
    EXPECT_EQ(presentation().recovery(), WelcomeRecovery::disabled(SettingsModule::pomodoro));
    EXPECT_TRUE(controller->view()->recoverButton()->isVisibleTo(controller->view()));
    EXPECT_FALSE(controller->view()->retryButton()->isVisibleTo(controller->view()));

    controller->view()->recoverButton()->click();
    EXPECT_EQ(app->preferences().value().hiddenModules.count(SettingsModule::pomodoro), 0u);
    settle();  // the item comes back with the applied preferences
    // The panel cannot open at the press, as the item is not back yet. The controller looks again
    // after an interval, and fake time has to be moved on by hand for that to come.
    time.advance(WelcomeController::kRecoveryInterval);
    settle();
    ASSERT_TRUE(panels.at(SettingsModule::pomodoro)->isVisible());
    EXPECT_FALSE(presentation().message());
    const std::vector<LogEntry> opened = entries(QStringLiteral("module.opened"));
    // Exactly one: the first press, which was refused, must not count as an opening.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].fields.at(QStringLiteral("module")), QStringLiteral("pomodoro"));
    EXPECT_EQ(reasons(QStringLiteral("panel.opened")).last(), QStringLiteral("welcome"));
}

TEST_F(WelcomeFlowTest, CustomizeOpensTheMenuBarSettingsAndClosingThemBringsTheWelcomeBack) {
    launchWithWelcome();
    controller->view()->customizeButton()->click();
    ASSERT_NE(app->settingsWindow(), nullptr);
    EXPECT_TRUE(app->settingsWindow()->isVisible());
    EXPECT_EQ(app->settingsWindow()->page(), SettingsModule::menuBar);
    EXPECT_TRUE(controller->resumesAfterSettings());

    // Hidden by hand, so that its being visible below can only come from the settings closing.
    window()->hide();
    app->settingsWindow()->close();
    settle();
    EXPECT_TRUE(window()->isVisible());
    // The way back serves once. If it stayed set, the settings opened next by another route would
    // lead to the welcome too.
    EXPECT_FALSE(controller->resumesAfterSettings());
    EXPECT_EQ(activation.policy(), ActivationPolicy::regular);

    // Opened any other way, the settings offer no way back to the welcome.
    app->openSettings(SettingsModule::general);
    ASSERT_NE(settingsView(), nullptr);
    EXPECT_FALSE(settingsView()->returnToWelcomeButton()->isVisibleTo(settingsView()));
    app->settingsWindow()->close();
    settle();

    // Sent from the welcome, their toolbar offers "Back to Welcome", which closes them
    // and brings the welcome back.
    test::StrayWindows strays;
    controller->view()->customizeButton()->click();
    ASSERT_NE(settingsView(), nullptr);
    QPushButton* back = settingsView()->returnToWelcomeButton();
    EXPECT_TRUE(back->isVisibleTo(settingsView()));
    // The settings window is the one window that comes up: no control flashes up as its own.
    QStringList others = strays.shown();
    // Matched by prefix because each entry goes on after the `#`.
    others.removeIf([](const QString& shown) { return shown.startsWith(QStringLiteral("quillon::SettingsWindow#")); });
    EXPECT_TRUE(others.isEmpty()) << "windows shown besides the settings: " << others.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(back->text(), QStringLiteral("返回欢迎页"));
    window()->hide();
    back->click();
    settle();
    EXPECT_FALSE(app->settingsWindow()->isVisible());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_FALSE(controller->resumesAfterSettings());
}

TEST_F(WelcomeFlowTest, TryItOnAVisibleModuleOpensItsPanelUnderItsItem) {
    launchWithWelcome();
    controller->view()->entry(SettingsModule::quickLaunch)->click();
    ASSERT_TRUE(panels.at(SettingsModule::quickLaunch)->isVisible());
    // The latest button the panel was shown under, which ties the opening to this module's own
    // item.
    EXPECT_EQ(panels.at(SettingsModule::quickLaunch)->shownUnder.back(), item(SettingsModule::quickLaunch)->button());
    EXPECT_FALSE(presentation().message());
    // Off screen, the item explains itself instead.
    closeAll();
    // Spans x from -300 to -270, wholly left of x = 0, while the item itself remains turned on.
    item(SettingsModule::todo)->fakeButton()->setFrame(QRectF(-300, 0, 30, 24));
    controller->view()->entry(SettingsModule::todo)->click();
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_EQ(presentation().recovery(), WelcomeRecovery::outsideVisibleArea(SettingsModule::todo));
    EXPECT_TRUE(controller->view()->retryButton()->isVisibleTo(controller->view()));
}

TEST_F(WelcomeFlowTest, TryItOpensEachModulesPanelWithTheTray) {
    bar.setReportsGeometry(false);
    launchWithWelcome();
    size_t tried = 0;
    for (SettingsModule module : WelcomeCatalog::modules) {
        if (!panels.count(module)) continue;  // no panel built by the test's services
        ++tried;
        SCOPED_TRACE(qPrintable(caseName(module)));
        controller->view()->entry(module)->click();
        ASSERT_TRUE(panels.at(module)->isVisible());
        EXPECT_EQ(panels.at(module)->shownUnder.back(), item(module)->button());
        EXPECT_FALSE(presentation().message());
        EXPECT_EQ(reasons(QStringLiteral("panel.opened")).last(), QStringLiteral("welcome"));
    }
    // Guards against an empty pass: had every module been skipped, the count below would compare 0
    // with 0 and succeed.
    EXPECT_GE(tried, 3u);
    EXPECT_EQ(entries(QStringLiteral("module.opened")).size(), tried);
    EXPECT_TRUE(entries(QStringLiteral("panel.open_rejected")).empty());
}

TEST_F(WelcomeFlowTest, ClosingTheWindowDuringTheRetryWaitOpensNothing) {
    launchWithWelcome();
    changePreferences([](Preferences& value) { value.hiddenModules = {SettingsModule::quickLaunch}; });
    controller->view()->entry(SettingsModule::quickLaunch)->click();
    // Starts the wait for the item to return. No time passes before the Escape, so the window
    // closes with the wait still open.
    controller->view()->recoverButton()->click();
    // Sent with Shift held, where the saving test sends it plain: Escape closes the welcome either
    // way.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
    QApplication::sendEvent(window(), &escape);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(controller->isPending());
    // One interval is enough to open the panel when the window stays up, so six show that the wait
    // was dropped and not merely late.
    for (int tick = 0; tick < 6; ++tick) time.advance(WelcomeController::kRecoveryInterval);
    settle();
    EXPECT_FALSE(panels.at(SettingsModule::quickLaunch)->isVisible());
}

TEST_F(WelcomeFlowTest, AStateThatCannotBeSavedKeepsTheWindowOpenWithARetryMessage) {
    bool failing = false;
    // Copied before the member is replaced; calling `files.write` from inside the new function
    // would call itself for ever.
    auto realWrite = files.write;
    files.write = [&failing, realWrite](const QString& path, const QByteArray& bytes) -> std::optional<Error> {
        if (failing) return Error::posix(EIO, QStringLiteral("I/O error"));
        return realWrite(path, bytes);
    };
    launchWithWelcome();
    // Turned on only after the launch, so the first pending record is written normally and just
    // the dismissal fails.
    failing = true;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window(), &escape);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(presentation().message(), QStringLiteral("未能保存欢迎页状态，请重试。"));
    // A failed save concerns no module or item, so there is a message but no recovery to go with
    // it.
    EXPECT_FALSE(presentation().recovery());
    // The close button asks first: refused as well.
    EXPECT_FALSE(window()->close());
    EXPECT_TRUE(window()->isVisible());

    failing = false;
    EXPECT_TRUE(window()->close());
    EXPECT_FALSE(controller->isPending());
}

TEST_F(WelcomeFlowTest, QuittingWhileTheWelcomeShowsLeavesItPendingForTheNextStart) {
    const QByteArray pending = R"({"version":1,"completed":false,"menuBarHintSeen":false})";
    bool failing = false;
    auto realWrite = files.write;
    files.write = [&failing, realWrite](const QString& path, const QByteArray& bytes) -> std::optional<Error> {
        if (failing) return Error::posix(EIO, QStringLiteral("I/O error"));
        return realWrite(path, bytes);
    };
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "the state cannot be saved");
        app.reset();
        controller = nullptr;
        QDir(dataFolder()).removeRecursively();
        launchWithWelcome();
        ASSERT_TRUE(window()->isVisible());
        // Set after the launch in both rounds. In the failing one the pending record is already on
        // disk, which is why the same bytes can be expected below.
        failing = !writable;

        // A quit is not a dismissal, and nothing about the welcome holds the quit up.
        EXPECT_EQ(runAndQuit(), 0);
        // The quit closes windows too, so this tells it from a close by hand, which would have
        // written `completed` as true.
        EXPECT_EQ(welcomeFile(), pending);
        EXPECT_TRUE(controller->isPending());
        EXPECT_FALSE(presentation().message());

        // The folder is kept this time: the second launch has to read the record the quit left
        // behind.
        app.reset();
        controller = nullptr;
        failing = false;
        launchWithWelcome();
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(window()->isVisible());
    }
    // Closing it by hand still finishes it.
    EXPECT_TRUE(window()->close());
    EXPECT_FALSE(controller->isPending());
    // Completed without the hint: closing never pointed at the item, so `menuBarHintSeen` stays
    // false.
    EXPECT_EQ(welcomeFile(), QByteArray(R"({"version":1,"completed":true,"menuBarHintSeen":false})"));
    app.reset();  // before `failing` goes
}

}  // namespace
}  // namespace quillon::testing
