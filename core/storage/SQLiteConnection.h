#pragma once
// A thin owner of one SQLite connection: opened once, closed when the owner
// goes away, never copied. Callers read SQLite's own message after a failure.
#include <QString>

struct sqlite3;

namespace quillon {

class SQLiteConnection {
public:
    SQLiteConnection() = default;
    ~SQLiteConnection();
    SQLiteConnection(const SQLiteConnection&) = delete;
    SQLiteConnection& operator=(const SQLiteConnection&) = delete;
    SQLiteConnection(SQLiteConnection&& other) noexcept;
    SQLiteConnection& operator=(SQLiteConnection&& other) noexcept;

    // Opens `path` with the SQLite open flags. On failure nothing stays open
    // and `errorMessage` holds SQLite's message.
    bool open(const QString& path, int flags, QString& errorMessage);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs one or more statements that return no rows; false on failure.
    bool execute(const char* sql);
    // SQLite's message for the last failure on this connection.
    QString errorMessage() const;

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace quillon
