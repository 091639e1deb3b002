#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/errors/PlatformFailure.h"
#include "core/errors/PreferencesFailure.h"
#include "core/log/DiagnosticLog.h"
#include "preferences/PreferencesFile.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

class PreferencesFileTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    QString path = temp.file(QStringLiteral("data/QuillonTodo/preferences.json"));

    // The error code a store would log for what `read` throws.
    QString readFailureCode() {
        try {
            preferencesFile::read(path);
        } catch (...) {
            return DiagnosticLog::errorCode(std::current_exception());
        }
        return QStringLiteral("no failure");
    }
};

}  // namespace

TEST_F(PreferencesFileTest, NoFileMeansNoRecord) { EXPECT_FALSE(preferencesFile::read(path).has_value()); }

TEST_F(PreferencesFileTest, WrittenFileIsPrivateCompleteAndReadsBack) {
    Preferences preferences;
    preferences.language = AppLanguage::chinese;
    preferences.todoMinutes = 480;
    preferencesFile::write(path, preferences);  // the folders do not exist yet

    EXPECT_EQ(test::fileMode(path), 0600);
    const QByteArray bytes = test::readFile(path);
    EXPECT_FALSE(bytes.contains('\n') || bytes.contains(": ")) << "compact JSON";
    EXPECT_FALSE(bytes.contains("selectedLocalMusicID"));
    EXPECT_FALSE(bytes.contains("quickLaunchBrowserID"));
    EXPECT_FALSE(bytes.contains("null"));
    EXPECT_EQ(preferencesFile::read(path), preferences);

    // Rewriting replaces the whole file.
    preferences.quickLaunchBrowserID = QStringLiteral("org.example.Browser.desktop");
    preferencesFile::write(path, preferences);
    EXPECT_EQ(preferencesFile::read(path), preferences);
    EXPECT_EQ(test::fileMode(path), 0600);
    EXPECT_EQ(QDir(temp.file("data/QuillonTodo")).entryList(QDir::Files | QDir::Hidden), QStringList{"preferences.json"})
        << "no temporary file is left behind";
}

TEST_F(PreferencesFileTest, AnInvalidRecordIsNeverWritten) {
    preferencesFile::write(path, Preferences());
    const QByteArray before = test::readFile(path);
    Preferences invalid;
    invalid.focusMinutes = 0;
    EXPECT_THROW(preferencesFile::write(path, invalid), PreferencesFailure);
    EXPECT_EQ(test::readFile(path), before);
}

TEST_F(PreferencesFileTest, UnreadableFilesFailWithTheirOwnCodes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    test::writeFile(path, "{\"language\":");
    EXPECT_EQ(readFailureCode(), "decode_failed");

    Json object = Preferences().toJson();
    object.erase("music");
    test::writeFile(path, json::dump(object));
    EXPECT_EQ(readFailureCode(), "decode_failed");

    object = Preferences().toJson();
    object["restMinutes"] = 481;
    test::writeFile(path, json::dump(object));
    EXPECT_EQ(readFailureCode(), "invalid_preferences_or_timer_state");

    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should be
    EXPECT_EQ(readFailureCode(), QStringLiteral("POSIX:%1").arg(EISDIR));
    EXPECT_THROW(preferencesFile::write(path, Preferences()), PlatformFailure);
}
