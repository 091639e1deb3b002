// The picker in a window over a real preferences store in a temporary data folder,
// importing a real audio file through the system's import; only the dialogs (a fake
// that picks a real file) and the sound output (FakeSound) are stand-ins.
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/log/DiagnosticLog.h"
#include "platform/audio/FakeSound.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/SoundSettingsModule.h"
#include "tests/support/TempFolders.h"
#include "tests/ui-kit/MusicPickerFakeDialogs.h"
#include "ui-kit/music/ModuleMusicPicker.h"
#include "ui-kit/music/MusicPreviewButton.h"

using namespace quillon;

namespace {

// The built-in bell of the source tree: a real MP3 the system's decoder can read.
QString sourceBell() {
    // The build has to define QUILLON_SOURCE_DIR as a string literal, since it is joined to the
    // path at compile time.
    return QStringLiteral(QUILLON_SOURCE_DIR "/app/Resources/Sounds/bell.mp3");
}

// Hidden and system entries are listed too, so a temporary file left behind by an import would
// show up in the comparisons.
QStringList contents(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Nothing is built until a test calls open(), which lets a test put files on disk before the store
// reads them.
class MusicPickerHarnessTest : public ::testing::Test {
protected:
    // Declaration order matters. The paths below are derived from this folder, and because members
    // are destroyed in reverse, the window deletes the picker while the player, the store and the
    // dialogs it refers to still exist.
    test::TempFolder data;
    QString preferencesFile = data.file(QStringLiteral("preferences.json"));
    QString picked = data.file(QStringLiteral("picked"));
    DiagnosticLog log{std::nullopt};
    // Every sound the player has asked for, the latest at the back.
    std::vector<std::shared_ptr<FakeSound>> sounds;
    test::MusicPickerFakeDialogs dialogs;
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<ModuleSoundPlayer> player;
    QWidget window;
    // Owned by the window once it is added to the layout.
    ModuleMusicPicker* picker = nullptr;

    void open() {
        // The language list is given here so that the Chinese titles expected below do not depend
        // on the machine's settings.
        store = std::make_unique<PreferencesStore>(preferencesFile, log, [] { return QStringList{"zh-Hans-CN"}; });
        // One factory serves files and built-in sounds alike. The name is a path for the former
        // and the enum's case name for the latter, so a test can tell from it what was played.
        auto make = [this](const QString& name) {
            auto sound = std::make_shared<FakeSound>(name);
            sounds.push_back(sound);
            return SoundPlaybackPointer(sound);
        };
        player = std::make_unique<ModuleSoundPlayer>(
            store->soundDirectory(SoundSettingsModule::todo), log, make,
            [make](ReminderMusic music) { return make(caseName(music)); });
        auto* layout = new QVBoxLayout(&window);
        picker = ModuleMusicPicker::forModule(*store, SoundSettingsModule::todo, *player, log, dialogs);
        layout->addWidget(picker);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QString soundFolder() const { return store->soundDirectory(SoundSettingsModule::todo); }
    // QFile::copy refuses to overwrite, so a name can be used once per test. The check is an
    // EXPECT because a function that returns a value cannot use ASSERT.
    QString pickBell(const QString& name) {
        QDir().mkpath(picked);
        const QString path = picked + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(sourceBell(), path));
        return path;
    }
    // QComboBox emits activated for a user's choice and not when code sets the index, so the
    // signal is emitted by hand to take the user's path.
    void choose(const QString& tag) {
        const int index = picker->menu()->findData(tag);
        ASSERT_GE(index, 0) << tag.toStdString();
        emit picker->menu()->activated(index);
    }
    // Waiting this way keeps the event loop running, so the end of the import can be delivered;
    // after 30 seconds it gives up and returns false.
    bool importFinishes() {
        return QTest::qWaitFor([this] { return !picker->isImporting(); }, 30000);
    }
    // The SHA-256 of the file's bytes in hex, which the tests expect as both the imported sound's
    // id and the base name of its stored copy.
    static QString digest(const QString& path) {
        return QString::fromLatin1(QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha256).toHex());
    }
};

TEST_F(MusicPickerHarnessTest, ListsPreviewsImportsAndRemovesLeavingTheSoundFolderAsItWas) {
    open();
    // The folder is created first so that its listing can be compared at the end, showing that an
    // import and its removal leave nothing behind.
    QDir().mkpath(soundFolder());
    const QStringList before = contents(soundFolder());
    // The empty tag is the divider. There is no "remove" as long as no imported sound is selected.
    EXPECT_EQ(picker->menuTags(), (QStringList{"builtin:bell", "builtin:clear", "builtin:soft", "", "add"}));
    EXPECT_EQ(picker->menu()->itemText(0), "轻铃");

    // Preview the chosen built-in sound.
    choose("builtin:soft");
    EXPECT_EQ(soundConfiguration(store->value(), SoundSettingsModule::todo).music, ReminderMusic::soft);
    picker->previewButton()->click();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back()->name, "soft");
    EXPECT_TRUE(sounds.back()->playing);
    EXPECT_EQ(picker->previewButton()->symbolName(), "stop.circle");

