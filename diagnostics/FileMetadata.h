#pragma once
// What an archive says about one data file: whether it exists, its size, mode
// and modification time, never its content. A symbolic link is reported as
// something other than a file and is not followed.
#include <QString>

#include "core/log/LogRecord.h"

namespace quillon {

// {"inspection": complete | skipped_nonregular | failed, "exists": true | false | unknown, ...}.
// Never fails: a failed look-up is described in the map.
LogFields diagnosticFileMetadata(const QString& path);

}  // namespace quillon
