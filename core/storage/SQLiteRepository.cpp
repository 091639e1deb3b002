#include "core/storage/SQLiteRepository.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <system_error>

#include "core/environment/AppEnvironment.h"
#include "core/storage/SQLiteStatement.h"
#include "core/todo/TodoCoding.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"

namespace quillon {

namespace {

// The CHECK allows no id but 1, so the table can never hold a second row and the upsert has one
// fixed conflict target.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS app_state (id INTEGER PRIMARY KEY CHECK(id = 1), version INTEGER NOT NULL, payload BLOB NOT NULL)";
constexpr const char* kSelectRow = "SELECT version, payload FROM app_state WHERE id = 1";
// The first save inserts; each later one conflicts on id 1 and overwrites both columns, so version
// and payload change together.
constexpr const char* kUpsertRow =
    "INSERT INTO app_state(id, version, payload) VALUES(1, ?, ?) "
    "ON CONFLICT(id) DO UPDATE SET version=excluded.version, payload=excluded.payload";

// Rolls back an open transaction unless it was committed, whatever path leaves the save.
class TransactionGuard {
public:
    explicit TransactionGuard(SQLiteConnection& db) : db_(db) {}
    // This may run while the exception thrown by a save unwinds; execute reports failure by its
    // result and does not throw here.
    ~TransactionGuard() {
        if (!committed_) db_.execute("ROLLBACK");  // its own failure changes nothing for the caller
    }
    void markCommitted() { committed_ = true; }

private:
    SQLiteConnection& db_;
    bool committed_ = false;
};

}  // namespace

QString SQLiteRepository::defaultURL() { return AppEnvironment::current().databasePath(); }

SQLiteRepository::SQLiteRepository(const QString& url) : url_(url) {
    if (auto error = files::makeFolder(QFileInfo(url_).absolutePath())) {
        throw std::system_error(error->code, std::generic_category(), "Could not create the data folder");
    }

    QString message;
    if (!db_.open(url_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, message)) {
        throw StorageFailure::open(message);
    }
    // The synchronous setting belongs to the connection and is not stored in the file, so it is
    // issued at every open; the table statement does nothing once the table exists.
    for (const char* statement : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
        if (!db_.execute(statement)) {
            // The message is copied before closing, because errorMessage() can only report a
            // missing connection afterwards.
            const StorageFailure failure = StorageFailure::query(db_.errorMessage());
            db_.close();
            throw failure;
        }
    }

    // Files SQLite creates later are private through the process umask; these may predate it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QString path = url_ + QLatin1String(suffix);
        if (QFileInfo::exists(path)) files::setMode(path, 0600);
    }
}

TodoSnapshot SQLiteRepository::load() const {
    SQLiteStatement statement(db_, kSelectRow);
    if (!statement.isPrepared()) throw StorageFailure::query(db_.errorMessage());

    const int rc = statement.step();
    // Finishing without a row means nothing was ever saved, which is a normal first start and not
    // an error.
    if (rc == SQLITE_DONE) return TodoSnapshot{};
    if (rc != SQLITE_ROW) throw StorageFailure::query(db_.errorMessage());

    const qint64 version = statement.columnInt64(0);
    // The version is compared before the payload is looked at: a row with version 2 is reported as
    // unsupported, not as corrupt.
    if (version != kPayloadVersion) throw StorageFailure::unsupportedVersion(version);
    const QByteArrayView payload = statement.columnBlob(1);
    if (payload.isEmpty()) throw StorageFailure::corruptData();
    try {
        // fromRawData does not copy: the bytes still belong to the statement, which must stay
        // alive and unstepped until decoding ends.
        return decodeSnapshot(QByteArray::fromRawData(payload.data(), payload.size()));
    } catch (const DecodingError&) {
        throw StorageFailure::corruptData();
    }
}

void SQLiteRepository::save(const TodoSnapshot& snapshot) {
    encodeSnapshot(snapshot, payload_);  // before the database is touched

    // IMMEDIATE takes the write lock here, so a competing writer shows up before any work is done.
    // The guard is created only after this succeeds, so a failed begin triggers no rollback.
    if (!db_.execute("BEGIN IMMEDIATE TRANSACTION")) throw StorageFailure::query(db_.errorMessage());
    TransactionGuard transaction(db_);

    SQLiteStatement statement(db_, kUpsertRow);
    // The chain stops at the first failing step, so COMMIT is reached only after the upsert has
    // reported SQLITE_DONE.
    const bool written = statement.isPrepared() && statement.bindInt64(1, kPayloadVersion) == SQLITE_OK &&
                         statement.bindBlob(2, QByteArrayView(payload_.data(), static_cast<qsizetype>(payload_.size()))) == SQLITE_OK && statement.step() == SQLITE_DONE &&
                         db_.execute("COMMIT");
    if (written) {
        transaction.markCommitted();
        return;
    }
    // Take the message before finalising and rolling back can replace it.
    const StorageFailure failure = StorageFailure::query(db_.errorMessage());
    statement.finalize();
    throw failure;  // the guard rolls back
}

}  // namespace quillon
