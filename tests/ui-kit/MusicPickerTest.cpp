/*
 * Tests the picker widget against a context made of lambdas, with settings, imports and removals
 * all held by the test. A menu choice goes through the update function into `settings`, and the
 * picker then shows what those settings contain. Dialogs and imports stay open until the test
 * answers them, so the states in between can be examined. The player is real but makes fake
 * sounds, which record whether they are playing. Code that edits `settings` directly has to call
 * refresh() before looking at the picker.
 */
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/log/DiagnosticLog.h"
#include "platform/audio/FakeSound.h"
#include "platform/foundation/Error.h"
#include "preferences/sound/LocalMusicFailure.h"
#include "tests/support/TempFolders.h"
#include "tests/ui-kit/MusicPickerFakeDialogs.h"
#include "ui-kit/music/ModuleMusicPicker.h"
#include "ui-kit/music/MusicPreviewButton.h"

using namespace quillon;

namespace {

// Serves as the entry's id, as part of its menu tag and as the base name of the stored copy.
const QString kRain = QString(64, QLatin1Char('a'));
const LocalReminderMusic kRainMusic{kRain, QStringLiteral("Rain.mp3"), QStringLiteral("mp3")};

// The picker over settings held by the test: every change is applied to `settings`
// unless the test makes the store refuse it.
class MusicPickerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the picker, declared last, goes before the
    // player, dialogs and settings that its context points to.
    test::TempFolder folder;
    QString sounds = folder.file(QStringLiteral("TodoSounds"));
    DiagnosticLog log{std::nullopt};
    // Every sound the player has made, the latest at the back. It is declared before the player,
    // whose factories add to it.
    std::vector<std::shared_ptr<FakeSound>> played;
    // The first factory makes sounds from file paths, the second from built-in choices; either way
    // the sound is recorded through remember().
    ModuleSoundPlayer player{sounds, log,
                             [this](const QString& path) { return remember(std::make_shared<FakeSound>(path)); },
                             [this](ReminderMusic music) { return remember(std::make_shared<FakeSound>(caseName(music))); }};
    test::MusicPickerFakeDialogs dialogs;
    SoundConfiguration settings;
    bool refuseChanges = false;
    bool english = false;
    // Counts attempts to change the settings, refused ones included.
    int updates = 0;
    std::vector<QString> removed;
    // Null means that removal succeeds; otherwise this is thrown in its place.
    std::exception_ptr removalFailure;
    // An import that has been requested but not finished. Its callback is kept until
    // finishImport() or failImport() calls it.
    struct PendingImport {
        QString source;
        QString directory;
        std::function<void(const LocalMusicImportResult&)> done;
    };
    std::vector<PendingImport> imports;
    std::unique_ptr<ModuleMusicPicker> picker;

    void SetUp() override {
        QDir().mkpath(sounds);
        ModuleMusicPickerContext context;
        context.sound = &player;
        // Read again at each call, so the picker gets the settings as they are at that moment.
        context.configuration = [this] { return settings; };
        // A refusal returns false before the change is applied, which leaves the settings
        // untouched.
        context.update = [this](const SoundChange& change) {
            ++updates;
            if (refuseChanges) return false;
            change(settings);
            return true;
        };
        context.soundDirectory = sounds;
        context.productName = ModuleMusicPickerContext::appDisplayName();
        // The flag is looked up at each call, so a test can switch the language halfway through.
        context.translate = [this](const QString& zh, const QString& en) { return english ? en : zh; };
        // A failure is thrown before anything is altered. On success the entry goes, and so does
        // the selection if it named that entry, so no selection is left pointing at a missing
        // sound.
        context.removeLocalMusic = [this](const QString& id) {
            if (removalFailure) std::rethrow_exception(removalFailure);
            removed.push_back(id);
            std::erase_if(settings.localMusic, [&](const LocalReminderMusic& m) { return m.id == id; });
            if (settings.selectedLocalMusicID == id) settings.selectedLocalMusicID.reset();
        };
        // Stores the request and returns without calling back, which keeps the picker in its
        // importing state for as long as the test needs.
        context.importMusic = [this](const QString& source, const QString& directory, QObject*,
                                     std::function<void(const LocalMusicImportResult&)> done) {
            imports.push_back({source, directory, std::move(done)});
        };
        context.dialogs = &dialogs;
        picker = std::make_unique<ModuleMusicPicker>(context);
    }

