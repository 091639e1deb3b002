/*
 * Drives ModuleSoundPlayer with fake sounds, so no audio device or file is needed. The player gets
 * two factories, one for imported files and one for built-in music, which either build a FakeSound
 * or return null. The fakes are kept in `made`, where a test can inspect them and fire their
 * finish or failure reports by hand. The tests then compare the player's source, its error text
 * and the order of its logged events.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <set>

#include "platform/audio/FakeSound.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "tests/support/LogCapture.h"

using namespace quillon;

namespace {

const QString kFolder = QStringLiteral("/data/TodoSounds");
const QString kSongID = QString(64, QLatin1Char('a'));

class ModuleSoundPlayerTest : public ::testing::Test {
protected:
    test::LogCapture capture;
    // Shares ownership with the player, so a fake can still be inspected after the player has let
    // go of it.
    std::vector<std::shared_ptr<FakeSound>> made;
    // Stands in for the disk: the factory for imported sounds looks up the full path here and does
    // not touch the file system.
    std::set<QString> existingFiles{kFolder + "/" + kSongID + ".mp3"};
    bool builtInAvailable = true;
    bool startsPlaying = true;

    // Declared after the members its factories use, so those exist before the player is built and
    // outlive it when the fixture is destroyed.
    ModuleSoundPlayer player{
        kFolder, capture.log,
        [this](const QString& path) -> SoundPlaybackPointer {
            // Null tells the player that the sound cannot be made, which it reports as a load
            // failure.
            if (!existingFiles.count(path)) return nullptr;
            return make(path);
        },
        [this](ReminderMusic music) -> SoundPlaybackPointer {
            if (!builtInAvailable) return nullptr;
            return make(caseName(music));
        }};

    std::shared_ptr<FakeSound> make(const QString& name) {
        // `startsPlaying` is read when the fake is built, so a test must change it before calling
        // play().
        made.push_back(std::make_shared<FakeSound>(name, startsPlaying));
        return made.back();
    }

    static SoundConfiguration configuration(RingingMode mode = RingingMode::once, bool enabled = true) {
        SoundConfiguration c;
        c.enabled = enabled;
        // Differs from the default music, bell, so a player that ignored its configuration would
        // be noticed.
        c.music = ReminderMusic::clear;
        c.ringingMode = mode;
        return c;
    }
    // Passing nullopt gives a library with one imported sound that is not selected, so the
    // built-in music remains the one to play.
    static SoundConfiguration withSong(std::optional<QString> selected = kSongID) {
        SoundConfiguration c = configuration();
        c.localMusic = {{kSongID, QStringLiteral("Song.mp3"), QStringLiteral("mp3")}};
        c.selectedLocalMusicID = std::move(selected);
        return c;
    }
    std::vector<std::string> events() { return capture.events("sound"); }
};

TEST_F(ModuleSoundPlayerTest, PlaysOnceThenReportsTheFinish) {
    int sourceSignals = 0;
    QObject::connect(&player, &ModuleSoundPlayer::sourceChanged, [&] { ++sourceSignals; });
    player.play(configuration(), SoundSource::alert(kTodoReminderOccasion));

    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "clear");
    // A loop count of 0 plays the sound through once, and continuous ringing uses -1.
    EXPECT_EQ(made[0]->loopCount, 0);
    EXPECT_TRUE(made[0]->playing);
    EXPECT_EQ(player.source(), SoundSource::alert(kTodoReminderOccasion));
    EXPECT_TRUE(player.isAlerting());
    EXPECT_FALSE(player.error());

    const LogEntry started = capture.last("sound", "playback.started");
    EXPECT_EQ(started.level, "info");
    EXPECT_EQ(started.fields.at("source"), "todo_reminder");
    EXPECT_EQ(started.fields.at("music_source"), "built_in");
    EXPECT_EQ(started.fields.at("built_in_music"), "clear");
    EXPECT_EQ(started.fields.at("ringing_mode"), "once");
    // The fifth field is `playback`, an identifier that ties the later events of the same sound to
    // this one.
    EXPECT_EQ(started.fields.size(), 5u);

    made[0]->finish();
    // The fake runs the player's handler inside finish(), so the result is visible at once without
    // an event loop.
    EXPECT_FALSE(player.source());
    EXPECT_FALSE(player.isAlerting());
    // At least two signals are expected, one for the start and one for the end. The exact number
    // is left open.
    EXPECT_GT(sourceSignals, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"playback.started", "playback.finished"}));
    EXPECT_EQ(capture.last("sound", "playback.finished").fields, started.fields);
}

TEST_F(ModuleSoundPlayerTest, ALoopRingsUntilStoppedAndStoppingTriggersNoReport) {
    player.play(configuration(RingingMode::continuous), SoundSource::alert(QStringLiteral("focus")));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->loopCount, -1);
    const QString playback = capture.last("sound", "playback.started").fields.at("playback");
    // The occasion "focus" is logged as "completion", whereas the to-do reminder has a source name
    // of its own.
    EXPECT_EQ(capture.last("sound", "playback.started").fields.at("source"), "completion");

    player.stop();
    EXPECT_EQ(made[0]->stopCalls, 1);
    EXPECT_FALSE(made[0]->playing);
    EXPECT_FALSE(player.source());
    made[0]->finish();  // handlers were cleared before the sound was stopped
    made[0]->fail();
    player.stop();      // nothing plays: nothing more is recorded

    EXPECT_EQ(events(), (std::vector<std::string>{"playback.started", "playback.stopped"}));
    // A stop logs nothing but the identifier, so the details of the sound have to be looked up in
    // its start event.
    EXPECT_EQ(capture.last("sound", "playback.stopped").fields, (LogFields{{"playback", playback}}));
    EXPECT_FALSE(player.error());
}

TEST_F(ModuleSoundPlayerTest, ADisabledConfigurationStopsWhatPlaysAndSkips) {
    // The preview gives the disabled request something to stop. The stop is expected in the log
    // ahead of the skip.
    player.play(configuration(), SoundSource::preview());
    player.play(configuration(RingingMode::once, false), SoundSource::alert(kTodoReminderOccasion));

    EXPECT_EQ(made.size(), 1u) << "no sound is made for a disabled configuration";
    EXPECT_FALSE(made[0]->playing);
    EXPECT_FALSE(player.source());
    EXPECT_EQ(events(), (std::vector<std::string>{"playback.started", "playback.stopped", "playback.skipped"}));
    const LogEntry skipped = capture.last("sound", "playback.skipped");
    EXPECT_EQ(skipped.fields.at("reason"), "preference_disabled");
    EXPECT_EQ(skipped.fields.at("source"), "todo_reminder");
}

TEST_F(ModuleSoundPlayerTest, ASelectedImportedSoundPlaysFromTheModuleFolder) {
    player.play(withSong(), SoundSource::preview());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, kFolder + "/" + kSongID + ".mp3");
    const LogEntry started = capture.last("sound", "playback.started");
    EXPECT_EQ(started.fields.at("music_source"), "local");
    // The configured built-in music is logged even while an imported sound plays, so
    // `music_source` tells which of the two was used.
    EXPECT_EQ(started.fields.at("built_in_music"), "clear");
    EXPECT_EQ(started.fields.at("source"), "preview");
}

TEST_F(ModuleSoundPlayerTest, ASoundThatCannotBeMadeIsReportedWithoutFallingBack) {
    SoundConfiguration unknownSelection = withSong();
    unknownSelection.selectedLocalMusicID = QString(64, QLatin1Char('b'));
    // Selection and entry share the same ID, so looking it up succeeds and the record's own check
    // has to refuse it.
    SoundConfiguration badEntry = withSong(QStringLiteral("../../escape"));
    badEntry.localMusic.front().id = QStringLiteral("../../escape");
    // The text for an imported sound asks the user to add the file again or pick another, while
    // the built-in text just asks for another choice.
    const QString local = QStringLiteral("无法加载本地音乐，请重新添加该文件或选择其他提示音乐。");
    const QString builtIn = QStringLiteral("无法加载提示音乐，请选择其他音乐后重试。");

    struct Case {
        const char* name;
        SoundConfiguration configuration;
        bool builtInAvailable;
        QString text;
    };
    const std::vector<Case> cases{
        {"the imported file is missing", withSong(), true, local},
        {"the selection names no imported sound", unknownSelection, true, local},
        {"an entry that is not a valid record", badEntry, true, local},
        {"the built-in sound is missing", configuration(), false, builtIn},
    };
    existingFiles.clear();
    // This is the very path the bad ID would produce. If the player joined folder and ID without
    // checking, the factory would find the file and `made` would no longer be empty.
    existingFiles.insert(kFolder + "/../../escape.mp3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        builtInAvailable = c.builtInAvailable;
        capture.outlastRepeatWindow();
        player.play(c.configuration, SoundSource::alert(kTodoReminderOccasion));
        EXPECT_TRUE(made.empty()) << "nothing is played instead";
        EXPECT_FALSE(player.source());
        EXPECT_EQ(player.error(), c.text);
        const LogEntry failed = capture.last("sound", "load.failed");
        EXPECT_EQ(failed.level, "error");
        EXPECT_EQ(failed.fields.at("error"), "audio_load_failed");
        EXPECT_EQ(failed.fields.size(), 6u);
    }
    const auto recorded = events();
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "playback.started"), 0);

    // The next request clears the error.
    builtInAvailable = true;
    player.play(configuration(), SoundSource::preview());
    EXPECT_FALSE(player.error());
}

TEST_F(ModuleSoundPlayerTest, ASoundThatDoesNotStartLeavesThePlayerSilent) {
    // The sound is made but refuses to start, which is a different failure from a sound that
    // cannot be loaded.
    startsPlaying = false;
    player.play(configuration(), SoundSource::alert(kTodoReminderOccasion));
    EXPECT_FALSE(player.source());
    EXPECT_EQ(player.error(), QStringLiteral("无法播放提示音乐，请检查声音输出后重试。"));
    // There is no start event because nothing played. The sound is stopped before the failure is
    // reported, the reverse of the order after a decode failure.
    EXPECT_EQ(events(), (std::vector<std::string>{"playback.stopped", "playback.failed"}));
    EXPECT_EQ(capture.last("sound", "playback.failed").fields.at("error"), "audio_play_failed");
}

TEST_F(ModuleSoundPlayerTest, ADecodeFailureIsReportedThenStopped) {
    player.play(configuration(RingingMode::continuous), SoundSource::alert(kTodoReminderOccasion));
    made[0]->fail();
    EXPECT_FALSE(player.source());
    // The player itself stops a sound that fails while playing, and with it the endless loop.
    EXPECT_EQ(made[0]->stopCalls, 1);
    EXPECT_EQ(player.error(), QStringLiteral("无法播放提示音乐，请选择其他音乐后重试。"));
    EXPECT_EQ(events(), (std::vector<std::string>{"playback.started", "playback.failed", "playback.stopped"}));
    EXPECT_EQ(capture.last("sound", "playback.failed").fields.at("error"), "audio_decode_failed");
}

TEST_F(ModuleSoundPlayerTest, ReportsOfAReplacedSoundAreIgnored) {
    player.play(configuration(), SoundSource::alert(kTodoReminderOccasion));
    // These calls stand for reports already on their way when the sound is replaced. Clearing the
    // handlers cannot hold them back, so the player has to recognise that they belong to an old
    // sound.
    const auto staleFinish = made[0]->finishInFlight();
    const auto staleFailure = made[0]->failureInFlight();

    // A preview replaces the alert.
    player.play(configuration(), SoundSource::preview());
    EXPECT_FALSE(player.isAlerting());
    EXPECT_EQ(made[0]->stopCalls, 1);

    // If the old finish were accepted, it would clear the preview's source, and the old failure
    // would set an error.
    staleFinish();
    staleFailure();
    EXPECT_EQ(player.source(), SoundSource::preview());
    EXPECT_TRUE(made[1]->playing);
    EXPECT_FALSE(player.error());
    EXPECT_EQ(events(),
              (std::vector<std::string>{"playback.started", "playback.stopped", "playback.started"}));

    // And an alert replaces a preview.
    player.play(configuration(), SoundSource::alert(kTodoReminderOccasion));
    EXPECT_TRUE(player.isAlerting());
}

TEST_F(ModuleSoundPlayerTest, ConfigureStopsPreviewsOnASoundChangeAndEverythingWhenDisabled) {
    // The very first configuration stops nothing.
    player.play(configuration(), SoundSource::preview());
    // Its ringing mode differs from what is playing, yet the preview goes on, because there is no
    // earlier configuration to compare with.
    SoundConfiguration changed = configuration(RingingMode::continuous);
    player.configure(changed);
    EXPECT_EQ(player.source(), SoundSource::preview());

    // Now there is an earlier configuration, and going from continuous to once counts as a change
    // of the sound.
    changed.ringingMode = RingingMode::once;
    player.configure(changed);
    EXPECT_FALSE(player.source()) << "a preview of the old sound stops";

    player.play(configuration(), SoundSource::alert(kTodoReminderOccasion));
    changed.ringingMode = RingingMode::continuous;
    // Music and ringing mode both change here, and still the alert is not cut short.
    changed.music = ReminderMusic::soft;
    player.configure(changed);
    EXPECT_TRUE(player.isAlerting()) << "an alert keeps ringing";

    player.play(configuration(), SoundSource::preview());
    // Takes just the library from the helper and selects nothing, so the sound that would play
    // stays the same.
    changed.localMusic = withSong(std::nullopt).localMusic;
    player.configure(changed);
    EXPECT_EQ(player.source(), SoundSource::preview()) << "a new imported sound alone stops nothing";

    player.play(configuration(), SoundSource::alert(kTodoReminderOccasion));
    // Disabling is the one change in this test that also silences an alert.
    changed.enabled = false;
    player.configure(changed);
    EXPECT_FALSE(player.source());
    EXPECT_EQ(player.configuration(), changed);
}

}  // namespace
