#pragma once
// How much one reading of the application folders may list and read. A real system's
// folders are a small part of both; past either the reading gives up, and the default
// route that needs it is refused (the folders may hold links without end).
#include <QtGlobal>

namespace quillon::readingBudget {

constexpr int kFolders = 4096;
constexpr qint64 kBytes = 256LL * 1024 * 1024;

}  // namespace quillon::readingBudget
