// The real playback through the system's audio. Machines without an audio
// output (CI, containers) run only the refusal test; machines with one run
// only the playback test.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/audio/FileSound.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "tests/support/LogCapture.h"

using namespace quillon;

namespace {

// The shortest built-in sound (1.6 s).
const QString kSoft = QStringLiteral(QUILLON_SOURCE_DIR "/app/Resources/Sounds/soft.mp3");

// The capture comes first because the player's initialiser uses its folder and log, and members
// are built in declaration order. The last argument answers any built-in choice with the short
// file, which keeps the waits brief.
class FileSoundTest : public ::testing::Test {
protected:
    test::LogCapture capture;
    ModuleSoundPlayer player{capture.folder.path(), capture.log, &FileSound::open,
                             [](ReminderMusic) { return FileSound::open(kSoft); }};

    static SoundConfiguration configuration(RingingMode mode) {
        SoundConfiguration c;
        c.ringingMode = mode;
        return c;
    }
};

TEST_F(FileSoundTest, OnlyAReadableFileMakesASound) {
    EXPECT_EQ(FileSound::open(capture.folder.file("missing.mp3")), nullptr);
    // A folder exists and can be opened by path, yet it must give null just like a missing file.
    EXPECT_EQ(FileSound::open(capture.folder.path()), nullptr);
    EXPECT_NE(FileSound::open(kSoft), nullptr);
}

TEST_F(FileSoundTest, WithoutAnAudioOutputPlayingFailsAtOnce) {
    if (FileSound::audioOutputAvailable()) GTEST_SKIP() << "This machine has an audio output; the refusal needs one without.";
    player.play(configuration(RingingMode::once), SoundSource::alert(kTodoReminderOccasion));
    // Checked without running the event loop, so the failure has to be known by the time play()
    // returns.
    EXPECT_FALSE(player.source());
    EXPECT_EQ(player.error(), QStringLiteral("无法播放提示音乐，请检查声音输出后重试。"));
    EXPECT_EQ(capture.last("sound", "playback.failed").fields.at("error"), "audio_play_failed");
}

TEST_F(FileSoundTest, PlaysABuiltInSoundOnceAndInALoop) {
    if (!FileSound::audioOutputAvailable()) {
        GTEST_SKIP() << "No audio output device here (QMediaDevices::audioOutputs() is empty, e.g. no PulseAudio or "
                        "PipeWire server): real playback cannot be tested.";
    }
    player.play(configuration(RingingMode::once), SoundSource::preview());
    ASSERT_EQ(player.source(), SoundSource::preview()) << (player.error() ? player.error()->toStdString() : "");
    // The wait runs the event loop so playback can report its end. Ten seconds is only an upper
    // limit for a sound of 1.6 s.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !player.source(); }, 10000)) << "a single play ends by itself";
    // The text after << is evaluated only when the check fails, so an empty optional is not
    // dereferenced on success.
    EXPECT_FALSE(player.error()) << player.error()->toStdString();
    EXPECT_EQ(capture.events("sound"), (std::vector<std::string>{"playback.started", "playback.finished"}));

    // Longer than the sound: a loop keeps ringing until it is stopped.
    player.play(configuration(RingingMode::continuous), SoundSource::alert(kTodoReminderOccasion));
    // 2.5 s is past the 1.6 s length, so a sound that did not repeat would have ended by now.
    QTest::qWait(2500);
    EXPECT_TRUE(player.isAlerting());
    EXPECT_FALSE(player.error());
    player.stop();
    EXPECT_FALSE(player.source());
    // The capture still holds the first two events. The loop adds a start and a stop but no
    // "finished", so a repeat is not reported as an end.
    EXPECT_EQ(capture.events("sound"), (std::vector<std::string>{"playback.started", "playback.finished",
                                                                 "playback.started", "playback.stopped"}));
}

}  // namespace
