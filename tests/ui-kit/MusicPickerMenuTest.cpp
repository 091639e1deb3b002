/*
 * Tests the rules behind the picker's menu without any widget. Entries, selection tag and tooltip
 * are computed from a SoundConfiguration, while changeFor and adopt return functions that edit a
 * configuration once they are called, which the tests do on a local one. Tags such as
 * "builtin:soft" or "local:" plus an id link the two halves: the list hands them out and changeFor
 * reads them back. The last test covers the wording of the removal question.
 */
#include <gtest/gtest.h>

#include "ui-kit/music/MusicPickerMenu.h"
#include "ui-kit/music/MusicPickerTexts.h"

using namespace quillon;

namespace {

// Ids are 64 characters long, as a SHA-256 digest in hex is.
const QString kRainId = QString(64, QLatin1Char('a'));
const QString kWaves = QString(64, QLatin1Char('b'));

// Each of these translators returns one of the two texts it is handed, so a test chooses its
// language by choosing the function.
QString chinese(const QString& zh, const QString&) { return zh; }
QString english(const QString&, const QString& en) { return en; }

// The built-in choice is `clear` in every case, so the tests can tell a selected import that takes
// precedence from a fallback to the built-in sound.
SoundConfiguration withImports(std::optional<QString> selected = std::nullopt) {
    SoundConfiguration configuration;
    configuration.music = ReminderMusic::clear;
    configuration.localMusic = {{kRainId, QStringLiteral("Rain.mp3"), QStringLiteral("mp3")},
                                {kWaves, QStringLiteral("Waves.wav"), QStringLiteral("wav")}};
    configuration.selectedLocalMusicID = std::move(selected);
    return configuration;
}

// Dividers are written as "-" whatever tag they carry, which makes their position part of the
// comparison.
QStringList tags(const std::vector<MusicPickerEntry>& entries) {
    QStringList tags;
    for (const auto& entry : entries) tags << (entry.kind == MusicPickerEntry::Kind::divider ? QStringLiteral("-") : entry.tag);
    return tags;
}

TEST(MusicPickerMenu, ListsBuiltInsThenImportsThenTheCommands) {
    // With no imports there is a single divider and nothing to remove.
    SoundConfiguration plain;
    const auto builtInOnly = MusicPickerMenu::entries(plain, english);
    EXPECT_EQ(tags(builtInOnly), (QStringList{"builtin:bell", "builtin:clear", "builtin:soft", "-", "add"}));
    EXPECT_EQ(builtInOnly[0].title, "Bell");
    EXPECT_EQ(builtInOnly[4].title, "Add Local Music…");

    const auto selected = MusicPickerMenu::entries(withImports(kWaves), chinese);
    // The imports bring a second divider, and a selected one adds "remove" at index 8. The imports
    // start at index 4, under their file names.
    EXPECT_EQ(tags(selected), (QStringList{"builtin:bell", "builtin:clear", "builtin:soft", "-", "local:" + kRainId,
                                           "local:" + kWaves, "-", "add", "remove"}));
    EXPECT_EQ(selected[1].title, "清脆");
    EXPECT_EQ(selected[4].title, "Rain.mp3");
    EXPECT_EQ(selected[8].title, "移除当前音乐…");

    EXPECT_FALSE(tags(MusicPickerMenu::entries(withImports(), chinese)).contains("remove"))
        << "no removal while a built-in sound is chosen";
    EXPECT_FALSE(tags(MusicPickerMenu::entries(withImports(QString(64, QLatin1Char('c'))), chinese)).contains("remove"))
        << "nor for a selection that names no entry";
}

TEST(MusicPickerMenu, ShowsWhatTheSettingsHold) {
    // A selected import decides the tag and the tooltip; without one, the built-in choice does.
    // File names are shown untranslated.
    EXPECT_EQ(MusicPickerMenu::selectionTag(withImports()), "builtin:clear");
    EXPECT_EQ(MusicPickerMenu::selectionTag(withImports(kRainId)), "local:" + kRainId);
    EXPECT_EQ(MusicPickerMenu::tooltip(withImports(kRainId), english), "Rain.mp3");
    EXPECT_EQ(MusicPickerMenu::tooltip(withImports(), english), "Clear");
    EXPECT_EQ(MusicPickerMenu::tooltip(withImports(), chinese), "清脆");
}

TEST(MusicPickerMenu, ChoosingAnEntryAsksForTheMatchingChange) {
    SoundConfiguration configuration = withImports(kRainId);
    // The arrow unwraps the returned function, which is then called on the configuration. Choosing
    // a built-in sound must also clear the selected import, as that would otherwise still take
    // precedence.
    MusicPickerMenu::changeFor("builtin:soft")->operator()(configuration);
    EXPECT_EQ(configuration.music, ReminderMusic::soft);
    EXPECT_FALSE(configuration.selectedLocalMusicID);

    // Selecting an import leaves the built-in choice alone, so there is something to fall back to
    // when the import is removed.
    MusicPickerMenu::changeFor("local:" + kWaves)->operator()(configuration);
    EXPECT_EQ(configuration.selectedLocalMusicID, kWaves);
    EXPECT_EQ(configuration.music, ReminderMusic::soft);

    // Commands, an unknown sound, a prefix without a name and a name without its prefix all yield
    // no change.
    for (const QString tag : {"builtin:trumpet", "builtin:", "add", "remove", "", "bell"}) {
        EXPECT_FALSE(MusicPickerMenu::changeFor(tag)) << tag.toStdString();
    }
}

TEST(MusicPickerMenu, AnImportAppendsANewSoundOrSelectsTheKnownOneUnderItsOldName) {
    SoundConfiguration configuration = withImports();
    // A known sound is recognised by its id and not by its file name: the list stays at two
    // entries, the old name remains, and the entry becomes selected.
    MusicPickerMenu::adopt({kRainId, QStringLiteral("Copy of Rain.mp3"), QStringLiteral("mp3")})(configuration);
    EXPECT_EQ(configuration.localMusic.size(), 2u);
    EXPECT_EQ(configuration.localMusic[0].filename, "Rain.mp3");
    EXPECT_EQ(configuration.selectedLocalMusicID, kRainId);

    const QString fresh = QString(64, QLatin1Char('d'));
    // An unknown id is appended at the end, taking the list from two to three, and is selected.
    MusicPickerMenu::adopt({fresh, QStringLiteral("Bird.m4a"), QStringLiteral("m4a")})(configuration);
    ASSERT_EQ(configuration.localMusic.size(), 3u);
    EXPECT_EQ(configuration.localMusic.back().filename, "Bird.m4a");
    EXPECT_EQ(configuration.selectedLocalMusicID, fresh);
}

TEST(MusicPickerTexts, TheRemovalConfirmationNamesTheFileAndTheProduct) {
    // The result carries both languages; the file name and the product name are put in as given.
    const auto text = musicPickerText::confirmationText(QStringLiteral("Rain.mp3"), QStringLiteral("PirelMenu"));
    EXPECT_EQ(text.english,
              "“Rain.mp3” and its saved copy will be removed from PirelMenu. Your original audio file will not be deleted.");
    EXPECT_EQ(musicPickerText::confirmationText(QStringLiteral("雨.mp3"), QStringLiteral("皮瑞菜单")).chinese,
              "将从 皮瑞菜单 中移除“雨.mp3”及其保存的副本，不会删除你原来的音频文件。");
}

}  // namespace
