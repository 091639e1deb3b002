#pragma once
// Reads a zip written by the exporter back with libzip, for checking its entries.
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

}  // namespace quillon::test
