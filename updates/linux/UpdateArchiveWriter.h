#pragma once
// Writes update archives (zip, Unix modes kept): a bundle folder for the release
// tool, or single entries (files, folders, links with any mode) for tests.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>
#include <sys/types.h>

namespace quillon {

struct UpdateArchiveEntry {
    QString name;     // folders end in "/"
    QByteArray data;  // a link's target for links
    mode_t mode = 0100644;  // type and permission bits
};

std::optional<QByteArray> writeUpdateArchive(const std::vector<UpdateArchiveEntry>& entries);
// Every file, folder and link below `folder` (not followed), names relative to it.
std::optional<QByteArray> packBundleFolder(const QString& folder);

}  // namespace quillon