    // Import a real file: the preview stops, the copy lands under its digest and is selected.
    const QString source = pickBell(QStringLiteral("My Bell.MP3"));
    choose("add");
    EXPECT_FALSE(sounds.back()->playing);
    dialogs.choose(source);
    ASSERT_TRUE(importFinishes());
    // The message after << is evaluated only when the assertion fails, so front() is not reached
    // on an empty list.
    ASSERT_TRUE(dialogs.alerts.empty()) << dialogs.alerts.front().alert.message.toStdString();
    const QString id = digest(source);
    // The stored copy has a lower-case extension although the picked file ends in ".MP3"; the
    // entry keeps the original spelling for display.
    const QString stored = id + QStringLiteral(".mp3");
    EXPECT_EQ(contents(soundFolder()), QStringList{stored});
    const SoundConfiguration afterImport = soundConfiguration(store->value(), SoundSettingsModule::todo);
    ASSERT_EQ(afterImport.localMusic.size(), 1u);
    EXPECT_EQ(afterImport.localMusic[0].filename, "My Bell.MP3");
    EXPECT_EQ(afterImport.selectedLocalMusicID, id);
    EXPECT_TRUE(test::readFile(preferencesFile).contains(id.toUtf8())) << "saved in the preferences file";
    EXPECT_EQ(picker->menuTags(),
              (QStringList{"builtin:bell", "builtin:clear", "builtin:soft", "", "local:" + id, "", "add", "remove"}));
    EXPECT_EQ(picker->menu()->currentText(), "My Bell.MP3");
    EXPECT_EQ(picker->menu()->toolTip(), "My Bell.MP3");

    // The preview now plays the stored copy.
    picker->previewButton()->click();
    EXPECT_EQ(sounds.back()->name, soundFolder() + QLatin1Char('/') + stored);

    // Remove it again; the player stops first.
    choose("remove");
    // The confirmation is requested from the event loop and not within the choice itself, so the
    // test has to wait for it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.confirmations.empty(); }, 1000));
    EXPECT_EQ(dialogs.confirmations[0].confirmation.text,
              "将从 皮瑞菜单 中移除“My Bell.MP3”及其保存的副本，不会删除你原来的音频文件。");
    // The answer carries out the removal before it returns, so the checks below need no waiting.
    dialogs.answer(true);
    EXPECT_FALSE(sounds.back()->playing);
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_EQ(contents(soundFolder()), before);
    EXPECT_TRUE(soundConfiguration(store->value(), SoundSettingsModule::todo).localMusic.empty());
    EXPECT_EQ(picker->menuTags(), (QStringList{"builtin:bell", "builtin:clear", "builtin:soft", "", "add"}));
    // The built-in choice made before the import was kept in the settings, and the menu falls back
    // to it.
    EXPECT_EQ(picker->menu()->currentData().toString(), "builtin:soft");
    EXPECT_TRUE(QFileInfo::exists(source)) << "the user's own file stays";
}

TEST_F(MusicPickerHarnessTest, AReadOnlyStoreKeepsTheCopyItsUnreadableFileStillNames) {
    // The preferences file cannot be read, so the store is read-only and knows no imports;
    // the file on disk still lists the copy below.
    const QByteArray unreadable = "{\"todoSound\": ";
    // The JSON is cut off in the middle and must be written before open(), where the store is
    // created.
    test::writeFile(preferencesFile, unreadable);
    const QString source = pickBell(QStringLiteral("Bell again.mp3"));
    // The path is spelled out because no store exists yet to ask; the check after open() confirms
    // that the store uses the same folder.
    const QString sounds = data.file(QStringLiteral("TodoSounds"));
    QDir().mkpath(sounds);
    const QString existing = sounds + QLatin1Char('/') + digest(source) + QStringLiteral(".mp3");
    // The copy is placed under the very name the import will arrive at, so the import finds it
    // already present.
    ASSERT_TRUE(QFile::copy(source, existing));
    open();
    ASSERT_EQ(soundFolder(), sounds);

    choose("add");
    dialogs.choose(source);
    ASSERT_TRUE(importFinishes());
    EXPECT_TRUE(QFileInfo::exists(existing)) << "the copy that was already stored stays";
    EXPECT_EQ(contents(sounds), QStringList{QFileInfo(existing).fileName()});
    // Comparing the bytes shows that the refused change did not overwrite the file.
    EXPECT_EQ(test::readFile(preferencesFile), unreadable);
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_EQ(picker->menu()->currentData().toString(), "builtin:bell");
}

}  // namespace
