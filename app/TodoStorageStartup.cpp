/*
 * Turns any standard exception or StorageFailure from opening the database into one line on
 * standard error and a null result, which callers must check for.
 */
#include "app/TodoStorageStartup.h"

#include <cstdio>
#include <exception>

namespace quillon {

namespace {

void report(const QString& what) {
    std::fprintf(stderr, "quillon-todo: to-do storage unavailable: %s\n", what.toLocal8Bit().constData());
}

}  // namespace

std::unique_ptr<SQLiteRepository> openTodoStorage(const QString& path) {
    try {
        auto repository = std::make_unique<SQLiteRepository>(path);
        // Loading belongs inside the try: if it throws, the repository is destroyed on the way out
        // and null is returned.
        repository->load();
        return repository;
    } catch (const StorageFailure& failure) {
        report(failure.description());
    } catch (const std::exception& error) {
        report(QString::fromLocal8Bit(error.what()));
    }
    return nullptr;
}

}  // namespace quillon
