#pragma once
// One prepared statement on an open connection, finalised when it goes out of
// scope (or earlier with `finalize`), so no path can leak it.
#include <QByteArrayView>
#include <QtGlobal>

struct sqlite3_stmt;

namespace quillon {

class SQLiteConnection;

class SQLiteStatement {
public:
    // Prepares `sql`; check `isPrepared()`, the connection's message says why not.
    SQLiteStatement(const SQLiteConnection& connection, const char* sql);
    ~SQLiteStatement();
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    bool isPrepared() const { return statement_ != nullptr; }
    void finalize();

    // Binding and stepping return SQLite's result codes.
    int bindInt64(int index, qint64 value);
    int bindBlob(int index, QByteArrayView bytes);  // SQLite keeps its own copy
    int step();

    qint64 columnInt64(int column) const;
    bool columnIsNull(int column) const;
    // Valid until the next step, reset or finalize.
    QByteArrayView columnBlob(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace quillon
