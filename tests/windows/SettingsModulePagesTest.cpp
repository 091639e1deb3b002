// The module pages: the Pomodoro lengths and notice, the two alert sounds kept
// apart (and imported music landing in each module's folder), the motto mode and
// interval in mottos.json (the next rotation a whole new interval later, on the
// fake clock), a motto file that cannot be read leaving the file untouched, the
// quick-launch style and browser, and the system refresh interval.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "tests/windows/SettingsTestSupport.h"
#include "ui-kit/music/ModuleMusicPicker.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "windows/settings/DurationPreference.h"
#include "windows/settings/SettingsErrorBanner.h"

namespace quillon::testing {
namespace {

// Makes a motto with a fresh id that belongs to the displayed ones. Two calls with the same text
// still give two different mottos.
MottoItem displayedMotto(const char* text) {
    return MottoItem{QUuid::createUuid(), QString::fromUtf8(text), MottoRegion::displayed, Date(0), std::nullopt};
}

class SettingsModulePagesTest : public SettingsTest {
protected:
    // Saves through the real repository, so the file has the format the store expects. Call it
    // before open(). Two displayed mottos are the fewest that let a rotation change the current
    // one.
    void writeMottos(int interval, MottoDisplayMode mode = MottoDisplayMode::direct) {
        MottoSnapshot snapshot;
        snapshot.items = {displayedMotto("A"), displayedMotto("B")};
        snapshot.interval = interval;
        snapshot.mode = mode;
        MottoRepository(mottosPath()).save(snapshot);
    }
    // Reads the file from disk on every call, so a test sees what was really saved and not what
    // the store holds in memory.
    Json mottosJson() const { return Json::parse(test::readFile(mottosPath()).toStdString()); }
    // Imports `file` through the page's music picker and waits for the import to end.
    void importMusic(const QString& pickerName, const QString& file) {
        auto* picker = find<ModuleMusicPicker>(pickerName);
        ASSERT_TRUE(picker);
        // Choosing "add" makes the picker ask for a file through the fake dialogs; the request
        // then waits in dialogs.files until it is answered below. A failed ASSERT in this helper
        // ends only the helper, not the calling test.
        picker->choose(QStringLiteral("add"));
        ASSERT_FALSE(dialogs.files.empty());
        dialogs.choose(file);
        // The check runs GStreamer, whose first use in a process with no plugin registry
        // at hand scans every plugin: seconds on a busy machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->isImporting(); }, 120000))
            << "the import did not end within 120 s";
        // The alert's text is read only when the check fails, so back() is not called on an empty
        // list.
        ASSERT_TRUE(dialogs.alerts.empty()) << dialogs.alerts.back().alert.message.toStdString();
    }
    // Copies a sound from the source tree into the test's own folder under another name.
    // QFile::copy does not overwrite, so a second call in one test leaves an existing copy in
    // place and returns the same path.
    QString sampleSound() {
        const QString copy = folders.file(QStringLiteral("Rain.mp3"));
        QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/app/Resources/Sounds/bell.mp3"), copy);
        return copy;
    }
};

TEST_F(SettingsModulePagesTest, PlaySoundOnOnePageLeavesTheOtherModulesSoundAlone) {
    open(SettingsModule::pomodoro);
    // The Pomodoro sound starts off and the To-do sound starts on, so this first click switches on
    // and the To-do click further down switches off.
    QTest::mouseClick(find<SettingsSwitch>(QStringLiteral("pomodoro-play-sound")), Qt::LeftButton);
    EXPECT_EQ(preferencesJson()["playPomodoroSound"], true);
    EXPECT_EQ(preferencesJson()["todoSound"]["enabled"], true);
    EXPECT_TRUE(find<QComboBox>(QStringLiteral("pomodoro-ringing-mode"))->isEnabled());
    QTest::mouseClick(find<SettingsSwitch>(QStringLiteral("pomodoro-play-sound")), Qt::LeftButton);
    // The ringing mode has no effect without a sound, so its picker follows the switch in both
    // directions.
    EXPECT_FALSE(find<QComboBox>(QStringLiteral("pomodoro-ringing-mode"))->isEnabled());

    view->navigate(SettingsModule::todo);
    QTest::mouseClick(find<SettingsSwitch>(QStringLiteral("todo-play-sound")), Qt::LeftButton);
    EXPECT_EQ(preferencesJson()["todoSound"]["enabled"], false);
    EXPECT_EQ(preferencesJson()["playPomodoroSound"], false);
    // Three clicks on two pages, all recorded under the same event name.
    EXPECT_EQ(entries(QStringLiteral("updateSound(_:_:).saved")).size(), 3u);
}

TEST_F(SettingsModulePagesTest, TheRingingModeRowExplainsContinuousRinging) {
    open(SettingsModule::todo);
    QComboBox* mode = find<QComboBox>(QStringLiteral("todo-ringing-mode"));
    // The explanation belongs to the row around the picker, so the test goes from the picker to
    // its parent.
    auto* row = qobject_cast<SettingsRow*>(mode->parentWidget());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->detail(), std::nullopt);
    choose(mode, QStringLiteral("连续响铃"));
    EXPECT_EQ(preferencesJson()["todoSound"]["ringingMode"], "continuous");
    // The same row object gains the text, so the page updates the row in place after the choice.
    EXPECT_EQ(row->detail(), QStringLiteral("持续响铃，直到手动停止。"));
}

TEST_F(SettingsModulePagesTest, ImportedMusicLandsInEachModulesOwnFolder) {
    open(SettingsModule::todo);
    importMusic(QStringLiteral("todo-music-picker"), sampleSound());
    const QStringList todoFiles = QDir(dataFolder() + QStringLiteral("/TodoSounds")).entryList(QDir::Files);
    ASSERT_EQ(todoFiles.size(), 1);
    // The Pomodoro folder must not appear as a side effect of a To-do import.
    EXPECT_FALSE(QDir(dataFolder() + QStringLiteral("/Sounds")).exists());
    EXPECT_EQ(preferencesJson()["todoSound"]["localMusic"].size(), 1u);

    view->navigate(SettingsModule::pomodoro);
    settle();
    importMusic(QStringLiteral("pomodoro-music-picker"), sampleSound());
    EXPECT_EQ(QDir(dataFolder() + QStringLiteral("/Sounds")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(preferencesJson()["localMusic"].size(), 1u);
}

TEST_F(SettingsModulePagesTest, StopRingingShowsOnlyWhileThatModuleRings) {
    open(SettingsModule::pomodoro);
    auto* stop = find<QPushButton>(QStringLiteral("pomodoro-stop-ringing"));
    // The row around the button is what gets hidden, so the parent's visibility is checked.
    EXPECT_FALSE(stop->parentWidget()->isVisible());
    int stopped = 0;
    pomodoroSound->onAlertStopped = [&stopped] { ++stopped; };
    // A copy of the stored sound is switched on for this one call; the preference itself stays as
    // it was.
    SoundConfiguration sound = preferences->value().pomodoroSound();
    sound.enabled = true;
    // The alert starts outside the page, as it would when a timer ends, so the row can only appear
    // if the page follows the player.
    pomodoroSound->play(sound, SoundSource::alert(QStringLiteral("test")));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("pomodoro-stop-ringing")) == nullptr);
    settle();
    EXPECT_TRUE(stop->parentWidget()->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    settle();
    EXPECT_FALSE(pomodoroSound->isAlerting());
    EXPECT_FALSE(stop->parentWidget()->isVisible());
    // One click must stop the alert once; a second report would count the same stop twice.
    EXPECT_EQ(stopped, 1);
}

TEST_F(SettingsModulePagesTest, ThePermissionNoticeNeedsFullAuthorization) {
    open(SettingsModule::pomodoro);
    QWidget* notice = view->page()->findChild<QWidget*>(QStringLiteral("pomodoro-permission-notice"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());  // notifications on, permission never asked
    QTest::mouseClick(find<SettingsSwitch>(QStringLiteral("pomodoro-notify")), Qt::LeftButton);
    EXPECT_EQ(preferencesJson()["notifyPomodoro"], false);
    // With notifications switched off the missing permission no longer matters, and the notice
    // goes.
    EXPECT_FALSE(notice->isVisible());
    // Switched on again so that the notice, and the button in it, is back for the next step.
    QTest::mouseClick(find<SettingsSwitch>(QStringLiteral("pomodoro-notify")), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pomodoro-open-settings")), Qt::LeftButton);
    EXPECT_EQ(view->currentPage(), SettingsModule::general);
    // The jump from the notice is part of the page history, so going back leads to Pomodoro and
    // not to the page opened by default.
    view->goBack();
    EXPECT_EQ(view->currentPage(), SettingsModule::pomodoro);
}

TEST_F(SettingsModulePagesTest, AnIntervalOf20SecondsPutsTheNextRotationAWholeIntervalLater) {
    writeMottos(10);
    open(SettingsModule::motto);
    const std::optional<QUuid> first = mottos->currentID();
    ASSERT_TRUE(first);
    // At 8 s the old interval of 10 has 2 s left. The change to 20 then starts a whole new
    // interval, so the next rotation is due at 8 + 20 = 28 s.
    time.advance(8);
    choose(find<QComboBox>(QStringLiteral("motto-rotation-interval")), QStringLiteral("20 秒"));
    EXPECT_EQ(mottosJson()["state"]["interval"], 20);
    EXPECT_EQ(mottos->snapshot().interval, 20);
    // Now 27.5 s. Had the new interval been counted from the start, the rotation would have been
    // due at 20 s and this tick would already show the other motto.
    time.advance(19.5);
    // Moving the clock changes nothing by itself here; the store compares the time when it is
    // ticked.
    mottos->tick(time.now());
    EXPECT_EQ(mottos->currentID(), first);
    // This half second reaches 28 s exactly, so the rotation must come at the limit and not just
    // after it.
    time.advance(0.5);
    mottos->tick(time.now());
    EXPECT_NE(mottos->currentID(), first);

    choose(find<QComboBox>(QStringLiteral("motto-display-mode")), QStringLiteral("横向展示"));
    EXPECT_EQ(mottosJson()["state"]["mode"], "horizontal");
    // Side by side the mottos do not rotate, so the row with the interval is hidden.
    EXPECT_FALSE(find<QComboBox>(QStringLiteral("motto-rotation-interval"))->parentWidget()->isVisible());
    // The footer belongs to the section, which is three parents above the picker. Another layer in
    // the layout breaks this climb, and the ASSERT after it then stops the test.
    auto* section = qobject_cast<SettingsSection*>(
        find<QComboBox>(QStringLiteral("motto-display-mode"))->parentWidget()->parentWidget()->parentWidget());
    ASSERT_TRUE(section && section->footer());
    EXPECT_TRUE(section->footer()->text().startsWith(QStringLiteral("按顺序横向排列")));
    QTest::mouseClick(find<SettingsSwitch>(QStringLiteral("motto-new-default-display")), Qt::LeftButton);
    EXPECT_EQ(mottosJson()["state"]["showNewMottosInMenuBar"], false);
}

TEST_F(SettingsModulePagesTest, AMottoFileThatCannotBeReadIsLeftExactlyAsItWas) {
    // This is well-formed JSON, but with a version the store does not accept. It must be on disk
    // before open(), since the store decides then that it may not write.
    const QByteArray unreadable = "{\"version\": 99, \"state\": {}}";
    test::writeFile(mottosPath(), unreadable);
    open(SettingsModule::motto);
    ASSERT_FALSE(mottos->isWritable());
    // All three controls write to the motto file, so none of them may offer a change.
    EXPECT_FALSE(find<QComboBox>(QStringLiteral("motto-display-mode"))->isEnabled());
    EXPECT_FALSE(find<QComboBox>(QStringLiteral("motto-rotation-interval"))->isEnabled());
    EXPECT_FALSE(find<SettingsSwitch>(QStringLiteral("motto-new-default-display"))->isEnabled());
    ASSERT_TRUE(mottos->error());
    EXPECT_EQ(view->banner()->messageLabel()->text(), *mottos->error());
    // Even a direct request leaves the picker and the file alone.
    choose(find<QComboBox>(QStringLiteral("motto-rotation-interval")), QStringLiteral("30 秒"));
    // 15 seconds is what the picker shows with nothing loaded; the refused 30 must not stay
    // visible.
    EXPECT_EQ(find<QComboBox>(QStringLiteral("motto-rotation-interval"))->currentText(), QStringLiteral("15 秒"));
    // Compared byte for byte, so even rewriting the same content in another layout would fail.
    EXPECT_EQ(test::readFile(mottosPath()), unreadable);
}

TEST_F(SettingsModulePagesTest, QuickLaunchStyleAndBrowser) {
    DesktopApplication browser;
    browser.id = QStringLiteral("org.example.Browser.desktop");
    browser.name = QStringLiteral("Example Browser");
    browser.mimeTypes = {QStringLiteral("text/html")};
    browser.exec = QStringLiteral("example-browser %u");
    browser.path = folders.file(QStringLiteral("org.example.Browser.desktop"));
    // The entry is also written to disk, at the path the application names, with the same name and
    // command.
    test::writeFile(browser.path, "[Desktop Entry]\nType=Application\nName=Example Browser\nExec=example-browser %u\n");
    // Registered for both web schemes, which makes it a browser the picker can offer.
    workspace.install(browser, {QStringLiteral("http"), QStringLiteral("https")});
    makeStores();
    // Stores the id of a browser that is not installed, before the page opens. The save is logged
    // under "test" and so stays out of the page's own count below.
    ASSERT_TRUE(preferences->update([](Preferences& value) { value.quickLaunchBrowserID = QStringLiteral("gone.desktop"); },
                                    QStringLiteral("test")));
    open(SettingsModule::quickLaunch);
    QComboBox* browsers = find<QComboBox>(QStringLiteral("quick-launch-browser"));
    // A stored browser that cannot be found gets an entry of its own, so the picker does not
    // pretend that the system default was chosen.
    EXPECT_EQ(browsers->currentText(), QStringLiteral("所选浏览器不可用"));
    choose(browsers, QStringLiteral("Example Browser"));
    EXPECT_EQ(preferencesJson()["quickLaunchBrowserID"], "org.example.Browser.desktop");
    // That entry lasts only as long as the choice it stands for; after a valid choice it is gone
    // from the list.
    EXPECT_EQ(browsers->findText(QStringLiteral("所选浏览器不可用")), -1);
    choose(browsers, QStringLiteral("系统默认浏览器"));
    // The system default is stored as a missing key, not as an empty text or a special id.
    EXPECT_FALSE(preferencesJson().contains("quickLaunchBrowserID"));
    EXPECT_EQ(entries(QStringLiteral("quickLaunchPage.saved")).size(), 2u);

    QComboBox* style = find<QComboBox>(QStringLiteral("quick-launch-display-style"));
    // Title and detail come from the same functions as the page's texts, with false for Chinese,
    // so the test follows any change of wording.
    choose(style, title(QuickLaunchDisplayMode::cornerLabel, false));
    EXPECT_EQ(preferencesJson()["quickLaunchDisplay"], "cornerLabel");
    auto* row = qobject_cast<SettingsRow*>(style->parentWidget());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->detail(), detail(QuickLaunchDisplayMode::cornerLabel, false));
}

TEST_F(SettingsModulePagesTest, TheRefreshIntervalIsWrittenUnderItsOwnEvent) {
    open(SettingsModule::systemStatus);
    QComboBox* interval = find<QComboBox>(QStringLiteral("system-refresh-interval"));
    EXPECT_EQ(interval->count(), 3);
    // Setting the index does not send activated(), which Qt keeps for choices by the user, so the
    // test sends it itself.
    interval->setCurrentIndex(0);
    emit interval->activated(0);
    // The file holds the number of seconds and not the index: the first entry, index 0, is stored
    // as 1.
    EXPECT_EQ(preferencesJson()["systemRefreshInterval"], 1);
    EXPECT_EQ(entries(QStringLiteral("body.saved")).size(), 1u);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("system-help-cleanup")), Qt::LeftButton);
    settle();
    // The popover is a child of its help button, so it is looked for there and not on the page.
    QWidget* popover = find<QPushButton>(QStringLiteral("system-help-cleanup"))->findChild<QWidget*>(QStringLiteral("system-help-popover"));
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isVisible());
}

}  // namespace
}  // namespace quillon::testing
