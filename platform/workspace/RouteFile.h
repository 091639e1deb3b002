#pragma once
// Reading the files the openers of the default route read whole (mimeapps.list, desktop
// entries, defaults.list, mimeinfo.cache). GLib, xdg-mime and xdg-open read such a file
// whatever its size, so one this reading cannot take whole is never read as empty: the
// route that would meet it is refused instead.
#include <QByteArray>
#include <QString>
#include <optional>

namespace quillon::routeFile {

// What reading one file gave.
struct Read {
    std::optional<QByteArray> text;  // the whole file; nothing when it is absent or unreadable
    bool unreadable = false;         // it is there but could not be read whole: larger than
                                     // the read limit, not a regular file, an I/O error
};

// Reads `path`. A file that does not exist, or that no one could read (no permission, a
// folder in its place, a loop of links), is absent, as it is to the openers.
Read read(const QString& path);

}  // namespace quillon::routeFile