    // Keeps one reference and hands the other to the player, so the test can look at the same
    // sound or end it.
    SoundPlaybackPointer remember(std::shared_ptr<FakeSound> sound) {
        played.push_back(sound);
        return sound;
    }
    // The tag of the entry the menu is showing, which is not necessarily the one picked last.
    QString shown() const { return picker->menu()->currentData().toString(); }
    // The user picks the entry tagged `tag` from the menu.
    void pick(const QString& tag) {
        // The signal is emitted by hand because QComboBox sends it for a user's choice and not for
        // an index set in code.
        const int index = picker->menu()->findData(tag);
        ASSERT_GE(index, 0) << tag.toStdString();
        emit picker->menu()->activated(index);
    }
    bool rowEnabled() const { return picker->menu()->isEnabled() && picker->previewButton()->isEnabled(); }
    QString storedPath(const LocalReminderMusic& music) const {
        return sounds + QLatin1Char('/') + music.id + QLatin1Char('.') + music.fileExtension;
    }
    // The import stores its copy (unless one is there) and reports `music`.
    void finishImport(const LocalReminderMusic& music) {
        // Writing only when the file is absent leaves a copy that was there before with its old
        // content, which the test of refused imports relies on.
        if (!QFileInfo::exists(storedPath(music))) test::writeFile(storedPath(music), "audio");
        LocalMusicImportResult result;
        result.music = music;
        // Calls straight into the picker, so its reaction is complete when this returns.
        imports.back().done(result);
    }
    void failImport(std::exception_ptr failure) {
        LocalMusicImportResult result;
        result.failure = std::move(failure);
        imports.back().done(result);
    }
};

TEST_F(MusicPickerTest, ChoosingAnEntryChangesTheSettingsAndARefusalKeepsTheSavedChoice) {
    EXPECT_EQ(shown(), "builtin:bell");
    pick("builtin:soft");
    EXPECT_EQ(settings.music, ReminderMusic::soft);
    EXPECT_EQ(shown(), "builtin:soft");

    refuseChanges = true;
    pick("builtin:clear");
    // Two attempts, one accepted and one refused. The refused one must not leave the menu on the
    // entry that was clicked.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(shown(), "builtin:soft") << "the menu shows what the settings hold";
}

TEST_F(MusicPickerTest, PreviewPlaysTheCurrentChoiceAndTheButtonFollowsThePlayer) {
    // The settings are changed behind the picker's back, hence the refresh.
    settings.music = ReminderMusic::clear;
    picker->refresh();
    EXPECT_EQ(picker->previewButton()->symbolName(), "play.circle");
    EXPECT_EQ(picker->previewButton()->toolTip(), "试听");

    picker->previewButton()->click();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]->name, "clear");
    EXPECT_TRUE(played[0]->playing);
    EXPECT_EQ(picker->previewButton()->symbolName(), "stop.circle");
    EXPECT_EQ(picker->previewButton()->accessibleName(), "停止试听");

    // Nobody clicks here: the button has to learn from the player that the sound has ended.
    played[0]->finish();  // the sound ran to its end
    EXPECT_EQ(picker->previewButton()->symbolName(), "play.circle");

    // The first click starts the preview again and the second one stops it.
    picker->previewButton()->click();
    picker->previewButton()->click();
    EXPECT_FALSE(played.back()->playing) << "a second click stops the preview";
}

TEST_F(MusicPickerTest, AddStopsAPreviewOpensTheChooserAndCancellingChangesNothing) {
    // A preview has to be running for its stop to be visible when "add" is picked.
    picker->togglePreview();
    ASSERT_TRUE(played.back()->playing);
    pick("add");
    EXPECT_FALSE(played.back()->playing);
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_TRUE(dialogs.files[0].request.namePatterns.contains("*.mp3"));
    EXPECT_TRUE(picker->isShowingImporter());
    EXPECT_EQ(shown(), "builtin:bell") << "the command does not stay selected";

    // An empty answer is a cancel. No import starts, no alert appears, and the count of 0 shows
    // that the settings were not even asked to change.
    dialogs.choose(std::nullopt);
    EXPECT_FALSE(picker->isShowingImporter());
    EXPECT_TRUE(imports.empty());
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_EQ(updates, 0);
}

