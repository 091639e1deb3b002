// The file metadata of a diagnostics archive, from lstat: links and folders are
// never followed or opened.
#include "diagnostics/DiagnosticExporter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/TextFormat.h"

namespace quillon {

// Each result carries "inspection" and "exists", and the details follow for regular files alone.
// lstat describes a symbolic link itself, so a link is reported as existing and nonregular even
// when its target is gone.
LogFields DiagnosticExporter::metadata(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (lstat(native.constData(), &info) != 0) {
        // A missing file is a valid answer, not a failure: the exporter raises an issue for
        // "failed" only.
        if (errno == ENOENT) return {{"inspection", "complete"}, {"exists", "false"}};
        return {{"inspection", "failed"},
                {"exists", "unknown"},
                {"error", DiagnosticLog::errorCode(Error::posix(errno))}};
    }
    if (!S_ISREG(info.st_mode)) return {{"inspection", "skipped_nonregular"}, {"exists", "true"}};
    const double modified = double(info.st_mtim.tv_sec) + double(info.st_mtim.tv_nsec) / 1e9;
    // The mode keeps the set-id and sticky bits: 0600 gives "600", 04755 gives "4755".
    return {{"inspection", "complete"},
            {"exists", "true"},
            {"readable", access(native.constData(), R_OK) == 0 ? "true" : "false"},
            {"bytes", QString::number(qint64(info.st_size))},
            {"permissions", QString::asprintf("%03o", unsigned(info.st_mode & 07777))},
            {"modified_at", iso8601WithFraction(Date::fromUnix(modified))}};
}

}  // namespace quillon
