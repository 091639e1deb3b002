/*
 * Imports picked audio files into a sounds folder and checks the stored copy, the returned
 * description, the log and what a refusal leaves behind. Most tests go through the fixture's
 * import(), which replaces the system's audio check with a prefix test, so they need no decoder;
 * two tests also use the real check. A stored file is named by the SHA-256 of its bytes plus the
 * lower-cased extension, which is why equal content shares one copy within a folder. Refusals
 * arrive as LocalMusicFailure, and file system errors as PlatformFailure.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include "core/errors/PlatformFailure.h"
#include "platform/audio/AudioProbe.h"
#include "preferences/sound/LocalMusicFailure.h"
#include "preferences/sound/LocalMusicImport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SmallFileSystem.h"

#include <unistd.h>

using namespace quillon;

namespace {

const QString kUnsupportedText = QStringLiteral("无法读取此音频，请选择可播放的 MP3、M4A、WAV 或 AIFF 文件。");
// Content has to begin with this to pass fakePlayable. Tests append different tails to get
// different digests.
const QByteArray kFakeAudio = "FAKEAUDIO";

// Plays the system's part in tests: only files that start with the fake marker "play".
bool fakePlayable(const QString& path) { return test::readFile(path).startsWith(kFakeAudio); }

class LocalMusicImportTest : public ::testing::Test {
protected:
    test::LogCapture capture;
    test::TempFolder temp;
    QString picked = temp.file(QStringLiteral("picked"));
    // Only the path is set here; SetUp creates just the picked folder. That lets tests tell
    // whether an import got far enough to create this one.
    QString sounds = temp.file(QStringLiteral("data/TodoSounds"));

    void SetUp() override { QDir().mkpath(picked); }

    QString pick(const QString& name, const QByteArray& bytes) {
        const QString path = picked + QLatin1Char('/') + name;
        test::writeFile(path, bytes);
        return path;
    }
    // Uses the fixture's sounds folder unless another one is given. Failures are thrown on to the
    // caller.
    LocalReminderMusic import(const QString& source, const QString& directory = {}) {
        return localMusicImport::importFile(source, directory.isEmpty() ? sounds : directory, capture.log, fakePlayable);
    }
    // Every entry of the folder, hidden ones included.
    static QStringList contents(const QString& folder) {
        // A folder that does not exist also gives an empty list, so tests that care about the
        // difference check for existence separately.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    static QString digest(const QByteArray& bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
};

TEST_F(LocalMusicImportTest, StoresAPrivateCopyNamedByTheDigestOfItsBytes) {
    // Larger than two hash chunks, with a tail, so chunk boundaries matter.
    QByteArray bytes = kFakeAudio;
    // Fills up to 2,101,473 bytes. The pattern repeats every 251 bytes, which does not divide
    // 1048576, so consecutive chunks differ and one hashed twice or out of order would change the
    // digest.
    for (int i = 0; bytes.size() < 2 * 1048576 + 4321; ++i) bytes.append(char(i * 31 % 251));
    const QString source = pick(QStringLiteral("Song.MP3"), bytes);

    const LocalReminderMusic music = import(source);
    EXPECT_EQ(music.id, digest(bytes));
    EXPECT_EQ(music.filename, "Song.MP3");
    EXPECT_EQ(music.fileExtension, "mp3");
    EXPECT_TRUE(music.isValid());

    const QString stored = sounds + QLatin1Char('/') + music.id + QStringLiteral(".mp3");
    EXPECT_EQ(contents(sounds), QStringList{QFileInfo(stored).fileName()}) << "no temporary copy is left";
    EXPECT_EQ(test::readFile(stored), bytes);
    EXPECT_EQ(test::fileMode(stored), 0600);
    // Guards against an import that moves or rewrites the picked file instead of copying it.
    EXPECT_EQ(test::readFile(source), bytes) << "the source is untouched";

    const auto records = capture.entries("music");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].event, "import.started");
    EXPECT_EQ(records[1].event, "import.succeeded");
    // Both entries carry the same operation value, which ties the outcome to its start. The format
    // is logged, but the file's name is not among the fields.
    EXPECT_EQ(records[1].fields, (LogFields{{"operation", records[0].fields.at("operation")}, {"format", "mp3"}}));
}

TEST_F(LocalMusicImportTest, TheExtensionIsLowerCasedOrAudioWhenMissing) {
    // Each row holds the name, the stored extension and the logged format. The dot that begins
    // ".hidden" does not start an extension, so it becomes "audio"; "caf" is kept on disk but
    // logged as "other".
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {"Alarm", "audio", "other"}, {"Ring.caf", "caf", "other"}, {"Take.AIF", "aif", "aif"}, {".hidden", "audio", "other"}};
    int n = 0;
    for (const auto& [name, extension, format] : cases) {
        SCOPED_TRACE(name.toStdString());
        // The running number makes each file's bytes unique, so every row gets its own digest and
        // its own stored file.
        const LocalReminderMusic music = import(pick(name, kFakeAudio + QByteArray::number(++n)));
        EXPECT_EQ(music.fileExtension, extension);
        EXPECT_EQ(music.filename, name);
        EXPECT_TRUE(QFile::exists(sounds + QLatin1Char('/') + music.id + QLatin1Char('.') + extension));
        EXPECT_EQ(capture.last("music", "import.succeeded").fields.at("format"), format);
    }
}

TEST_F(LocalMusicImportTest, RefusesWhatCannotBePlayedOrStoredAndLeavesNothingBehind) {
    // A folder with an audio extension, so the name alone cannot be what refuses it.
    QDir().mkpath(picked + QStringLiteral("/Album.mp3"));
    struct Case {
        const char* name;
        QString source;
        bool folderCreated;
    };
    // The folder is refused before the sounds folder is made, the other sources only afterwards,
    // hence the flag. The last two have acceptable content and fail on the extension alone: 13
    // letters in one, a hyphen in the other. All the files are written while this list is built,
    // before the first import.
    const std::vector<Case> cases{
        {"a folder", picked + QStringLiteral("/Album.mp3"), false},
        {"an empty file", pick(QStringLiteral("Empty.mp3"), {}), true},
        {"a file that is not audio", pick(QStringLiteral("Notes.mp3"), "just some text"), true},
        {"an extension of 13 characters", pick(QStringLiteral("Song.abcdefghijklm"), kFakeAudio), true},
        {"an extension with other characters", pick(QStringLiteral("Song.mp-3"), kFakeAudio), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case created, so the existence check below speaks for this
        // case only.
        QDir(sounds).removeRecursively();
        capture.outlastRepeatWindow();
        try {
            import(c.source);
            ADD_FAILURE() << "imported";
        } catch (const LocalMusicFailure& failure) {
            EXPECT_EQ(failure.description(), kUnsupportedText);
            // std::current_exception() gives the failure only inside the handler. Wrapping it the
            // way a background result carries it shows that both routes lead to the same text.
            const LocalMusicImportResult result{std::nullopt, std::current_exception()};
            EXPECT_EQ(result.errorText(), kUnsupportedText);
        }
        EXPECT_EQ(QFileInfo::exists(sounds), c.folderCreated);
        // The sounds folder itself may remain, but neither a stored file nor a hidden temporary
        // copy may.
        EXPECT_TRUE(contents(sounds).isEmpty()) << contents(sounds).join(' ').toStdString();
        EXPECT_EQ(capture.last("music", "import.failed").fields.at("error"), "application:0");
    }
}

TEST_F(LocalMusicImportTest, AMissingSourceIsTheFileSystemsError) {
    // The inner handler checks the error code and throws again, so the outer macro still sees the
    // type. If nothing were thrown, the macro would report it.
    EXPECT_THROW(
        {
            try {
                import(picked + QStringLiteral("/Gone.mp3"));
            } catch (const PlatformFailure& failure) {
                EXPECT_EQ(failure.error().code, ENOENT);
                throw;
            }
        },
        PlatformFailure);
    EXPECT_FALSE(QFileInfo::exists(sounds));
    // ENOENT is 2, so the log keeps the system's code instead of the general one used for
    // unsupported audio.
    EXPECT_EQ(capture.last("music", "import.failed").fields.at("error"), "POSIX:2");
}

TEST_F(LocalMusicImportTest, TheSameBytesAreStoredOncePerFolder) {
    const QByteArray bytes = kFakeAudio + "bell";
    const LocalReminderMusic first = import(pick(QStringLiteral("Bell.mp3"), bytes));
    const QString stored = sounds + QLatin1Char('/') + first.id + QStringLiteral(".mp3");
    // Mode 0400 serves as a marker: a replaced copy would come back with the 0600 that a new
    // import gets.
    QFile::setPermissions(stored, QFile::ReadOwner);  // the second import must leave it as it is

    const LocalReminderMusic again = import(pick(QStringLiteral("Copy of Bell.mp3"), bytes));
    EXPECT_EQ(again.id, first.id);
    // The display name belongs to each import, although both results point to the same stored
    // file.
    EXPECT_EQ(again.filename, "Copy of Bell.mp3");
    EXPECT_EQ(contents(sounds), QStringList{QFileInfo(stored).fileName()});
    EXPECT_EQ(test::fileMode(stored), 0400);

    // The search for an existing copy is limited to the target folder, so the same bytes are
    // stored again here under the same name.
    const QString pomodoroSounds = temp.file(QStringLiteral("data/Sounds"));
    const LocalReminderMusic other = import(pick(QStringLiteral("Bell.mp3"), bytes), pomodoroSounds);
    EXPECT_EQ(other.id, first.id);
    EXPECT_EQ(contents(pomodoroSounds), QStringList{QFileInfo(stored).fileName()});
}

TEST_F(LocalMusicImportTest, TheSystemCheckAcceptsRealAudioAndRefusesTheRest) {
    const QString bell = QStringLiteral(QUILLON_SOURCE_DIR "/app/Resources/Sounds/bell.mp3");
    const QByteArray bytes = test::readFile(bell);
    ASSERT_FALSE(bytes.isEmpty());
    // Without an extension, as the temporary copy is named.
    const QString bare = pick(QStringLiteral("bare"), bytes);
    EXPECT_TRUE(isPlayableAudioFile(bare)) << "GStreamer cannot decode MP3 here: is gstreamer1.0-plugins-good installed?";
    EXPECT_FALSE(isPlayableAudioFile(pick(QStringLiteral("Notes.mp3"), "just some text")));
    EXPECT_FALSE(isPlayableAudioFile(pick(QStringLiteral("Empty.mp3"), {})));

    // Leaves out the check argument, so the real system check decides. The stored extension comes
    // from the source's name.
    const LocalReminderMusic music = localMusicImport::importFile(bell, sounds, capture.log);
    EXPECT_EQ(music.id, digest(bytes));
    EXPECT_EQ(contents(sounds), QStringList{music.id + QStringLiteral(".mp3")});
}

TEST_F(LocalMusicImportTest, ABackgroundImportHandsItsOutcomeBackOnTheMainThread) {
    QObject context;
    std::vector<LocalMusicImportResult> results;
    std::vector<bool> onMainThread;
    // The vectors have no lock. This works only because results are delivered on the thread that
    // owns context, which the recorded flags confirm.
    auto collect = [&](const LocalMusicImportResult& result) {
        results.push_back(result);
        onMainThread.push_back(QThread::currentThread() == context.thread());
    };
    localMusicImport::importFileInBackground(pick(QStringLiteral("Song.mp3"), kFakeAudio + "song"), sounds, capture.log,
                                             &context, collect, fakePlayable);
    localMusicImport::importFileInBackground(pick(QStringLiteral("Notes.txt"), "text"), sounds, capture.log, &context,
                                             collect, fakePlayable);
    // qWaitFor runs the event loop while it waits. A plain sleep would block the thread on which
    // the results have to arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 2; }, 10000));
    EXPECT_EQ(onMainThread, (std::vector<bool>{true, true}));

    // The two imports may finish in either order, so each result is found by its content and not
    // by its position.
    const auto succeeded = std::find_if(results.begin(), results.end(), [](const auto& r) { return r.music.has_value(); });
    ASSERT_NE(succeeded, results.end());
    EXPECT_EQ(succeeded->music->id, digest(kFakeAudio + "song"));
    EXPECT_TRUE(succeeded->errorText().isEmpty());
    const auto failed = std::find_if(results.begin(), results.end(), [](const auto& r) { return !r.music; });
    ASSERT_NE(failed, results.end());
    EXPECT_EQ(failed->errorText(), kUnsupportedText);

    // The real check works on a worker thread too.
    results.clear();
    localMusicImport::importFileInBackground(QStringLiteral(QUILLON_SOURCE_DIR "/app/Resources/Sounds/soft.mp3"), sounds, capture.log, &context,
                                             collect);
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 1; }, 15000));
    EXPECT_TRUE(results[0].music.has_value()) << results[0].errorText().toStdString();
}

// A huge file named like audio is refused before anything is copied: no folder, no
// temporary copy, the unsupported text, and the source untouched.
TEST_F(LocalMusicImportTest, AFileLargerThanAnyAlertSoundIsRefusedBeforeItIsCopied) {
    const QString source = pick(QStringLiteral("Movie.mp3"), kFakeAudio);
    // Extends the file to one byte over the limit without writing the data. It still begins with
    // the accepted marker, so fakePlayable would pass it and only the size can be the reason for
    // the refusal.
    ASSERT_EQ(::truncate(QFile::encodeName(source).constData(), localMusicImport::kLargestImport + 1), 0);  // sparse
    try {
        import(source);
        ADD_FAILURE() << "imported";
    } catch (const LocalMusicFailure& failure) {
        EXPECT_EQ(failure.description(), kUnsupportedText);
    }
    EXPECT_FALSE(QFileInfo::exists(sounds));
    EXPECT_EQ(QFileInfo(source).size(), localMusicImport::kLargestImport + 1);
    EXPECT_EQ(capture.last("music", "import.failed").fields.at("error"), "application:0");
}

// The copy must leave the data folder's file system its reserve; otherwise the
// import fails with "no space" before copying and the disk stays as it was.
TEST_F(LocalMusicImportTest, AnImportThatWouldFillTheDataFolderIsRefusedBeforeCopying) {
    constexpr qint64 kMiB = 1024 * 1024;
    // Leaves at most 8 MiB above the reserve. A 10 MiB copy would cut 2 MiB into the reserve
    // although it would fit on the disk, while a 4 MiB copy stays clear of it.
    test::SmallFileSystem disk(localMusicImport::kFreeSpaceReserve + 8 * kMiB);
    if (!disk.isTmpfs()) GTEST_SKIP() << "needs a small file system of its own (here neither root nor a user namespace may mount one)";
    const QString folder = disk.path() + QStringLiteral("/TodoSounds");
    // Pads the marker with letters to exactly the given size, which must not be smaller than the
    // marker. The source is written to the ordinary temporary folder, so it takes no space on the
    // small disk.
    auto sized = [this](const QString& name, qint64 size) {
        QByteArray bytes = kFakeAudio;
        bytes.append(QByteArray(size - bytes.size(), 'a'));
        return pick(name, bytes);
    };

    const QString tooLarge = sized(QStringLiteral("Long.wav"), 10 * kMiB);
    try {
        import(tooLarge, folder);
        ADD_FAILURE() << "imported";
    } catch (const PlatformFailure& failure) {
        EXPECT_EQ(failure.error().domain, kPosixDomain);
        EXPECT_EQ(failure.error().code, ENOSPC);
    }
    EXPECT_TRUE(contents(folder).isEmpty()) << contents(folder).join(' ').toStdString();
    // The log shows the system's own number for a full disk, so it can be told apart from audio
    // that is not supported.
    EXPECT_EQ(capture.last("music", "import.failed").fields.at("error"), QStringLiteral("POSIX:%1").arg(ENOSPC));

    // The same disk accepts a smaller file afterwards, so the refusal above came from the size and
    // left no lasting effect.
    const LocalReminderMusic fits = import(sized(QStringLiteral("Short.wav"), 4 * kMiB), folder);
    EXPECT_EQ(contents(folder), QStringList{fits.id + QStringLiteral(".wav")});
}

}  // namespace
