/*
 * Runs one SQLite prepared statement through a single owned handle: prepare, bind, step, then read
 * columns. A null handle means that preparing failed or the statement was finalised; calls then
 * answer with a misuse code, zero, null or an empty view without reaching SQLite.
 */
#include "core/storage/SQLiteStatement.h"

#include <sqlite3.h>
#include <utility>

#include "core/storage/SQLiteConnection.h"

namespace quillon {

// The length -1 reads the text up to its terminator, and SQLite compiles only the first statement
// in it.
SQLiteStatement::SQLiteStatement(const SQLiteConnection& connection, const char* sql) {
    if (!connection.isOpen()) return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), sql, -1, &statement, nullptr) == SQLITE_OK) statement_ = statement;
    else sqlite3_finalize(statement);  // null after a failure; harmless
}

SQLiteStatement::~SQLiteStatement() { finalize(); }

void SQLiteStatement::finalize() {
    // The member is cleared as it is handed over, so the destructor does nothing after an explicit
    // finalize.
    if (statement_) sqlite3_finalize(std::exchange(statement_, nullptr));
}

// Parameter indexes start at 1, while the column readers below count from 0.
int SQLiteStatement::bindInt64(int index, qint64 value) {
    if (!statement_) return SQLITE_MISUSE;
    return sqlite3_bind_int64(statement_, index, value);
}

// A view whose data pointer is null is bound as SQL NULL, not as a zero-length blob.
int SQLiteStatement::bindBlob(int index, QByteArrayView bytes) {
    if (!statement_) return SQLITE_MISUSE;
    // The 64-bit form refuses an over-long value with SQLITE_TOOBIG instead of
    // truncating its length to an int.
    return sqlite3_bind_blob64(statement_, index, bytes.data(), static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
}

int SQLiteStatement::step() {
    if (!statement_) return SQLITE_MISUSE;
    return sqlite3_step(statement_);
}

// SQL NULL also reads as 0; columnIsNull tells the two apart.
qint64 SQLiteStatement::columnInt64(int column) const { return statement_ ? sqlite3_column_int64(statement_, column) : 0; }

bool SQLiteStatement::columnIsNull(int column) const {
    return !statement_ || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

QByteArrayView SQLiteStatement::columnBlob(int column) const {
    if (!statement_) return {};
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);  // after the blob call, as SQLite requires
    // NULL and a zero-length blob both end here, so callers cannot tell them apart by the view.
    if (!data || size <= 0) return {};
    return QByteArrayView(static_cast<const char*>(data), size);
}

}  // namespace quillon
