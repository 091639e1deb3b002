#include <gtest/gtest.h>

#include "preferences/sound/SoundConfiguration.h"

using namespace quillon;

namespace {

const QString kId = QString(64, QLatin1Char('a'));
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
    const Case cases[] = {
        {music(kId), true},
        {music(kOtherId, QStringLiteral("雨声 录音 (1).m4a"), QStringLiteral("m4a")), true},
        {music(kId.toUpper()), false},
        {music(kId.left(63)), false},
        {music(kId + QLatin1Char('a')), false},
        {music(kId.left(63) + QChar(0x00E9)), false},  // 64 characters, 65 bytes
        {music(kId, QString()), false},
        {music(kId, "a", "MP3"), false},
        {music(kId, "a", "mp3 "), false},
        {music(kId, "a", ""), false},
        {music(kId, "a", "abcdef123456"), true},
        {music(kId, "a", "abcdef1234567"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.isValid(), c.valid) << c.value.id.toStdString() << " / " << c.value.fileExtension.toStdString();
    }
}

TEST(SoundConfiguration, SelectionMustNameOneOfTheUniqueImportedSounds) {
    SoundConfiguration sound;
    EXPECT_TRUE(sound.isValid());
    sound.selectedLocalMusicID = kId;
    EXPECT_FALSE(sound.isValid()) << "a selection with nothing imported";
    sound.localMusic = {music(kOtherId)};
    EXPECT_FALSE(sound.isValid()) << "a selection that names no imported sound";
    sound.localMusic.push_back(music(kId));
    EXPECT_TRUE(sound.isValid());
    sound.localMusic.push_back(music(kId, QStringLiteral("Other name.mp3")));
    EXPECT_FALSE(sound.isValid()) << "the same id twice";
    sound.localMusic = {music(kId), music(kOtherId, "x", "WAV")};
    EXPECT_FALSE(sound.isValid()) << "an invalid entry";
}

TEST(SoundConfiguration, JsonKeepsKeyOrderAndLeavesOutAnAbsentSelection) {
    SoundConfiguration sound{false, ReminderMusic::soft, {music(kId)}, std::nullopt, RingingMode::continuous};
    EXPECT_EQ(json::dump(sound.toJson()),
              QByteArray(R"({"enabled":false,"music":"soft","localMusic":[{"id":")") + kId.toUtf8() +
                  R"(","filename":"Rain.mp3","fileExtension":"mp3"}],"ringingMode":"continuous"})");
    EXPECT_EQ(SoundConfiguration::fromJson(sound.toJson()), sound);
    sound.selectedLocalMusicID = kId;
    EXPECT_EQ(sound.toJson()["selectedLocalMusicID"], json::utf8(kId));
    EXPECT_EQ(SoundConfiguration::fromJson(sound.toJson()), sound);
}

TEST(SoundConfiguration, DecodingRequiresEveryKeyButTheSelection) {
    const Json base = Json::parse(R"({"enabled":true,"music":"bell","localMusic":[],"selectedLocalMusicID":null,"ringingMode":"once"})");
    EXPECT_EQ(SoundConfiguration::fromJson(base), SoundConfiguration());
    for (const char* key : {"enabled", "music", "localMusic", "ringingMode"}) {
        Json missing = base;
        missing.erase(key);
        EXPECT_THROW(SoundConfiguration::fromJson(missing), DecodingError) << key;
    }
    Json wrong = base;
    wrong["music"] = "chime";
    EXPECT_THROW(SoundConfiguration::fromJson(wrong), DecodingError);
    wrong = base;
    wrong["localMusic"] = Json::array({Json{{"id", json::utf8(kId)}, {"filename", "a"}}});
    EXPECT_THROW(SoundConfiguration::fromJson(wrong), DecodingError) << "entry without fileExtension";
}
