/*
 * Checks what removing an imported sound does to the settings, to the copied file and to the log,
 * using a real store in a temporary folder. A removal renames the copy to a staged name, saves the
 * settings without the sound, and hands the staged path to a deletion callback. The tests break
 * one of these stages at a time and expect settings and files to agree afterwards. Both modules
 * start out with sounds, so a removal that reaches into the wrong module shows up.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/errors/PlatformFailure.h"
#include "platform/foundation/Error.h"
#include "preferences/PreferencesFile.h"
#include "preferences/PreferencesStore.h"
#include "tests/support/LogCapture.h"

using namespace quillon;

namespace {

class LocalMusicRemovalTest : public ::testing::Test {
protected:
    test::LogCapture capture;
    test::TempFolder temp;
    // Members are initialised in the order they are declared: the path needs the temporary folder,
    // the store needs the path and the log, and the folder names below need the store. Reordering
    // them would use objects that do not exist yet.
    QString path = temp.file(QStringLiteral("QuillonTodo/preferences.json"));
    std::unique_ptr<PreferencesStore> store =
        std::make_unique<PreferencesStore>(path, capture.log, [] { return QStringList(); });
    const LocalReminderMusic song{QString(64, QLatin1Char('a')), QStringLiteral("Song.mp3"), QStringLiteral("mp3")};
    const LocalReminderMusic rain{QString(64, QLatin1Char('b')), QStringLiteral("Rain.wav"), QStringLiteral("wav")};
    QString todoFolder = store->soundDirectory(SoundSettingsModule::todo);
    QString pomodoroFolder = store->soundDirectory(SoundSettingsModule::pomodoro);
    std::vector<QString> deleted;

    // Both sounds imported for the to-do alert, `selected` chosen; the Pomodoro alert has `song` too.
    void SetUp() override {
        // Both files go into both folders, although the Pomodoro settings list only `song`. The
        // extra `rain` file there shows that a removal takes away just the named copy.
        for (const QString& folder : {todoFolder, pomodoroFolder}) {
            QDir().mkpath(folder);
            for (const LocalReminderMusic& music : {song, rain}) test::writeFile(copyPath(folder, music), music.filename.toUtf8());
        }
        // The list and the selection are set in one change because a selection that names no
        // imported sound is refused. These two saves also create the preferences file that later
        // checks read back.
        ASSERT_TRUE(store->updateSound(SoundSettingsModule::todo, [this](SoundConfiguration& c) {
            c.localMusic = {song, rain};
            c.selectedLocalMusicID = song.id;
        }));
        ASSERT_TRUE(store->updateSound(SoundSettingsModule::pomodoro, [this](SoundConfiguration& c) {
            c.localMusic = {song};
            c.selectedLocalMusicID = song.id;
        }));
    }

    // A copy is stored under its ID and extension, so `song` is 64 times "a" followed by ".mp3".
    // The user's file name plays no part in the path.
    static QString copyPath(const QString& folder, const LocalReminderMusic& music) {
        return folder + QLatin1Char('/') + music.id + QLatin1Char('.') + music.fileExtension;
    }
    static QStringList contents(const QString& folder) {
        // Hidden entries are listed because a staged file's name begins with a dot and would
        // otherwise be missed. Sorting by name lets two listings be compared directly.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Notes the path it is given and then really deletes the file, so a test can see both that
    // deletion was requested and what it left on disk.
    PreferencesStore::DeleteCopy recordingDelete() {
        return [this](const QString& staged) {
            deleted.push_back(staged);
            PreferencesStore::deleteStagedCopy(staged);
        };
    }
    void remove(const LocalReminderMusic& music, SoundSettingsModule module = SoundSettingsModule::todo) {
        store->removeLocalMusic(music.id, module, recordingDelete());
    }
};

TEST_F(LocalMusicRemovalTest, RemovingTheSelectedSoundDeletesItsCopyAndFallsBackToTheBuiltInSound) {
    remove(song);
    const SoundConfiguration todo = store->value().todoSound;
    EXPECT_EQ(todo.localMusic, std::vector<LocalReminderMusic>{rain});
    EXPECT_FALSE(todo.selectedLocalMusicID);
    EXPECT_EQ(todo.music, ReminderMusic::bell);
    // Reading the file back shows that the removal was saved and not just applied in memory.
    EXPECT_EQ(preferencesFile::read(path), store->value());

    ASSERT_EQ(deleted.size(), 1u);
    // The callback receives the staged name, not the name the copy had while it was in use.
    EXPECT_TRUE(QFileInfo(deleted[0]).fileName().startsWith(".removing-"));
    EXPECT_EQ(contents(todoFolder), QStringList{QFileInfo(copyPath(todoFolder, rain)).fileName()})
        << "neither the copy nor a staged file is left";

    // The other module keeps its settings and its own copy.
    EXPECT_EQ(store->value().localMusic, std::vector<LocalReminderMusic>{song});
    EXPECT_EQ(store->value().selectedLocalMusicID, song.id);
    EXPECT_EQ(contents(pomodoroFolder).size(), 2);

    const LogEntry succeeded = capture.last("music", "remove.succeeded");
    EXPECT_EQ(succeeded.fields.at("remaining_count"), "1");
    EXPECT_EQ(capture.events("preferences").back(), "updateSound(_:_:).saved");
}

TEST_F(LocalMusicRemovalTest, RemovingAnotherSoundKeepsTheSelection) {
    remove(rain, SoundSettingsModule::todo);
    EXPECT_EQ(store->value().todoSound.selectedLocalMusicID, song.id);
    EXPECT_EQ(store->value().todoSound.localMusic, std::vector<LocalReminderMusic>{song});

    // Both modules list the same ID here, so this removal must go by module as well: the to-do
    // entry and its copy stay.
    remove(song, SoundSettingsModule::pomodoro);
    EXPECT_TRUE(store->value().localMusic.empty());
    EXPECT_FALSE(store->value().selectedLocalMusicID);
    EXPECT_EQ(store->value().todoSound.localMusic, std::vector<LocalReminderMusic>{song});
    EXPECT_TRUE(QFile::exists(copyPath(todoFolder, song)));
    EXPECT_EQ(contents(pomodoroFolder), QStringList{QFileInfo(copyPath(pomodoroFolder, rain)).fileName()});
}

TEST_F(LocalMusicRemovalTest, AnUnknownSoundChangesNothingAndAMissingCopyIsNotDeleted) {
    const Preferences before = store->value();
    // An ID that is not in the list is not an error. The removal is logged as succeeded, with both
    // sounds still counted.
    store->removeLocalMusic(QString(64, QLatin1Char('f')), SoundSettingsModule::todo, recordingDelete());
    EXPECT_EQ(store->value(), before);
    EXPECT_EQ(capture.last("music", "remove.succeeded").fields.at("remaining_count"), "2");

    // With the copy already gone there is nothing to stage, so the callback is not called, yet the
    // entry still leaves the settings.
    ASSERT_TRUE(QFile::remove(copyPath(todoFolder, rain)));
    remove(rain);
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(store->value().todoSound.localMusic, std::vector<LocalReminderMusic>{song});
}

TEST_F(LocalMusicRemovalTest, WhenTheSettingsCannotBeSavedTheCopyIsPutBack) {
    struct Case {
        const char* name;
        // Stored as a function and run inside the loop, so that a case damages the store only when
        // its turn comes.
        std::function<void()> breakTheStore;
        const char* gateEvent;
    };
    const std::vector<Case> cases{
        // The file turns unreadable and a reload makes the store read-only (its value stays).
        {"read-only store",
         [this] {
             test::writeFile(path, "{");
             store->reload();
         },
         "updateSound(_:_:).blocked"},
        // The atomic replace cannot put the file over a folder.
        {"failed write",
         [this] {
             QFile::remove(path);
             QDir().mkpath(path);
         },
         "updateSound(_:_:).failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakTheStore();
        // Taken after the store is broken, so the comparison covers the removal alone.
        const Preferences before = store->value();
        const QStringList files = contents(todoFolder);
        capture.outlastRepeatWindow();

        // The removal has to throw. ADD_FAILURE records a normal return without throwing itself,
        // so the checks after the catch still run.
        try {
            remove(song);
            ADD_FAILURE() << "removed";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain, "Quillon.LocalMusic");
            EXPECT_EQ(error.code, 1);
            ASSERT_TRUE(store->error());
            // The thrown error carries the same text the store reports, so the caller can show the
            // reason the save did not happen.
            EXPECT_EQ(error.description, *store->error());
        }
        EXPECT_EQ(store->value(), before);
        EXPECT_EQ(contents(todoFolder), files) << "the copy is back under its name, nothing staged remains";
        EXPECT_TRUE(deleted.empty());
        EXPECT_EQ(capture.last("music", "remove.failed").fields.at("error"), "application:1");
        EXPECT_EQ(capture.events("preferences").back(), c.gateEvent);

        // The path is a file after the first case and a folder after the second, so both kinds of
        // removal are tried. Reloading with nothing there makes the store writable again, which
        // the second case needs to reach "failed" instead of "blocked".
        QDir(path).removeRecursively();
        QFile::remove(path);
        store->reload();
    }
}

TEST_F(LocalMusicRemovalTest, AFailedDeletionPutsTheCopyAndTheSettingsBack) {
    const Preferences before = store->value();
    const QStringList files = contents(todoFolder);
    try {
        // This callback throws before touching the staged file, so the file can still be moved
        // back to its old name.
        store->removeLocalMusic(song.id, SoundSettingsModule::todo, [](const QString&) {
            throw PlatformFailure(Error::posix(EBUSY));
        });
        ADD_FAILURE() << "removed";
    } catch (const PlatformFailure& failure) {
        EXPECT_EQ(failure.error().code, EBUSY) << "the deletion's own error";
    }
    EXPECT_EQ(store->value(), before);
    EXPECT_EQ(preferencesFile::read(path), before);
    EXPECT_EQ(contents(todoFolder), files);
    // Putting the settings back is a save of its own with its own operation name, so it is the
    // last preferences event rather than the one from updateSound.
    EXPECT_EQ(capture.events("preferences").back(), "removeManagedLocalMusic(id:module:deleteCopy:).saved");
    // EBUSY is 16 on Linux, and the log shows the error domain and the number.
    EXPECT_EQ(capture.last("music", "remove.failed").fields.at("error"), "POSIX:16");
}

TEST_F(LocalMusicRemovalTest, WhenTheCopyCannotBeMovedBackTheMovesErrorIsThrown) {
    // The deletion takes the staged file away and still fails: there is nothing to move back.
    try {
        store->removeLocalMusic(song.id, SoundSettingsModule::todo, [](const QString& staged) {
            QFile::remove(staged);
            throw PlatformFailure(Error::posix(EBUSY));
        });
        ADD_FAILURE() << "removed";
    } catch (const PlatformFailure& failure) {
        // Moving back a file that no longer exists gives ENOENT, and this error replaces the EBUSY
        // thrown by the callback.
        EXPECT_EQ(failure.error().code, ENOENT) << "the failed move's error";
    }
    // The copy is gone for good, so bringing the entry back would leave the settings naming a
    // sound without a file.
    EXPECT_EQ(store->value().todoSound.localMusic, std::vector<LocalReminderMusic>{rain}) << "the settings stay without it";
    EXPECT_EQ(capture.last("music", "remove.failed").fields.at("error"), "POSIX:2");
}

}  // namespace
