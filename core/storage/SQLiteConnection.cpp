#include "core/storage/SQLiteConnection.h"

#include <QFile>
#include <sqlite3.h>
#include <utility>

namespace quillon {

SQLiteConnection::~SQLiteConnection() { close(); }

SQLiteConnection::SQLiteConnection(SQLiteConnection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

SQLiteConnection& SQLiteConnection::operator=(SQLiteConnection&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

bool SQLiteConnection::open(const QString& path, int flags, QString& errorMessage) {
    close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite hands back a connection even when opening fails; it carries the message.
        errorMessage = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    return true;
}

void SQLiteConnection::close() {
    // close_v2 never fails for busy statements; every statement is finalised by its owner anyway.
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

bool SQLiteConnection::execute(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

QString SQLiteConnection::errorMessage() const {
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no open connection");
}

}  // namespace quillon
