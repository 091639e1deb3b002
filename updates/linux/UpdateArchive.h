#pragma once
// Unpacks a verified update archive (zip) from its bytes in memory into an empty
// folder, refusing anything that could write outside it or smuggle in privileges:
// absolute names, names holding a NUL byte, "..", backslashes, empty or "." components
// (but for one leading "./", which is the root, as is the "./" entry of an archive packed
// from inside the bundle),
// entries other than regular files, folders and symbolic links (devices, FIFOs,
// sockets), links whose target is absolute, leaves the tree or loops (resolved through
// the archive's other links, in any order, as the system would follow them), writing
// through a link, duplicate names, set-id files, and entries or totals beyond the
// caps, including data longer than its entry announced. Links are made after every
// other entry. Sticky, group- and world-writable bits are dropped. A name is the one
// stored, or the UTF-8 one of an Info-ZIP Unicode Path field made for it, as libzip
// reads it (the entry's first such field, when valid). Entries followed by a data
// descriptor are read whether or not their local header also carries the sizes, as
// bsdtar writes them.
#include <QByteArray>
#include <QString>
#include <optional>

#include "updates/engine/UpdateError.h"

namespace quillon {

struct UpdateArchiveLimits {
    int maximumEntries = 20000;
    qint64 maximumTotalBytes = 1024LL * 1024 * 1024;
};

// nullopt on success; otherwise an unpacking error (3000) and the folder may hold a
// partial tree (the caller removes it).
std::optional<UpdateError> unpackUpdateArchive(const QByteArray& archive, const QString& destination,
                                               UpdateArchiveLimits limits = {});

}  // namespace quillon
