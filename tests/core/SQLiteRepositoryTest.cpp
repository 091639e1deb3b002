/*
 * Runs SQLiteRepository against real database files in a temporary folder and checks what it
 * stores, what it refuses and what it leaves behind. The repository does the saving and loading,
 * while RawDatabase opens the same file separately to plant rows, hold locks, add triggers or read
 * the table back. Failure tests capture the thrown StorageFailure with storageFailureOf, then load
 * again or compare file bytes to show that the earlier data survived. Scopes matter throughout,
 * because closing the last connection folds the write-ahead log into the main file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <limits>
#include <sqlite3.h>
#include <system_error>

#include "core/environment/AppEnvironment.h"
#include "core/errors/EncodingError.h"
#include "core/storage/SQLiteRepository.h"
#include "core/todo/TodoCoding.h"
#include "tests/core/TodoFixtures.h"
#include "tests/support/TempFolders.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// A second, independent connection that plays other writers and inspects the file.
class RawDatabase {
public:
    // Creates a missing file but not a missing folder, so the parent must exist first. EXPECT is
    // used because gtest's ASSERT macros return from the function and can't be used in a
    // constructor.
    explicit RawDatabase(const QString& path) {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    }
    ~RawDatabase() { sqlite3_close(db_); }

    void exec(const char* sql) {
        char* message = nullptr;
        // SQLite allocates the error text, so it must be released with sqlite3_free, which also
        // accepts the null left after success.
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &message), SQLITE_OK) << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }
    // Every row of a query, columns joined by '|', rows by '\n'.
    std::string rows(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        std::string text;
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            if (!text.empty()) text += '\n';
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (i) text += '|';
                // SQLite converts numbers and blobs to zero-terminated text here, so a JSON
                // payload can be compared as a string. A null pointer stands for SQL NULL.
                const auto* value = sqlite3_column_text(statement, i);
                text += value ? reinterpret_cast<const char*>(value) : "NULL";
            }
        }
        sqlite3_finalize(statement);
        return text;
    }
    // Bypasses the repository's own checks, so a test can store a version or payload that save
    // would not write. The table must already exist, and the row with id 1 is replaced if there is
    // one.
    void insertRow(qint64 version, const QByteArray& payload) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO app_state(id, version, payload) VALUES(1, ?, ?)", -1, &statement, nullptr), SQLITE_OK);
        sqlite3_bind_int64(statement, 1, version);
        // An empty QByteArray still gives a non-null pointer, so it is stored as a zero-length
        // blob and passes the NOT NULL constraint. SQLITE_TRANSIENT makes SQLite take its own
        // copy.
        sqlite3_bind_blob(statement, 2, payload.constData(), int(payload.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
    }

private:
    sqlite3* db_ = nullptr;
};

// Other exception types pass through and fail the test in gtest. If nothing is thrown, the failure
// is recorded and a placeholder is returned, so the caller's later checks still run.
StorageFailure storageFailureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const StorageFailure& failure) {
        return failure;
    }
    ADD_FAILURE() << "no StorageFailure was thrown";
    return StorageFailure::open(QStringLiteral("none"));
}

// The names must yield at least one item, because first() on an empty list is invalid.
TodoSnapshot sampleSnapshot(const char* names) {
    TodoSnapshot s;
    s.active = items(names);
    s.selectedID = s.active.first().id;
    s.menuBarEntry = false;
    return s;
}

class SQLiteRepositoryTest : public ::testing::Test {
protected:
    // The two subfolders don't exist at the start, so opening a repository here also tests that it
    // creates them.
    QString path() const { return folder.file(QStringLiteral("data/QuillonTodo/tasks.sqlite")); }
    // Creates the database with its table through the repository, then closes it.
    void createDatabase() { SQLiteRepository repository(path()); }

    TempFolder folder;
};

}  // namespace

TEST_F(SQLiteRepositoryTest, ANewDatabaseHoldsExactlyTheTableAndNoRow) {
    SQLiteRepository repository(path());
    EXPECT_EQ(repository.load(), TodoSnapshot{});

    RawDatabase raw(path());
    // The single expected line also proves that no index, trigger or second table was created. The
    // CHECK on id limits the table to one row.
    EXPECT_EQ(raw.rows("SELECT type, name, sql FROM sqlite_master"),
              "table|app_state|CREATE TABLE app_state (id INTEGER PRIMARY KEY CHECK(id = 1), version INTEGER NOT NULL, "
              "payload BLOB NOT NULL)");
    EXPECT_EQ(raw.rows("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.rows("SELECT count(*) FROM app_state"), "0") << "loading never writes";
    // Both connections are still open at this point, which keeps the -wal and -shm files on disk
    // to be checked.
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(fileMode(path() + QLatin1String(suffix)), 0600) << suffix;
    EXPECT_EQ(fileMode(QFileInfo(path()).absolutePath()), 0700);
}

TEST_F(SQLiteRepositoryTest, SavesReplaceTheOneRowAndSurviveReopening) {
    const TodoSnapshot first = sampleSnapshot("AB");
    TodoSnapshot second = sampleSnapshot("CDE");
    second.archived = {archivedItem('X')};
    {
        SQLiteRepository repository(path());
        repository.save(first);
        repository.save(second);
        EXPECT_EQ(repository.load(), second);
    }
    RawDatabase raw(path());
    // A single line in the result shows that the second save replaced the first instead of adding
    // a row. The payload must be a blob holding exactly the bytes of encodeSnapshot.
    EXPECT_EQ(raw.rows("SELECT id, version, typeof(payload), payload FROM app_state"),
              "1|1|blob|" + encodeSnapshot(second).toStdString());
    EXPECT_EQ(SQLiteRepository(path()).load(), second);
}

TEST_F(SQLiteRepositoryTest, ExistingFilesBecomePrivateWhenOpened) {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    RawDatabase other(path());  // kept open, so the write-ahead files stay
    other.exec("PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QString file = path() + QLatin1String(suffix);
        ASSERT_TRUE(QFile::exists(file)) << suffix;
        // Read and write for the owner plus read for group and others is 0644, so the later 0600
        // can only come from the repository opening the files.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        ASSERT_EQ(fileMode(file), 0644);
    }
    SQLiteRepository repository(path());
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(fileMode(path() + QLatin1String(suffix)), 0600) << suffix;
}

TEST_F(SQLiteRepositoryTest, UnreadableRowsAreReportedAndTheFileIsLeftUnchanged) {
    const QByteArray valid = encodeSnapshot(sampleSnapshot("AB"));
    QByteArray unknownMode = R"({"active":[],"archived":[],"session":{"itemID":"00000041-0000-0000-0000-000000000000",)"
                             R"("mode":"timer","phase":"paused","elapsedBeforeRun":1}})";
    struct Case {
        const char* name;
        qint64 version;
        QByteArray payload;
        QString description;
    };
    const QString corrupt = QStringLiteral("本地数据无法读取；原文件未被更改");
    // Integer division gives 8388608 / 3 = 2796202, doubled to 5592404 copies of three bytes, or
    // 16777212 bytes. Chopping the last comma leaves a valid list body.
    QByteArray tinyObjects = QByteArray("{},").repeated(8 * 1024 * 1024 / 3 * 2);
    tinyObjects.chop(1);
    const Case cases[] = {
        {"version 2", 2, valid, QStringLiteral("数据版本 2 高于当前应用支持的版本")},
        {"version 0", 0, valid, QStringLiteral("数据版本 0 高于当前应用支持的版本")},
        {"negative version", -1, valid, QStringLiteral("数据版本 -1 高于当前应用支持的版本")},
        // 2^32 + 1 must not be narrowed to 1 and read as the current version.
        {"version beyond 32 bits", 4294967297LL, valid, QStringLiteral("数据版本 4294967297 高于当前应用支持的版本")},
        {"payload not JSON", 1, QByteArray("not json"), corrupt},
        {"empty payload", 1, QByteArray(""), corrupt},
        {"payload without archived", 1, QByteArray(R"({"active":[]})"), corrupt},
        {"unknown mode", 1, unknownMode, corrupt},
        // Valid JSON, but nested far deeper than any snapshot: refused before it is parsed.
        {"payload nested 100,000 deep", 1,
         R"({"active":[],"archived":[],"deep":)" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}", corrupt},
        // Far more values than the app ever writes, beside the lists or inside one to-do.
        {"16 MB of {} beside the lists", 1, R"({"active":[],"archived":[],"wide":[)" + tinyObjects + "]}", corrupt},
        {"{} inside one to-do", 1,
         R"({"active":[{"id":"00000041-0000-0000-0000-000000000000","title":"A","subtasks":[],"createdAt":1,"notes":[)" +
             tinyObjects + "]}],\"archived\":[]}",
         corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        createDatabase();
        {
            RawDatabase raw(path());
            raw.insertRow(c.version, c.payload);
        }
        // The raw connection has closed by now, so the planted row is in the main file and these
        // bytes include it.
        const QByteArray before = readFile(path());
        ASSERT_FALSE(before.isEmpty());
        {
            // The repository is closed before the second comparison, so a write that reaches the
            // main file only on closing would be noticed too.
            SQLiteRepository repository(path());
            const StorageFailure failure = storageFailureOf([&] { repository.load(); });
            EXPECT_EQ(failure.description(), c.description);
        }
        EXPECT_EQ(readFile(path()), before);
        // The next case then starts from a newly created database.
        QFile::remove(path());
    }
}

TEST_F(SQLiteRepositoryTest, AFailedStatementRollsBackAndKeepsThePreviousRow) {
    SQLiteRepository repository(path());
    const TodoSnapshot first = sampleSnapshot("AB");
    const TodoSnapshot second = sampleSnapshot("CD");
    repository.save(first);
    {
        RawDatabase raw(path());
        // The trigger fires on UPDATE only, so it needs the row from the first save. RAISE(ABORT)
        // undoes the statement but leaves the transaction open, so the repository has to roll back
        // itself.
        raw.exec("CREATE TRIGGER refuse BEFORE UPDATE ON app_state BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    const StorageFailure failure = storageFailureOf([&] { repository.save(second); });
    EXPECT_EQ(failure.kind(), StorageFailure::Case::query);
    EXPECT_EQ(failure.description(), QStringLiteral("无法保存本地数据：refused by test"));
    EXPECT_EQ(repository.load(), first);

    // The transaction was ended: another writer gets the lock, and the next save works.
    {
        RawDatabase raw(path());
        raw.exec("BEGIN IMMEDIATE; DROP TRIGGER refuse; COMMIT;");
    }
    repository.save(second);
    EXPECT_EQ(repository.load(), second);
}

TEST_F(SQLiteRepositoryTest, AnotherWriterMakesTheSaveFailAtOnce) {
    SQLiteRepository repository(path());
    const TodoSnapshot first = sampleSnapshot("AB");
    repository.save(first);
    RawDatabase other(path());
    // BEGIN IMMEDIATE takes the write lock straight away, without waiting for a first write.
    other.exec("BEGIN IMMEDIATE");
    const StorageFailure failure = storageFailureOf([&] { repository.save(sampleSnapshot("CD")); });
    EXPECT_EQ(failure, StorageFailure::query(QStringLiteral("database is locked")));
    other.exec("ROLLBACK");
    EXPECT_EQ(repository.load(), first);
}

TEST_F(SQLiteRepositoryTest, ASnapshotThatCannotBeEncodedNeverReachesTheDatabase) {
    SQLiteRepository repository(path());
    const TodoSnapshot first = sampleSnapshot("AB");
    repository.save(first);
    TodoSnapshot broken = first;
    // JSON has no way to write infinity, so encoding must throw. The change is made to a copy, and
    // first stays valid for the comparison below.
    broken.active[0].createdAt = Date(std::numeric_limits<double>::infinity());
    EXPECT_THROW(repository.save(broken), EncodingError);
    EXPECT_EQ(repository.load(), first);
    repository.save(first);  // no transaction was left open
}

TEST_F(SQLiteRepositoryTest, OpeningFailuresAreReportedByKind) {
    // The folder cannot be made: the file system's own error.
    writeFile(folder.file(QStringLiteral("blocker")), "x");
    try {
        SQLiteRepository repository(folder.file(QStringLiteral("blocker/tasks.sqlite")));
        ADD_FAILURE() << "opened below a regular file";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ENOTDIR);
    }

    // The path is a folder: the database cannot be opened.
    QDir().mkpath(folder.file(QStringLiteral("folder.sqlite")));
    // The prefix check alone would pass with no detail after it, so message() is also required to
    // be non-empty.
    const StorageFailure openFailure = storageFailureOf([&] { SQLiteRepository(folder.file(QStringLiteral("folder.sqlite"))); });
    EXPECT_EQ(openFailure.kind(), StorageFailure::Case::open);
    EXPECT_TRUE(openFailure.description().startsWith(QStringLiteral("无法打开本地数据："))) << openFailure.description().toStdString();
    EXPECT_FALSE(openFailure.message().isEmpty());

    // Not a database: the first statement fails, and the file is not touched.
    const QString garbage = folder.file(QStringLiteral("garbage.sqlite"));
    // The content has to be non-empty, since SQLite treats a zero-length file as a new database.
    // Here it is 31 * 200 = 6200 bytes without a valid header.
    const QByteArray bytes = QByteArray("this is not an SQLite database ").repeated(200);
    writeFile(garbage, bytes);
    // Braces are needed: with parentheses around a plain name, C++ would read this as declaring a
    // variable called garbage.
    const StorageFailure queryFailure = storageFailureOf([&] { SQLiteRepository{garbage}; });
    EXPECT_EQ(queryFailure, StorageFailure::query(QStringLiteral("file is not a database")));
    EXPECT_EQ(readFile(garbage), bytes);
}

// Only asks for the path and opens no repository, so it needs no fixture or temporary folder.
TEST(SQLiteRepositoryLocation, DefaultsToTheDevelopmentDataFolderOutsideABundle) {
    EXPECT_TRUE(SQLiteRepository::defaultURL().endsWith(QStringLiteral("/QuillonTodo-Development/tasks.sqlite")))
        << SQLiteRepository::defaultURL().toStdString();
}
