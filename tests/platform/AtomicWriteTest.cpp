// The atomic writer where the disk stops it: a full file system, a quota, an I/O
// error at any step. Whatever fails, the old file keeps its bytes, nothing temporary
// is left beside it, and the caller gets the error.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/SyscallFault.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

// Every entry of `folder` but the filler of a full tmpfs.
QStringList entriesBeside(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

}  // namespace

TEST(AtomicWrite, AFullFileSystemKeepsTheOldFileWholeAndReportsTheError) {
    test::SmallFileSystem disk;
    SCOPED_TRACE(disk.kind());
    const QString folder = disk.path() + QStringLiteral("/QuillonTodo");
    const QString path = folder + QStringLiteral("/mottos.json");
    const QByteArray before = R"({"version":1,"state":{"items":[]}})";
    ASSERT_FALSE(files::writeAtomically(path, before));

    disk.fill(before.size());
    // Small and large: even a few bytes need a block the full disk no longer has.
    for (const qsizetype size : {qsizetype(200), qsizetype(64 * 1024)}) {
        SCOPED_TRACE(size);
        const auto error = files::writeAtomically(path, QByteArray(size, 'x'));
        ASSERT_TRUE(error) << "a write that did not reach the disk was reported as done";
        EXPECT_EQ(error->domain, kPosixDomain);
        EXPECT_EQ(error->code, disk.isTmpfs() ? ENOSPC : EFBIG);
        EXPECT_FALSE(error->description.isEmpty());
        EXPECT_EQ(test::readFile(path), before);
        EXPECT_EQ(entriesBeside(folder), QStringList{QStringLiteral("mottos.json")}) << "a temporary file was left";
    }

    disk.release();
    ASSERT_FALSE(files::writeAtomically(path, "after"));
    EXPECT_EQ(test::readFile(path), QByteArray("after"));
    EXPECT_EQ(test::fileMode(path), 0600);
}

// Errors the kernel gives at each step of the write, made by strace on the real calls.
TEST(AtomicWrite, AFailureAtAnyStepKeepsTheOldFileAndReturnsItsErrno) {
    ASSERT_FALSE(test::straceProgram().isEmpty()) << "strace is needed (scripts/packages.txt)";
    struct Case {
        const char* calls;
        const char* error;
        int code;
    };
    const Case cases[] = {
        {"write,pwrite64,writev", "EDQUOT", EDQUOT},   // over quota while writing
        {"write,pwrite64,writev", "EIO", EIO},
        {"fsync,fdatasync", "EIO", EIO},               // delayed allocation fails at the flush
        {"fsync,fdatasync", "ENOSPC", ENOSPC},
        {"rename,renameat,renameat2", "EIO", EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.calls) + " " + c.error);
        test::TempFolder folder;
        const QString path = folder.file(QStringLiteral("preferences.json"));
        test::writeFile(path, "the old settings");
        const auto run = test::runWithFault(QStringLiteral(QUILLON_ATOMIC_WRITE_PROBE), {path, QStringLiteral("5000")},
                                            QString::fromLatin1(c.calls), QStringLiteral("error=") + c.error);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, 1) << "the failure was reported as success";
        EXPECT_EQ(run.output.trimmed().toInt(), c.code);
        EXPECT_EQ(test::readFile(path), QByteArray("the old settings"));
        EXPECT_EQ(entriesBeside(folder.path()), QStringList{QStringLiteral("preferences.json")});
    }
}

// Killed at any step, the folder holds the old file or the new one, whole.
TEST(AtomicWrite, AWriterKilledAtAnyStepLeavesTheOldOrTheNewFileWhole) {
    ASSERT_FALSE(test::straceProgram().isEmpty()) << "strace is needed (scripts/packages.txt)";
    for (const char* calls : {"write", "fsync", "rename,renameat,renameat2"}) {
        SCOPED_TRACE(calls);
        test::TempFolder folder;
        const QString path = folder.file(QStringLiteral("pomodoro.json"));
        test::writeFile(path, "old");
        const auto run = test::runWithFault(QStringLiteral(QUILLON_ATOMIC_WRITE_PROBE), {path, QStringLiteral("3000")},
                                            QString::fromLatin1(calls), QStringLiteral("signal=KILL"));
        ASSERT_TRUE(run.killed);
        const QByteArray left = test::readFile(path);
        EXPECT_TRUE(left == "old" || left == QByteArray(3000, 'n')) << left.size() << " bytes";
    }
}
