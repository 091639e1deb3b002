#pragma once
// What kind of thing lies at a chosen path: a folder, a regular file, or an
// application (a regular ".desktop" file whose entry has Type=Application).
#include <QString>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/workspace/Workspace.h"

namespace quillon {

struct LocalTargetFacts {
    bool isDirectory = false;
    bool isApplication = false;
    bool isRegularFile = false;
};

// The facts of `path` (symbolic links followed); nothing, with the errno-carrying error
// (ENOENT when missing), when the path cannot be examined.
std::optional<LocalTargetFacts> readLocalTargetFacts(const QString& path, const Workspace& workspace, Error* error = nullptr);

// The name the desktop shows for a target: an application's Name, else the file name
// (an application entry without a name loses its ".desktop").
QString localTargetDisplayName(const QString& path, const Workspace& workspace);

}  // namespace quillon
