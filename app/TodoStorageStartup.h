#pragma once
// Opens the to-do database at start and reads it once. A failure is written to
// standard error and the app runs on without storage, so a file it could not
// read is never overwritten.
#include <QString>
#include <memory>

#include "core/storage/SQLiteRepository.h"

namespace quillon {

std::unique_ptr<SQLiteRepository> openTodoStorage(const QString& path);

}  // namespace quillon
