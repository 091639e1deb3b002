/*
 * Pins down which reminder sounds count as valid and how a sound configuration is written to and
 * read from JSON. The music helper builds an imported sound whose default name and extension are
 * acceptable, so a case can spoil a single field. Validity and decoding are separate checks:
 * isValid judges the values held, while fromJson throws DecodingError on a missing key or an
 * unknown name.
 */
#include <gtest/gtest.h>

#include "preferences/sound/SoundConfiguration.h"

using namespace quillon;

namespace {

// Both ids are exactly 64 lower-case hexadecimal characters, the second being 16 characters
// repeated 4 times, so they pass the length check and still differ.
const QString kSoundId = QString(64, QLatin1Char('a'));
const QString kOtherId = QStringLiteral("0123456789abcdef").repeated(4);

LocalReminderMusic music(QString id, QString filename = QStringLiteral("Rain.mp3"), QString extension = QStringLiteral("mp3")) {
    return LocalReminderMusic{std::move(id), std::move(filename), std::move(extension)};
}

}  // namespace

TEST(LocalReminderMusic, ValidityCountsBytesAndAcceptsOnlyLowerCase) {
    struct Case {
        LocalReminderMusic value;
        bool valid;
    };
    // Each refused row breaks one rule. The extension rows fix its limits: 12 characters pass, 13
    // fail, and upper case, a trailing space or an empty string fail too.
    const Case cases[] = {
        {music(kSoundId), true},
        {music(kOtherId, QStringLiteral("雨声 录音 (1).m4a"), QStringLiteral("m4a")), true},
        {music(kSoundId.toUpper()), false},
        {music(kSoundId.left(63)), false},
        {music(kSoundId + QLatin1Char('a')), false},
        {music(kSoundId.left(63) + QChar(0x00E9)), false},  // 64 characters, 65 bytes
        {music(kSoundId, QString()), false},
        {music(kSoundId, "a", "MP3"), false},
        {music(kSoundId, "a", "mp3 "), false},
        {music(kSoundId, "a", ""), false},
        {music(kSoundId, "a", "abcdef123456"), true},
        {music(kSoundId, "a", "abcdef1234567"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.isValid(), c.valid) << c.value.id.toStdString() << " / " << c.value.fileExtension.toStdString();
    }
}

TEST(SoundConfiguration, SelectionMustNameOneOfTheUniqueImportedSounds) {
    SoundConfiguration sound;
    EXPECT_TRUE(sound.isValid());
    sound.selectedLocalMusicID = kSoundId;
    EXPECT_FALSE(sound.isValid()) << "a selection with nothing imported";
    sound.localMusic = {music(kOtherId)};
    EXPECT_FALSE(sound.isValid()) << "a selection that names no imported sound";
    sound.localMusic.push_back(music(kSoundId));
    EXPECT_TRUE(sound.isValid());
    // The ids clash although the filenames differ, so uniqueness rests on the id alone.
    sound.localMusic.push_back(music(kSoundId, QStringLiteral("Other name.mp3")));
    EXPECT_FALSE(sound.isValid()) << "the same id twice";
    // The selected id is present and unique again, which leaves the upper-case extension as the
    // sole reason for refusal.
    sound.localMusic = {music(kSoundId), music(kOtherId, "x", "WAV")};
    EXPECT_FALSE(sound.isValid()) << "an invalid entry";
}

TEST(SoundConfiguration, JsonKeepsKeyOrderAndLeavesOutAnAbsentSelection) {
    SoundConfiguration sound{false, ReminderMusic::soft, {music(kSoundId)}, std::nullopt, RingingMode::continuous};
    // The dump is compared as bytes, so a changed key order fails here even when the parsed
    // objects would be equal. An empty selection leaves its key out instead of writing null.
    EXPECT_EQ(json::dump(sound.toJson()),
              QByteArray(R"({"enabled":false,"music":"soft","localMusic":[{"id":")") + kSoundId.toUtf8() +
                  R"(","filename":"Rain.mp3","fileExtension":"mp3"}],"ringingMode":"continuous"})");
    EXPECT_EQ(SoundConfiguration::fromJson(sound.toJson()), sound);
    sound.selectedLocalMusicID = kSoundId;
    EXPECT_EQ(sound.toJson()["selectedLocalMusicID"], json::utf8(kSoundId));
    EXPECT_EQ(SoundConfiguration::fromJson(sound.toJson()), sound);
}

TEST(SoundConfiguration, DecodingRequiresEveryKeyButTheSelection) {
    // A null selection reads the same as an absent one, and these values match a
    // default-constructed configuration.
    const Json base = Json::parse(R"({"enabled":true,"music":"bell","localMusic":[],"selectedLocalMusicID":null,"ringingMode":"once"})");
    EXPECT_EQ(SoundConfiguration::fromJson(base), SoundConfiguration());
    for (const char* key : {"enabled", "music", "localMusic", "ringingMode"}) {
        // A fresh copy per round means that exactly one key is missing each time.
        Json missing = base;
        missing.erase(key);
        EXPECT_THROW(SoundConfiguration::fromJson(missing), DecodingError) << key;
    }
    Json wrong = base;
    wrong["music"] = "chime";
    EXPECT_THROW(SoundConfiguration::fromJson(wrong), DecodingError);
    // Starting from the valid base again keeps the earlier bad music name from causing the throw.
    wrong = base;
    wrong["localMusic"] = Json::array({Json{{"id", json::utf8(kSoundId)}, {"filename", "a"}}});
    EXPECT_THROW(SoundConfiguration::fromJson(wrong), DecodingError) << "entry without fileExtension";
}
