/*
 * Runs PreferencesStore on real files and checks its value, error, signals, log and diagnostic
 * status together. Loading decides whether the store is writable: a missing file gives writable
 * defaults, an unreadable one gives a read-only store until a reload succeeds. A change is checked
 * and written before it becomes the store's value, so a refused or failed change leaves value and
 * file as they were. The log names the operation and ends in "saved", "failed" or "blocked".
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <sys/stat.h>

#include "preferences/PreferencesDiagnosticFields.h"
#include "preferences/PreferencesFile.h"
#include "preferences/PreferencesStore.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

// The text for settings that break a rule, whether they come from the file or from a change.
const QString kInvalidText = QStringLiteral("设置文件无效。请检查本地设置文件后重试。");

// Accepts upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12. The pattern is static, so
// it is built once and then reused.
bool isOperationId(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return shape.match(text).hasMatch();
}

class PreferencesStoreTest : public ::testing::Test {
protected:
    test::LogCapture capture;
    test::TempFolder temp;
    // Not constant, because the full-disk test points the folder and the path at another file
    // system before it makes its store.
    QString dataFolder = temp.file(QStringLiteral("QuillonTodo"));
    QString path = dataFolder + QStringLiteral("/preferences.json");
    QStringList languages{QStringLiteral("zh-Hans-CN")};

    std::unique_ptr<PreferencesStore> makeStore() {
        // The store is made on request, so a test can prepare the file first or start a second
        // store later. The languages are read through the fixture when asked for, so changing the
        // list affects a store that is already running.
        return std::make_unique<PreferencesStore>(path, capture.log, [this] { return languages; });
    }
    // A file of the current form with one change from the defaults.
    void writeValidFile(qint64 todoMinutes = 40) {
        Preferences preferences;
        preferences.todoMinutes = todoMinutes;
        QDir().mkpath(dataFolder);
        // Encoding does not check the rules, so this helper could also write a record that the
        // store refuses.
        test::writeFile(path, preferencesFile::encode(preferences));
    }
    // Sets the number without checking it, which lets the same helper serve valid and invalid
    // changes.
    static PreferencesStore::Mutation setTodoMinutes(qint64 minutes) {
        return [minutes](Preferences& p) { p.todoMinutes = minutes; };
    }
};

TEST_F(PreferencesStoreTest, FirstStartRunsOnDefaultsAndWritesNothingUntilTheFirstChange) {
    auto store = makeStore();
    EXPECT_EQ(store->value(), Preferences());
    EXPECT_FALSE(store->error());
    // A missing file counts as loaded and writable, with no load error.
    EXPECT_EQ(store->diagnosticStatus(), (LogFields{{"loaded", "true"},
                                                    {"writable", "true"},
                                                    {"load_error", "none"},
                                                    {"last_write_error", "none"},
                                                    {"schema", "1"}}));
    const LogEntry loaded = capture.last("preferences", "load.succeeded");
    EXPECT_EQ(loaded.level, "info");
    EXPECT_EQ(loaded.fields, DiagnosticFields::preferences(Preferences()));
    EXPECT_FALSE(QFileInfo::exists(dataFolder)) << "neither the file nor its folder exists before a change";

    // Reloading must not create the file either.
    store->reload();
    EXPECT_FALSE(QFileInfo::exists(path));

    // The second argument names the operation, and the event in the log is this name followed by
    // ".saved".
    ASSERT_TRUE(store->update(setTodoMinutes(45), QStringLiteral("binding(_:)")));
    EXPECT_EQ(store->value().todoMinutes, 45);
    EXPECT_EQ(preferencesFile::read(path), store->value());
    EXPECT_EQ(test::fileMode(path), 0600);

    const LogEntry saved = capture.last("preferences", "binding(_:).saved");
    EXPECT_EQ(saved.level, "info");
    EXPECT_EQ(saved.fields.at("todo_minutes"), "45");
    // A changed setting is logged twice, the new 45 under its own key and the old 25 with the
    // prefix "previous_".
    EXPECT_EQ(saved.fields.at("previous_todo_minutes"), "25");
    EXPECT_EQ(saved.fields.at("language"), "system");
    EXPECT_FALSE(saved.fields.count("previous_language")) << "unchanged settings appear once, unprefixed";
    EXPECT_TRUE(isOperationId(saved.fields.at("operation")));
}

TEST_F(PreferencesStoreTest, ExistingFileIsPublishedAtStart) {
    // The file must be there before the store is made, because the constructor does the loading.
    writeValidFile(40);
    auto store = makeStore();
    EXPECT_EQ(store->value().todoMinutes, 40);
    EXPECT_EQ(capture.last("preferences", "load.succeeded").fields.at("todo_minutes"), "40");
}

TEST_F(PreferencesStoreTest, InvalidChangesAreRefusedAndLeaveValueAndFileAsTheyWere) {
    auto store = makeStore();
    // Saves 30 first, which is not the default of 25, so a store that fell back to its defaults
    // after a refusal would be noticed.
    ASSERT_TRUE(store->update(setTodoMinutes(30), QStringLiteral("binding(_:)")));
    const QByteArray bytes = test::readFile(path);

    const LocalReminderMusic music{QString(64, QLatin1Char('a')), QStringLiteral("Song.mp3"), QStringLiteral("mp3")};
    // Each change breaks a single rule: number ranges, a complete module order without repeats or
    // settings pages, a complete list of metrics, a selection that exists, and unique imported
    // sounds.
    const std::vector<std::pair<const char*, PreferencesStore::Mutation>> refused{
        {"todo minutes 0", setTodoMinutes(0)},
        {"todo minutes 481", setTodoMinutes(481)},
        {"focus minutes 0", [](Preferences& p) { p.focusMinutes = 0; }},
        {"a module twice", [](Preferences& p) { p.moduleOrder[1] = SettingsModule::todo; }},
        {"a settings page in the order", [](Preferences& p) { p.moduleOrder[4] = SettingsModule::about; }},
        {"a settings page hidden", [](Preferences& p) { p.hiddenModules.insert(SettingsModule::general); }},
        {"a metric missing", [](Preferences& p) { p.systemMetrics.order.pop_back(); }},
        {"a selection not imported", [](Preferences& p) { p.todoSound.selectedLocalMusicID = QString(64, QLatin1Char('b')); }},
        {"an imported sound twice", [&music](Preferences& p) { p.localMusic = {music, music}; }},
    };
    for (const auto& [name, mutation] : refused) {
        SCOPED_TRACE(name);
        capture.outlastRepeatWindow();
        EXPECT_FALSE(store->update(mutation, QStringLiteral("binding(_:)")));
        EXPECT_EQ(store->value().todoMinutes, 30);
        // Decoding the earlier bytes compares the complete record, so a partly applied change is
        // caught even if the minutes are still right.
        EXPECT_EQ(store->value(), preferencesFile::decode(bytes));
        EXPECT_EQ(store->error(), kInvalidText);
        EXPECT_EQ(test::readFile(path), bytes);
        const LogEntry failed = capture.last("preferences", "binding(_:).failed");
        EXPECT_EQ(failed.level, "error");
        EXPECT_EQ(failed.fields.at("error"), "invalid_preferences_or_timer_state");
        EXPECT_TRUE(isOperationId(failed.fields.at("operation")));
    }
    EXPECT_EQ(store->diagnosticStatus().at("last_write_error"), "invalid_preferences_or_timer_state");
    EXPECT_EQ(store->diagnosticStatus().at("writable"), "true") << "a failed change does not make the store read-only";

    // 480 is accepted while 481 was refused above, so the upper limit itself is allowed. The
    // successful save also clears both the error text and the stored code.
    ASSERT_TRUE(store->update(setTodoMinutes(480), QStringLiteral("binding(_:)")));
    EXPECT_FALSE(store->error());
    EXPECT_EQ(store->diagnosticStatus().at("last_write_error"), "none");
}

TEST_F(PreferencesStoreTest, UnreadableFileMakesTheStoreReadOnlyUntilAReloadSucceeds) {
    // "language" is required.
    Json object = Preferences().toJson();
    object.erase("language");
    QDir().mkpath(dataFolder);
    // Kept so the test can show later that a read-only store does not write over a file it could
    // not read.
    const QByteArray broken = json::dump(object);
    test::writeFile(path, broken);

    auto store = makeStore();
    // The store still offers usable values, the defaults, although the file could not be decoded.
    EXPECT_EQ(store->value(), Preferences());
    ASSERT_TRUE(store->error());
    EXPECT_FALSE(store->error()->isEmpty());
    EXPECT_EQ(store->diagnosticStatus(), (LogFields{{"loaded", "false"},
                                                    {"writable", "false"},
                                                    {"load_error", "decode_failed"},
                                                    {"last_write_error", "none"},
                                                    {"schema", "1"}}));
    const LogEntry failed = capture.last("preferences", "load.failed");
    EXPECT_EQ(failed.level, "error");
    EXPECT_EQ(failed.fields, (LogFields{{"error", "decode_failed"}, {"read_only", "true"}}));
    const QString loadError = *store->error();

    // Every way of changing the settings is blocked, and the file keeps its bytes.
    EXPECT_FALSE(store->update(setTodoMinutes(30), QStringLiteral("binding(_:)")));
    capture.outlastRepeatWindow();
    EXPECT_FALSE(store->updateSound(SoundSettingsModule::todo, [](SoundConfiguration& c) { c.enabled = false; }));
    capture.outlastRepeatWindow();
    // The result is not looked at here; the blocked event below shows that the move was stopped.
    store->move(SettingsModule::motto, 1);
    EXPECT_EQ(test::readFile(path), broken);
    EXPECT_EQ(store->value(), Preferences());
    // A blocked change keeps the load error in place, so the user still sees why nothing can be
    // saved.
    EXPECT_EQ(store->error(), loadError);

    std::vector<std::string> blocked;
    QStringList operations;
    // Collects the blocked events in call order. They are warnings and not errors, because no
    // write was attempted.
    for (const LogEntry& e : capture.entries("preferences")) {
        if (!e.event.endsWith(".blocked")) continue;
        blocked.push_back(e.event.toStdString());
        EXPECT_EQ(e.level, "warning");
        EXPECT_EQ(e.fields.at("error"), "read_only");
        operations.append(e.fields.at("operation"));
    }
    EXPECT_EQ(blocked, (std::vector<std::string>{"binding(_:).blocked", "updateSound(_:_:).blocked", "move(_:by:).blocked"}));
    // removeDuplicates() returns how many entries it took out, so 0 means that all the identifiers
    // differ.
    EXPECT_EQ(operations.removeDuplicates(), 0) << "every call has its own operation identifier";

    // A reload that fails again changes nothing.
    store->reload();
    // The second failed load neither repairs the file nor makes the store writable.
    EXPECT_EQ(test::readFile(path), broken);
    EXPECT_EQ(store->diagnosticStatus().at("writable"), "false");

    // The user repairs the file; "Retry" reloads it.
    writeValidFile(50);
    store->reload();
    EXPECT_EQ(store->value().todoMinutes, 50);
    EXPECT_FALSE(store->error());
    EXPECT_EQ(store->diagnosticStatus().at("load_error"), "none");
    EXPECT_TRUE(store->update(setTodoMinutes(60), QStringLiteral("binding(_:)")));
    EXPECT_EQ(preferencesFile::read(path)->todoMinutes, 60);
}

TEST_F(PreferencesStoreTest, LoadFailuresGiveTheirOwnCodes) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString code;
        QString text;  // empty: any non-empty text
    };
    const std::vector<Case> cases{
        {"not JSON", [this] { test::writeFile(path, "{"); }, "decode_failed", {}},
        {"breaks a rule",
         [this] {
             Preferences p;
             // 0 minutes gets into the file because encode() does not check the rules; the check
             // happens when the store loads the record.
             p.todoMinutes = 0;
             test::writeFile(path, preferencesFile::encode(p));
         },
         "invalid_preferences_or_timer_state", kInvalidText},
        {"a folder at the file's place", [this] { QDir().mkpath(path); }, "POSIX:21", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a file or a folder at the path, so the data folder is
        // rebuilt before the next one.
        QDir(dataFolder).removeRecursively();
        QDir().mkpath(dataFolder);
        // Has to run before makeStore(), since the constructor reads the file.
        c.prepare();
        capture.outlastRepeatWindow();
        auto store = makeStore();
        EXPECT_EQ(store->diagnosticStatus().at("load_error"), c.code);
        ASSERT_TRUE(store->error());
        // The exact text is compared just for the broken rule. For the other cases the test asks
        // only for an error and its code.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(*store->error(), c.text);
        }
        EXPECT_EQ(capture.last("preferences", "load.failed").fields.at("error"), c.code);
    }
}

// A FIFO or a link to a device in the file's place: the start goes on at once,
// read-only on the defaults, and what is there stays as it was.
TEST_F(PreferencesStoreTest, AFifoOrADeviceInTheFilesPlaceIsAnUnreadableFile) {
    QDir().mkpath(dataFolder);
    for (const char* kind : {"fifo", "device"}) {
        SCOPED_TRACE(kind);
        // Takes away what the previous pass left at the path. For a link this removes the link and
        // not the device it points to.
        QFile::remove(path);
        capture.outlastRepeatWindow();
        // Holds a guard in the FIFO pass alone and keeps it until the end of that pass.
        std::optional<test::FifoGuard> fifo;
        if (kind == std::string("fifo")) {
            fifo.emplace(path);
            ASSERT_TRUE(fifo->made());
        } else {
            // Reading /dev/zero does not come to an end, so a store that read to the end of the
            // file would never finish starting.
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        }

        auto store = makeStore();
        if (fifo) {
            EXPECT_FALSE(fifo->finish()) << "the store waited on the FIFO";
        }
        EXPECT_EQ(store->value(), Preferences());
        ASSERT_TRUE(store->error());
        EXPECT_TRUE(store->error()->contains(path)) << store->error()->toStdString();
        // Both kinds give EINVAL, which is 22, and make the store read-only like any other
        // unreadable file.
        EXPECT_EQ(capture.last("preferences", "load.failed").fields,
                  (LogFields{{"error", "POSIX:22"}, {"read_only", "true"}}));
        EXPECT_FALSE(store->update(setTodoMinutes(41), QStringLiteral("todo")));

        struct stat left{};
        // lstat looks at the link itself. stat would follow it and report the device, so the check
        // for a link would fail.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &left), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(left.st_mode) : S_ISLNK(left.st_mode)) << "what was there is left in place";
    }
}

TEST_F(PreferencesStoreTest, AFailedWriteKeepsValueAndReportsThePlatformError) {
    auto store = makeStore();
    ASSERT_TRUE(store->update(setTodoMinutes(30), QStringLiteral("binding(_:)")));
    // The folder is put there after a good start, so the store is still writable and the failure
    // comes from the write and not from a load.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));  // the atomic replace cannot put a file over a folder

    EXPECT_FALSE(store->update(setTodoMinutes(35), QStringLiteral("binding(_:)")));
    EXPECT_EQ(store->value().todoMinutes, 30);
    ASSERT_TRUE(store->error());
    // A platform failure must not be presented as invalid settings, because the change itself was
    // fine.
    EXPECT_NE(*store->error(), kInvalidText);
    const QString code = capture.last("preferences", "binding(_:).failed").fields.at("error");
    // Just the domain is fixed here, not the number. The status below must carry the same code as
    // the log.
    EXPECT_TRUE(code.startsWith("POSIX:")) << code.toStdString();
    EXPECT_EQ(store->diagnosticStatus().at("last_write_error"), code);
}

// A full data file system: the change fails in sight, the file keeps the settings saved
// before, and the next start reads them back and can write again.
TEST_F(PreferencesStoreTest, OnAFullDiskAChangeFailsAndTheSavedSettingsSurviveARestart) {
    test::SmallFileSystem disk;
    SCOPED_TRACE(disk.kind());
    // The fixture's paths move to the small file system before the store is made, because the
    // store takes its path at construction.
    dataFolder = disk.path() + QStringLiteral("/QuillonTodo");
    path = dataFolder + QStringLiteral("/preferences.json");
    auto store = makeStore();
    ASSERT_TRUE(store->update(setTodoMinutes(30), QStringLiteral("binding(_:)")));
    const QByteArray file = test::readFile(path);
    // A full tmpfs answers with ENOSPC, while the file-size cap used in its place gives EFBIG.
    const int full = disk.isTmpfs() ? ENOSPC : EFBIG;

    // The size of the saved file is the measure for the fill. Going from 30 to 300 makes the JSON
    // one digit longer, so the new file needs a byte more than the old one.
    disk.fill(file.size(), 0);
    EXPECT_FALSE(store->update(setTodoMinutes(300), QStringLiteral("binding(_:)")));  // one byte longer
    EXPECT_EQ(store->value().todoMinutes, 30);
    EXPECT_EQ(store->error(), Error::posix(full).description);
    // Without a tmpfs the file-size cap stops the event log's own writes as well.
    if (disk.isTmpfs()) {
        EXPECT_EQ(capture.last("preferences", "binding(_:).failed").fields.at("error"), QStringLiteral("POSIX:%1").arg(full));
    }
    EXPECT_EQ(test::readFile(path), file);

    // Dropping the store and making a new one acts as a restart: the settings can come only from
    // the file.
    store.reset();
    disk.release();
    store = makeStore();
    EXPECT_FALSE(store->error());
    EXPECT_EQ(store->value().todoMinutes, 30);
    EXPECT_TRUE(store->update(setTodoMinutes(35), QStringLiteral("binding(_:)")));
}

TEST_F(PreferencesStoreTest, ARemovedDataFolderIsCreatedAgainByTheNextChange) {
    auto store = makeStore();
    ASSERT_TRUE(store->update(setTodoMinutes(30), QStringLiteral("binding(_:)")));
    // The folder disappears while the store is running, so the next save has to create it again
    // instead of counting on the start.
    ASSERT_TRUE(QDir(dataFolder).removeRecursively());
    ASSERT_TRUE(store->update(setTodoMinutes(31), QStringLiteral("binding(_:)")));
    EXPECT_EQ(preferencesFile::read(path)->todoMinutes, 31);
}

TEST_F(PreferencesStoreTest, AChangeThatChangesNothingIsStillSavedWithOnlyCurrentValues) {
    auto store = makeStore();
    // The store does not compare the new value with the old one, so even an empty change writes
    // the file.
    ASSERT_TRUE(store->update([](Preferences&) {}, QStringLiteral("binding(_:)")));
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_TRUE(store->update([](Preferences&) {}, QStringLiteral("binding(_:)")));

    const auto saved = capture.entries("preferences");
    // One entry for the load and two for the saves, so the saves are at index 1 and 2.
    ASSERT_EQ(saved.size(), 3u);
    LogFields expected = DiagnosticFields::preferences(Preferences());
    for (int i : {1, 2}) {
        LogFields fields = saved[i].fields;
        EXPECT_TRUE(isOperationId(fields.at("operation")));
        // The operation identifier differs from call to call and is removed before comparing. What
        // remains has no "previous_" field, since nothing changed.
        fields.erase("operation");
        EXPECT_EQ(fields, expected);
    }
    EXPECT_NE(saved[1].fields.at("operation"), saved[2].fields.at("operation"));
}

TEST_F(PreferencesStoreTest, SignalsFireAfterTheValueIsSetValueFirst) {
    auto store = makeStore();
    std::vector<std::string> seen;
    QObject::connect(store.get(), &PreferencesStore::valueChanged, [&] {
        // Reads the value from inside the handler, so "value 33" shows that the store had already
        // changed when the signal came.
        seen.push_back("value " + std::to_string(store->value().todoMinutes));
    });
    QObject::connect(store.get(), &PreferencesStore::errorChanged, [&] {
        seen.push_back(store->error() ? "error set" : "error cleared");
    });
    // The refused change gives an error signal and no value signal. The valid one after it
    // announces the value first and clears the error second.
    store->update(setTodoMinutes(0), QStringLiteral("binding(_:)"));
    store->update(setTodoMinutes(33), QStringLiteral("binding(_:)"));
    EXPECT_EQ(seen, (std::vector<std::string>{"error set", "value 33", "error cleared"}));
}

TEST_F(PreferencesStoreTest, MoveSwapsNeighboursAndIgnoresMovesPastTheEnds) {
    auto store = makeStore();
    // The to-do module is already first and the system status last, so both moves would leave the
    // list. None of these three calls may save or log anything.
    store->move(SettingsModule::todo, -1);
    store->move(SettingsModule::systemStatus, 1);
    store->move(SettingsModule::general, 1);  // not in the order
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(capture.events("preferences"), std::vector<std::string>{"load.succeeded"});

    // Motto goes from index 2 to 3 and quick launch takes its place at 2.
    store->move(SettingsModule::motto, 1);
    EXPECT_EQ(store->value().moduleOrder,
              (std::vector<SettingsModule>{SettingsModule::todo, SettingsModule::pomodoro, SettingsModule::quickLaunch,
                                           SettingsModule::motto, SettingsModule::systemStatus}));
    const LogEntry saved = capture.last("preferences", "move(_:by:).saved");
    EXPECT_EQ(saved.fields.at("module_order"), "todo,pomodoro,quickLaunch,motto,systemStatus");
    EXPECT_EQ(saved.fields.at("previous_module_order"), "todo,pomodoro,motto,quickLaunch,systemStatus");

    // A longer move swaps the two ends rather than shifting the rest: to-do goes from index 0 to 4
    // and system status goes to 0. With shifting, the Pomodoro module would now be first.
    store->move(SettingsModule::todo, 4);
    EXPECT_EQ(store->value().moduleOrder.front(), SettingsModule::systemStatus);
    EXPECT_EQ(store->value().moduleOrder.back(), SettingsModule::todo);
}

TEST_F(PreferencesStoreTest, InterfaceLanguageFollowsTheSettingThenTheFirstPreferredLanguage) {
    auto store = makeStore();
    // Pairs a list of system languages with whether the interface is English. Just the first entry
    // counts, so English in second place does not help, and neither German nor an empty list gives
    // English.
    const std::vector<std::pair<QStringList, bool>> system{
        {{"en-GB", "zh-Hans-CN"}, true},
        {{"en"}, true},
        {{"zh-Hans-CN", "en-US"}, false},
        {{"de-DE"}, false},
        {{}, false},
    };
    for (const auto& [list, english] : system) {
        // The list changes under the same store, which shows that the languages are asked for
        // again instead of being remembered from the start.
        languages = list;
        EXPECT_EQ(store->isEnglish(), english) << list.join(',').toStdString();
    }
    // The system list is set against the chosen language both times, so the answer can come only
    // from the setting.
    languages = {"en-US"};
    ASSERT_TRUE(store->update([](Preferences& p) { p.language = AppLanguage::chinese; }, "binding(_:)"));
    EXPECT_FALSE(store->isEnglish());
    languages = {"zh-Hans-CN"};
    ASSERT_TRUE(store->update([](Preferences& p) { p.language = AppLanguage::english; }, "binding(_:)"));
    EXPECT_TRUE(store->isEnglish());
}

TEST_F(PreferencesStoreTest, UpdateSoundChangesOnlyTheNamedModule) {
    auto store = makeStore();
    const LocalReminderMusic music{QString(64, QLatin1Char('c')), QStringLiteral("Rain.m4a"), QStringLiteral("m4a")};
    // For the Pomodoro module the configuration is mapped to the top-level fields: `enabled`
    // becomes `playPomodoroSound`, and the list, selection and ringing mode keep their names.
    ASSERT_TRUE(store->updateSound(SoundSettingsModule::pomodoro, [&](SoundConfiguration& c) {
        c.enabled = true;
        c.localMusic.push_back(music);
        c.selectedLocalMusicID = music.id;
        c.ringingMode = RingingMode::continuous;
    }));
    const Preferences& value = store->value();
    EXPECT_TRUE(value.playPomodoroSound);
    EXPECT_EQ(value.localMusic, std::vector<LocalReminderMusic>{music});
    EXPECT_EQ(value.selectedLocalMusicID, music.id);
    EXPECT_EQ(value.ringingMode, RingingMode::continuous);
    // The to-do sound must still equal a default configuration, so nothing was written to both
    // modules.
    EXPECT_EQ(value.todoSound, SoundConfiguration());
    const LogEntry saved = capture.last("preferences", "updateSound(_:_:).saved");
    EXPECT_EQ(saved.fields.at("music_source"), "local");
    EXPECT_EQ(saved.fields.at("previous_music_source"), "built_in");

    // The other direction: soft goes to the to-do sound and the top-level music stays at bell.
    ASSERT_TRUE(store->updateSound(SoundSettingsModule::todo, [](SoundConfiguration& c) { c.music = ReminderMusic::soft; }));
    EXPECT_EQ(store->value().todoSound.music, ReminderMusic::soft);
    EXPECT_EQ(store->value().music, ReminderMusic::bell);

    // A selection that names no imported sound is refused.
    EXPECT_FALSE(store->updateSound(SoundSettingsModule::todo,
                                    [](SoundConfiguration& c) { c.selectedLocalMusicID = QString(64, QLatin1Char('d')); }));
    EXPECT_FALSE(store->value().todoSound.selectedLocalMusicID);
    EXPECT_EQ(store->error(), kInvalidText);
}

}  // namespace
