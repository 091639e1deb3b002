/*
 * Checks that a bookmark made from a file leads back to it, and what resolving reports once the
 * file has changed. Each test creates the bytes while the target exists, alters the disk and then
 * resolves. An answer has a path and a stale flag, and an empty optional is kept for bytes that
 * can't be used.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "platform/workspace/Bookmark.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

class BookmarkTest : public ::testing::Test {
protected:
    // Must stay declared before file, whose initialiser calls it.
    TempFolder folder;
    QString file = folder.file(QStringLiteral("report.txt"));
    // Knows no application, so resolving can rely on nothing but what the bytes hold.
    bookmark::ApplicationLookup noApplications = [](const QString&) { return std::optional<QString>(); };

    void SetUp() override { writeFile(file, "first"); }
};

TEST_F(BookmarkTest, ResolvesToTheSameThingUntilItIsReplaced) {
    const auto bytes = bookmark::create(file);
    ASSERT_TRUE(bytes.has_value());
    auto resolution = bookmark::resolve(*bytes, noApplications);
    ASSERT_TRUE(resolution.has_value());
    EXPECT_EQ(resolution->path, file);
    EXPECT_FALSE(resolution->stale);

    // Another file under the same name (a new inode) makes the bookmark stale.
    const QString other = folder.file(QStringLiteral("other.txt"));
    // Written while the first file still exists, so the two can't share an inode number; a file
    // made after the removal might be given the old one.
    writeFile(other, "second");
    // QFile::rename doesn't overwrite, so the name has to be free first.
    QFile::remove(file);
    ASSERT_TRUE(QFile::rename(other, file));
    resolution = bookmark::resolve(*bytes, noApplications);
    ASSERT_TRUE(resolution.has_value());
    EXPECT_TRUE(resolution->stale);
}

TEST_F(BookmarkTest, AMissingTargetResolvesToItsOldPathForTheCallerToReport) {
    const auto bytes = bookmark::create(file);
    QFile::remove(file);
    const auto resolution = bookmark::resolve(*bytes, noApplications);
    ASSERT_TRUE(resolution.has_value());
    EXPECT_EQ(resolution->path, file);
    EXPECT_FALSE(resolution->stale);
}

TEST_F(BookmarkTest, AMovedApplicationIsFoundAgainByItsID) {
    // The id is stored in the bytes and handed to the lookup once the path no longer exists. The
    // path it returns is taken as it is: nothing was written there. Stale tells the caller that
    // the target has changed.
    const auto bytes = bookmark::create(file, QStringLiteral("editor.desktop"));
    QFile::remove(file);
    const QString moved = folder.file(QStringLiteral("editor.desktop"));
    const auto resolution = bookmark::resolve(*bytes, [&](const QString& id) {
        return id == QStringLiteral("editor.desktop") ? std::optional(moved) : std::nullopt;
    });
    ASSERT_TRUE(resolution.has_value());
    EXPECT_EQ(resolution->path, moved);
    EXPECT_TRUE(resolution->stale);
}

TEST_F(BookmarkTest, CreatingNeedsAnExistingTargetAndDamagedBytesAreRefused) {
    Error error;
    EXPECT_FALSE(bookmark::create(folder.file(QStringLiteral("none")), {}, &error).has_value());
    EXPECT_EQ(error.domain, kPosixDomain);
    EXPECT_EQ(error.code, ENOENT);

    // In turn: no JSON, another format version, a relative path, a negative device number, and
    // arrays nested 100000 deep, which must be refused without exhausting the stack. The domain
    // also has to change from the POSIX one set above.
    for (const QByteArray& damaged : {QByteArray("garbage"), QByteArray(R"({"v":2,"path":"/x","dev":1,"ino":1})"),
                                      QByteArray(R"({"v":1,"path":"relative","dev":1,"ino":1})"),
                                      QByteArray(R"({"v":1,"path":"/x","dev":-1,"ino":1})"),
                                      R"({"v":1,"path":"/x","dev":1,"ino":1,"deep":)" + QByteArray(100000, '[') +
                                          QByteArray(100000, ']') + "}"}) {
        EXPECT_FALSE(bookmark::resolve(damaged, noApplications, &error).has_value()) << damaged.constData();
        EXPECT_EQ(error.domain, kApplicationDomain);
    }
}

}  // namespace
}  // namespace quillon::test
