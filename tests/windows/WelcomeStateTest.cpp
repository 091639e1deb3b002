// The welcome state file: the first-run probe, reading, the read-only cases that keep
// a foreign file's bytes, the two writes, and a permission change that fails after
// the record reached the disk.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/FakeTime.h"
#include "platform/foundation/Files.h"
#include "core/errors/StorageFailure.h"
#include "tests/platform/HostileJson.h"
#include "tests/support/TempFolders.h"
#include "windows/welcome/WelcomeState.h"

namespace quillon {
namespace {

// Runs the welcome state against real files in a temporary folder. Building a `WelcomeState`
// already reads or creates the record, so a test first seeds the folder through `write`, then
// constructs the state, and then compares its answers with the exact bytes on disk. Later changes
// go through `finish` and `markMenuBarHintSeen`, whose results must agree with both memory and
// file. Failures come from a blocked folder, from damaged content, or from a replaced function in
// `FileAccess`.
class WelcomeStateTest : public ::testing::Test {
protected:
    // A child of the temporary folder, not that folder itself, so a test can leave it missing or
    // put a plain file in its place.
    QString folder() const { return folders.file(QStringLiteral("data")); }
    QString path() const { return folder() + QStringLiteral("/welcome.json"); }
    // A file that cannot be opened gives an empty array, which never equals one of the expected
    // records, so a missing file fails the comparison.
    QByteArray bytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An assertion that fails in here ends only this helper, and the test goes on. Opening with
    // `WriteOnly` truncates, so a second call with the same name replaces the earlier content
    // whole.
    void write(const QString& name, const QByteArray& content) {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The mask drops the file type bits and keeps the permissions. A failed `stat` gives 0, which
    // cannot pass for 0600.
    unsigned mode() const {
        struct stat info{};
        return ::stat(QFile::encodeName(path()).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }

    test::TempFolder folders;
};

TEST_F(WelcomeStateTest, AFreshFolderIsAFirstRunAndTheFileIsWrittenPrivately) {
    WelcomeState state(folder());
    EXPECT_TRUE(state.pending());
    EXPECT_FALSE(state.menuBarHintSeen());
    EXPECT_FALSE(state.error());
    // The comparison is byte for byte, so key order and the lack of spaces are part of what is
    // pinned here.
    EXPECT_EQ(bytes(), QByteArray(R"({"version":1,"completed":false,"menuBarHintSeen":false})"));
    EXPECT_EQ(mode(), 0600u);

    // A later start reads the same record and the welcome is still due.
    WelcomeState again(folder());
    EXPECT_TRUE(again.pending());
}

TEST_F(WelcomeStateTest, AnyDataFileAlreadyThereMeansTheWelcomeIsDone) {
    for (const QString& name : WelcomeState::dataFileNames()) {
        SCOPED_TRACE(name.toStdString());
        // Each pass leaves a `welcome.json` behind. Without this removal the next pass would read
        // that record and never reach the check for existing data files.
        QDir(folder()).removeRecursively();
        // The content is not a valid document of any kind, so the file's presence alone must
        // decide.
        write(name, "x");
        WelcomeState state(folder());
        EXPECT_FALSE(state.pending());
        EXPECT_EQ(bytes(), QByteArray(R"({"version":1,"completed":true,"menuBarHintSeen":false})"));
    }
}

TEST_F(WelcomeStateTest, AMissingHintKeyReadsAsNotSeenAndTheNextWriteHasAllThreeKeys) {
    write(QStringLiteral("welcome.json"), R"({"completed":true,"version":1,"extra":[1]})");
    WelcomeState state(folder());
    EXPECT_FALSE(state.pending());
    EXPECT_FALSE(state.menuBarHintSeen());
    ASSERT_TRUE(state.markMenuBarHintSeen());
    EXPECT_TRUE(state.menuBarHintSeen());
    // The record is written afresh from the known fields: the keys return to their usual order and
    // the unknown `extra` is gone.
    EXPECT_EQ(bytes(), QByteArray(R"({"version":1,"completed":true,"menuBarHintSeen":true})"));
}

TEST_F(WelcomeStateTest, AFileItCannotUseIsLeftAsItIsAndNothingIsShown) {
    // In order: a newer version, text that is not JSON, a missing `completed`, one of the wrong
    // type, an array in place of an object, and extreme nesting. The first and last say
    // `completed` is false, so reading only the fields would wrongly show the welcome.
    const QByteArray cases[] = {
        R"({"version":2,"completed":false,"menuBarHintSeen":false})",
        "not json at all",
        R"({"version":1,"menuBarHintSeen":false})",
        R"({"version":1,"completed":"yes"})",
        R"([1,2,3])",
        // Pending by its fields, but nested far deeper than any file we write.
        R"({"version":1,"completed":false,"menuBarHintSeen":false,"deep":)" + QByteArray(100000, '[') +
            QByteArray(100000, ']') + "}",
    };
    for (const QByteArray& content : cases) {
        SCOPED_TRACE(content.toStdString());
        write(QStringLiteral("welcome.json"), content);
        WelcomeState state(folder());
        EXPECT_FALSE(state.pending());
        EXPECT_FALSE(state.isWritable());
        ASSERT_TRUE(state.error());
        EXPECT_FALSE(state.error()->isEmpty());
        // Both writes must refuse. If either went ahead, it would replace content this version
        // does not understand, which the byte comparison below would catch.
        EXPECT_FALSE(state.finish());
        EXPECT_FALSE(state.markMenuBarHintSeen());
        EXPECT_EQ(bytes(), content);
    }
    write(QStringLiteral("welcome.json"), R"({"version":2,"completed":false})");
    EXPECT_EQ(*WelcomeState(folder()).error(), QStringLiteral("数据版本 2 高于当前应用支持的版本"));
}

// Files far costlier than the record the app writes: each reads as damaged at once, is
// kept as it was, and nothing is shown. Built whole, each took seconds and hundreds of
// megabytes at every start.
TEST_F(WelcomeStateTest, AFileOfMegabytesOfTinyValuesReadsAsDamagedAtOnce) {
    using hostileJson::tinyValues;
    // On its own this record means a pending welcome, so a result of not pending can come only
    // from the refusal.
    const QByteArray record = R"({"version":1,"completed":false,"menuBarHintSeen":false})";
    const std::vector<hostileJson::HostileFile> files = {
        {"an ignored member of 16 MB of {}", hostileJson::withFirstMember(record, "ignored", tinyValues())},
        {"a main member written twice", hostileJson::withFirstMember(record, "completed", tinyValues())},
        {"an array at the top", tinyValues()},
        {"a member nested too big", hostileJson::withFirstMember(record, "future", "{\"list\":" + tinyValues() + "}")},
    };
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Returns true only for a full refusal: no welcome, no writing, and the damaged-data text as
    // the error. The folder is made beforehand because only the file's path is handed over.
    hostileJson::expectEachRefusedCheaply(files, path(), [this](const QString&) {
        WelcomeState state(folder());
        return !state.pending() && !state.isWritable() && state.error() == StorageFailure::corruptData().description();
    });
    // A member a later version may add still reads.
    write(QStringLiteral("welcome.json"), hostileJson::withFirstMember(record, "later", R"({"a":[1,2,{"b":null}]})"));
    // Unknown members are not refused as such. This one is small and shallow, so the record still
    // counts and the welcome stays due.
    EXPECT_TRUE(WelcomeState(folder()).pending());
}

TEST_F(WelcomeStateTest, TheHintFlagKeepsAPendingWelcomePendingUntilItIsFinished) {
    WelcomeState state(folder());
    // The two flags are independent, yet each write stores the whole record, so setting one must
    // carry the other over unchanged.
    ASSERT_TRUE(state.markMenuBarHintSeen());
    EXPECT_TRUE(state.pending());
    EXPECT_EQ(bytes(), QByteArray(R"({"version":1,"completed":false,"menuBarHintSeen":true})"));
    ASSERT_TRUE(state.finish());
    EXPECT_FALSE(state.pending());
    EXPECT_EQ(bytes(), QByteArray(R"({"version":1,"completed":true,"menuBarHintSeen":true})"));
}

TEST_F(WelcomeStateTest, AFolderThatCannotBeMadeLeavesTheStateReadOnlyAndQuiet) {
    ASSERT_TRUE(QDir().mkpath(folders.path()));
    QFile blocker(folders.file(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    WelcomeState state(folder());
    // With nowhere to record that the welcome was finished, it is not shown at all, since it would
    // otherwise return at every start.
    EXPECT_FALSE(state.pending());
    EXPECT_FALSE(state.isWritable());
    EXPECT_TRUE(state.error());
}

TEST_F(WelcomeStateTest, AFailedWriteKeepsTheWelcomePendingWithTheFailure) {
    bool failing = false;
    WelcomeState::FileAccess files = WelcomeState::FileAccess::real();
    // Kept apart so the replacement can pass calls on to the real function. `failing` is captured
    // by reference, so the test can switch the disk from good to full after the state has been
    // built.
    auto realWrite = files.write;
    files.write = [&failing, realWrite](const QString& path, const QByteArray& bytes) -> std::optional<Error> {
        if (failing) return Error::posix(ENOSPC, QStringLiteral("No space left on device"));
        return realWrite(path, bytes);
    };
    // Built while writes still work, so the first record reaches the disk and the later failure
    // has something to preserve.
    WelcomeState state(folder(), nullptr, files);
    ASSERT_TRUE(state.pending());
    failing = true;
    EXPECT_FALSE(state.finish());
    EXPECT_TRUE(state.pending());
    EXPECT_EQ(state.error(), QStringLiteral("No space left on device"));
    EXPECT_FALSE(state.markMenuBarHintSeen());
    // The flag in memory follows the disk: a write that failed must not leave the hint marked as
    // seen.
    EXPECT_FALSE(state.menuBarHintSeen());
    EXPECT_EQ(bytes(), QByteArray(R"({"version":1,"completed":false,"menuBarHintSeen":false})"));
    // The next try that reaches the disk clears the failure.
    failing = false;
    EXPECT_TRUE(state.finish());
    EXPECT_FALSE(state.error());
}

TEST_F(WelcomeStateTest, APermissionChangeThatFailsAfterAGoodWriteStillCountsAsSaved) {
    FakeTime time;
    // The logs sit beside the data folder, not inside it, so the state still finds a fresh folder
    // and a first run.
    ASSERT_TRUE(QDir().mkpath(folders.file(QStringLiteral("logs"))));
    DiagnosticLog log(folders.file(QStringLiteral("logs")), time);
    WelcomeState::FileAccess files = WelcomeState::FileAccess::real();
    // Only the permission step fails; writing stays real. The record is therefore on disk each
    // time this error is returned.
    files.setMode = [](const QString&, unsigned) -> std::optional<Error> {
        return Error::posix(EPERM, QStringLiteral("Operation not permitted"));
    };
    WelcomeState state(folder(), &log, files);
    EXPECT_TRUE(state.pending());
    EXPECT_TRUE(state.isWritable());

    // The file says "completed": the welcome must not be reported unsaved and kept open.
    EXPECT_TRUE(state.finish());
    EXPECT_FALSE(state.pending());
    EXPECT_FALSE(state.error());
    EXPECT_EQ(bytes(), QByteArray(R"({"version":1,"completed":true,"menuBarHintSeen":false})"));
    EXPECT_TRUE(state.markMenuBarHintSeen());
    EXPECT_TRUE(state.menuBarHintSeen());

    int warnings = 0;
    for (const auto& [name, content] : log.journal().files) {
        warnings += content.count("welcome.permissions_failed");
    }
    // The failure must still leave a trace in the log. A lower bound is used, so the test does not
    // fix how many of the saves report it.
    EXPECT_GE(warnings, 1);
}

}  // namespace
}  // namespace quillon