TEST_F(MusicPickerTest, TheRowIsDisabledWhileSoundIsOffDuringAnImportAndWhileARemovalWaits) {
    EXPECT_TRUE(rowEnabled());
    // First reason for a disabled row: sound is switched off in the settings.
    settings.enabled = false;
    picker->refresh();
    EXPECT_FALSE(rowEnabled());
    settings.enabled = true;
    picker->refresh();

    pick("add");
    // Second reason: between the chosen file and the end of its import both controls are disabled.
    // The path need not exist, because the fake import just records it.
    dialogs.choose(QStringLiteral("/music/Rain.mp3"));
    EXPECT_TRUE(picker->isImporting());
    EXPECT_FALSE(rowEnabled());
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].source, "/music/Rain.mp3");
    EXPECT_EQ(imports[0].directory, sounds);
    finishImport(kRainMusic);
    EXPECT_TRUE(rowEnabled());

    // Third reason: a pending removal. The entry is offered because the import above has left its
    // sound selected.
    pick("remove");
    EXPECT_TRUE(picker->isConfirmingRemoval());
    EXPECT_FALSE(rowEnabled());
    EXPECT_TRUE(dialogs.confirmations.empty()) << "asked on the next turn, once the menu has closed";
    // Runs the queued request, after which the confirmation is recorded and can be answered.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.confirmations.size(), 1u);
    dialogs.answer(false);
    EXPECT_FALSE(picker->isConfirmingRemoval());
    EXPECT_TRUE(rowEnabled());
    EXPECT_TRUE(removed.empty());
}

TEST_F(MusicPickerTest, AnImportedFileIsAppendedAndSelectedOrTheKnownEntrySelected) {
    pick("add");
    dialogs.choose(QStringLiteral("/music/Rain.mp3"));
    finishImport(kRainMusic);
    ASSERT_EQ(settings.localMusic.size(), 1u);
    EXPECT_EQ(shown(), "local:" + kRain);
    EXPECT_EQ(picker->menu()->toolTip(), "Rain.mp3");
    EXPECT_TRUE(picker->menuTags().contains("remove"));

    // Switching to a built-in sound first means that the second import has to select the known
    // entry itself.
    pick("builtin:bell");
    pick("add");
    dialogs.choose(QStringLiteral("/elsewhere/Copy of Rain.mp3"));
    // The id is the same and only the file name differs, so no second entry may appear and the
    // stored copy must remain.
    finishImport({kRain, QStringLiteral("Copy of Rain.mp3"), QStringLiteral("mp3")});
    ASSERT_EQ(settings.localMusic.size(), 1u);
    EXPECT_EQ(picker->menu()->currentText(), "Rain.mp3") << "the known entry keeps its earlier name";
    EXPECT_TRUE(QFileInfo::exists(storedPath(kRainMusic)));
}

TEST_F(MusicPickerTest, ARefusedImportDeletesOnlyTheCopyThatThisImportCreated) {
    // The import itself succeeds, but the settings refuse to list the new sound.
    refuseChanges = true;
    pick("add");
    dialogs.choose(QStringLiteral("/music/Rain.mp3"));
    finishImport(kRainMusic);
    EXPECT_FALSE(QFileInfo::exists(storedPath(kRainMusic))) << "a new copy nobody lists goes again";
    EXPECT_TRUE(dialogs.alerts.empty()) << "the store shows its own error";
    EXPECT_FALSE(picker->isImporting());

    // The copy was already there (an unreadable preferences file may still name it):
    // the refused import must leave it alone.
    test::writeFile(storedPath(kRainMusic), "stored before");
    pick("add");
    dialogs.choose(QStringLiteral("/music/Rain.mp3"));
    // The content differs from the "audio" that finishImport() would write, so finding it
    // unchanged shows that the copy was neither deleted nor replaced.
    finishImport(kRainMusic);
    EXPECT_EQ(test::readFile(storedPath(kRainMusic)), "stored before");
}

