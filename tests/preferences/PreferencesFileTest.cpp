/*
 * Tests reading and writing the preferences file directly, without a store around it. Writing
 * checks the record, creates the folders it needs and replaces the file as a whole, readable and
 * writable by its owner alone. Reading returns nothing for a missing file and throws for one that
 * is damaged, breaks a rule or cannot be read. Oversized files must be refused quickly, while
 * unknown members are skipped.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/errors/PlatformFailure.h"
#include "core/errors/PreferencesFailure.h"
#include "core/log/DiagnosticLog.h"
#include "preferences/PreferencesFile.h"
#include "tests/platform/HostileJson.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

class PreferencesFileTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    QString path = temp.file(QStringLiteral("data/QuillonTodo/preferences.json"));

    // The error code a store would log for what `read` throws.
    QString readFailureCode() {
        // Turns the exception into the code used in the log. A read that wrongly succeeds gives
        // "no failure", which makes the mismatch easy to understand.
        try {
            preferencesFile::read(path);
        } catch (...) {
            return DiagnosticLog::errorCode(std::current_exception());
        }
        return QStringLiteral("no failure");
    }
};

}  // namespace

// A missing file is an empty result and not an error, which lets a first start run on defaults.
TEST_F(PreferencesFileTest, NoFileMeansNoRecord) { EXPECT_FALSE(preferencesFile::read(path).has_value()); }

TEST_F(PreferencesFileTest, WrittenFileIsPrivateCompleteAndReadsBack) {
    Preferences preferences;
    preferences.language = AppLanguage::chinese;
    preferences.todoMinutes = 480;
    preferencesFile::write(path, preferences);  // the folders do not exist yet

    EXPECT_EQ(test::fileMode(path), 0600);
    const QByteArray bytes = test::readFile(path);
    EXPECT_FALSE(bytes.contains('\n') || bytes.contains(": ")) << "compact JSON";
    // Neither optional is set, so their keys must be left out altogether instead of being written
    // as null.
    EXPECT_FALSE(bytes.contains("selectedLocalMusicID"));
    EXPECT_FALSE(bytes.contains("quickLaunchBrowserID"));
    EXPECT_FALSE(bytes.contains("null"));
    EXPECT_EQ(preferencesFile::read(path), preferences);

    // Rewriting replaces the whole file.
    preferences.quickLaunchBrowserID = QStringLiteral("org.example.Browser.desktop");
    preferencesFile::write(path, preferences);
    EXPECT_EQ(preferencesFile::read(path), preferences);
    EXPECT_EQ(test::fileMode(path), 0600);
    // Hidden files are included, so a temporary file with a leading dot would be seen as well.
    EXPECT_EQ(QDir(temp.file("data/QuillonTodo")).entryList(QDir::Files | QDir::Hidden), QStringList{"preferences.json"})
        << "no temporary file is left behind";
}

TEST_F(PreferencesFileTest, AnInvalidRecordIsNeverWritten) {
    preferencesFile::write(path, Preferences());
    const QByteArray before = test::readFile(path);
    Preferences invalid;
    // A focus time of 0 breaks a rule. The check has to come before the file is touched, which the
    // unchanged bytes below confirm.
    invalid.focusMinutes = 0;
    EXPECT_THROW(preferencesFile::write(path, invalid), PreferencesFailure);
    EXPECT_EQ(test::readFile(path), before);
}

TEST_F(PreferencesFileTest, UnreadableFilesFailWithTheirOwnCodes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    test::writeFile(path, "{\"language\":");
    EXPECT_EQ(readFailureCode(), "decode_failed");

    Json object = Preferences().toJson();
    // This is well-formed JSON without a required member, and it gets the same code as text that
    // is cut off.
    object.erase("music");
    test::writeFile(path, json::dump(object));
    EXPECT_EQ(readFailureCode(), "decode_failed");

    object = Preferences().toJson();
    // 481 decodes as a number but breaks a rule, so it is told apart from damaged JSON by its own
    // code.
    object["restMinutes"] = 481;
    test::writeFile(path, json::dump(object));
    EXPECT_EQ(readFailureCode(), "invalid_preferences_or_timer_state");

    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should be
    EXPECT_EQ(readFailureCode(), QStringLiteral("POSIX:%1").arg(EISDIR));
    EXPECT_THROW(preferencesFile::write(path, Preferences()), PlatformFailure);
}

// Files far costlier than any record the app writes: each reads as damaged at once and
// is kept as it was. Built whole, each took seconds and hundreds of megabytes at every
// start.
TEST_F(PreferencesFileTest, AFileOfMegabytesOfTinyValuesReadsAsDamagedAtOnce) {
    using hostileJson::replacing;
    using hostileJson::tinyValues;
    const Json record = Preferences().toJson();
    const QByteArray text = json::dump(record);
    const QByteArray metrics = json::dump(record["systemMetrics"]);
    // The bulk sits in a different place in each file: in an unknown member, a repeated one, the
    // top level, a list, or inside a nested object. A limit on a single list would therefore not
    // be enough.
    const std::vector<hostileJson::HostileFile> files = {
        {"an ignored member of 16 MB of {}", hostileJson::withFirstMember(text, "ignored", tinyValues())},
        {"a main member written twice", hostileJson::withFirstMember(text, "moduleOrder", tinyValues())},
        {"an array at the top", tinyValues()},
        {"a list of fixed length far too long", replacing(record, "hiddenModules", tinyValues())},
        {"the sound library far too long", replacing(record, "localMusic", tinyValues())},
        {"a member nested too big", replacing(record, "systemMetrics", hostileJson::withFirstMember(metrics, "x", tinyValues()))},
        {"an imported sound too big",
         replacing(record, "localMusic", R"([{"id":"a","filename":"b","fileExtension":"c","x":)" + tinyValues() + "}]")},
    };
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The callback ignores its argument because readFailureCode() already reads the fixture's
    // path.
    hostileJson::expectEachRefusedCheaply(files, path, [this](const QString&) { return readFailureCode() == "decode_failed"; });
}

// The two sound libraries are decoded sound by sound as they are read, each into its
// own list, and members a later version may add still read.
TEST_F(PreferencesFileTest, TheSoundLibrariesReadBackBesideMembersItDoesNotKnow) {
    Preferences preferences;
    const auto id = [](char c) { return QString(64, QLatin1Char(c)); };
    preferences.localMusic = {{id('a'), QStringLiteral("Bell"), QStringLiteral("mp3")},
                              {id('b'), QStringLiteral("Gong"), QStringLiteral("ogg")}};
    preferences.selectedLocalMusicID = id('b');
    // A third sound, found in neither of the other entries, reveals a reader that puts a sound
    // into the wrong library.
    preferences.todoSound.localMusic = {{id('c'), QStringLiteral("Chime"), QStringLiteral("wav")}};
    Json record = preferences.toJson();
    // The unknown member holds a list with an object in it, so the reader must skip a whole nested
    // value and still find the members after it. The next line adds an unknown member inside a
    // sound.
    record["later"] = Json::parse(R"({"list":[1,{"x":[]}]})");
    record["localMusic"][0]["later"] = true;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Written as raw JSON because encoding a Preferences record would drop the extra members.
    test::writeFile(path, json::dump(record));
    EXPECT_EQ(preferencesFile::read(path), preferences);
}
