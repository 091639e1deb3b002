#pragma once
// Reads a zip written by the exporter back with libzip, for checking its entries,
// and its central directory by hand, for the flags libzip does not show.
#include <QByteArray>
#include <QString>
#include <map>

namespace quillon::test {

struct ZipEntry {
    QByteArray bytes;
    unsigned mode = 0;  // the Unix mode stored with the entry (type and permission bits)
};

// Every entry by name; empty when the file is not a readable zip.
std::map<QString, ZipEntry> readZip(const QString& path);

// The general-purpose flags of every entry of the central directory, by name.
std::map<QString, unsigned> centralDirectoryFlags(const QString& path);

inline constexpr unsigned kUtf8NameFlag = 0x0800;

}  // namespace quillon::test