TEST_F(MusicPickerTest, AFailedImportShowsTheFailureInChineseOrTheFixedEnglishSentence) {
    pick("add");
    dialogs.choose(QStringLiteral("/music/notes.txt"));
    // In Chinese the alert shows the text belonging to the failure.
    failImport(std::make_exception_ptr(LocalMusicFailure::unsupported()));
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].alert.title, "无法更新音乐");
    EXPECT_EQ(dialogs.alerts[0].alert.message, "无法读取此音频，请选择可播放的 MP3、M4A、WAV 或 AIFF 文件。");
    EXPECT_EQ(dialogs.alerts[0].alert.button, "好");
    EXPECT_FALSE(picker->isImporting());
    // Closing the alert also clears the stored error, so the next import starts without one.
    dialogs.closeAlert();
    EXPECT_FALSE(picker->importError());

    english = true;
    pick("add");
    dialogs.choose(QStringLiteral("/music/notes.txt"));
    // In English the sentence is the same for any failure, so a plain system error serves here as
    // well as a music failure would.
    failImport(std::make_exception_ptr(Error::posix(EACCES)));
    EXPECT_EQ(dialogs.alerts.back().alert.title, "Could Not Update Music");
    EXPECT_EQ(dialogs.alerts.back().alert.message,
              "Could not add this audio file. Choose a playable MP3, M4A, WAV or AIFF file and try again.");
    EXPECT_EQ(dialogs.alerts.back().alert.button, "OK");
}

TEST_F(MusicPickerTest, RemovalAsksFirstAndStopsTheMusicThatIsPreviewing) {
    english = true;
    // The entry is put into the settings directly, without an import, so the picker must be
    // refreshed before "remove" is on offer.
    settings.localMusic = {kRainMusic};
    settings.selectedLocalMusicID = kRain;
    picker->refresh();
    picker->togglePreview();
    ASSERT_TRUE(played.back()->playing);

    pick("remove");
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.confirmations.size(), 1u);
    // A reference into the vector, valid as long as no further confirmation is recorded.
    const auto& asked = dialogs.confirmations[0].confirmation;
    EXPECT_EQ(asked.title, "Remove this alert sound?");
    EXPECT_EQ(asked.text,
              "“Rain.mp3” and its saved copy will be removed from PirelMenu. Your original audio file will not be deleted.");
    EXPECT_EQ(asked.removeButton, "Remove");
    EXPECT_EQ(asked.cancelButton, "Cancel");

    // A confirmed removal stops the preview of the sound, passes its id on for removal, and shows
    // the built-in choice that was still in the settings.
    dialogs.answer(true);
    EXPECT_FALSE(played.back()->playing);
    EXPECT_EQ(removed, std::vector<QString>{kRain});
    EXPECT_EQ(shown(), "builtin:bell");
    EXPECT_FALSE(picker->menuTags().contains("remove"));
}

TEST_F(MusicPickerTest, AFailedRemovalShowsTheStoresTextOrTheFixedEnglishSentence) {
    settings.localMusic = {kRainMusic};
    settings.selectedLocalMusicID = kRain;
    picker->refresh();
    // Set before the removal is confirmed; the picker has to catch it and turn it into an alert.
    removalFailure = std::make_exception_ptr(Error{QStringLiteral("Quillon.LocalMusic"), 1, QStringLiteral("无法保存音乐设置，请重试。")});

    pick("remove");
    QCoreApplication::processEvents();
    dialogs.answer(true);
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].alert.message, "无法保存音乐设置，请重试。");
    dialogs.closeAlert();

    // The failed removal left the entry selected, so "remove" can be picked again, and the same
    // failure now gives the general English sentence.
    english = true;
    pick("remove");
    QCoreApplication::processEvents();
    dialogs.answer(true);
    EXPECT_EQ(dialogs.alerts.back().alert.message, "Could not remove this audio file. Please try again.");
    // After two failures the settings are unchanged, and the menu still shows the imported sound.
    EXPECT_EQ(shown(), "local:" + kRain);
}

}  // namespace
