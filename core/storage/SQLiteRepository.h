#pragma once
// Keeps the to-do snapshot in an SQLite file: table `app_state` with one row
// holding a format version and the snapshot's JSON. The database runs in
// write-ahead-log mode with full synchronisation; every save replaces the row
// inside one immediate transaction, so a change is on disk entirely or not at
// all. A row it cannot read is reported and never touched.
//
// Failures: StorageFailure; a data folder that cannot be created throws
// std::system_error (generic category, the errno); a snapshot that cannot be
// encoded throws EncodingError before the database is touched.
#include <QString>
#include <string>

#include "core/errors/StorageFailure.h"
#include "core/storage/SQLiteConnection.h"
#include "core/todo/TodoSnapshot.h"

namespace quillon {

class SQLiteRepository {
public:
    // The payload format this version reads and writes.
    static constexpr qint64 kPayloadVersion = 1;

    // The database of this process: <data folder>/tasks.sqlite. The other stores
    // keep their files in the same folder.
    static QString defaultURL();

    // Opens (creating if needed) the database at `url`.
    explicit SQLiteRepository(const QString& url);
    SQLiteRepository(const SQLiteRepository&) = delete;
    SQLiteRepository& operator=(const SQLiteRepository&) = delete;

    // The stored snapshot, or the empty snapshot when no row exists. Never writes.
    TodoSnapshot load() const;
    // Replaces the stored snapshot. On failure the previous row stays.
    void save(const TodoSnapshot& snapshot);

    const QString& url() const { return url_; }

private:
    QString url_;
    SQLiteConnection db_;
    std::string payload_;  // reused by every save, so a large list is not reallocated each time
};

}  // namespace quillon
