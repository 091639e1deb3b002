/*
 * Reads an archive in two independent ways. readZip lets libzip list and unpack the entries, while
 * centralDirectoryFlags walks the raw bytes from the end record to the directory headers. Both
 * return a map by name, empty if the file cannot be opened.
 */
#include "tests/diagnostics/ZipReading.h"

#include <zip.h>

#include <QFile>

namespace quillon::test {

std::map<QString, ZipEntry> readZip(const QString& path) {
    std::map<QString, ZipEntry> entries;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0) continue;
        ZipEntry entry;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &system, &attributes);
        // The upper 16 bits hold the Unix mode: 0x81800000 gives 0x8180, which is 0100600.
        entry.mode = attributes >> 16;
        if (zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0)) {
            entry.bytes.resize(qsizetype(stat.size));
            const zip_int64_t read = zip_fread(file, entry.bytes.data(), stat.size);
            // A failed read leaves no bytes and a short one only those received.
            entry.bytes.truncate(read < 0 ? 0 : qsizetype(read));
            zip_fclose(file);
        }
        entries[QString::fromUtf8(stat.name)] = entry;
    }
    zip_close(archive);
    return entries;
}

}  // namespace quillon::test

namespace quillon::test {
namespace {

unsigned little16(const QByteArray& bytes, qsizetype at) {
    // Low byte first: 0x34 0x12 gives 0x1234. The uchar cast keeps bytes above 0x7F from turning
    // negative.
    return unsigned(uchar(bytes[at])) | unsigned(uchar(bytes[at + 1])) << 8;
}
unsigned little32(const QByteArray& bytes, qsizetype at) { return little16(bytes, at) | little16(bytes, at + 2) << 16; }

}  // namespace

std::map<QString, unsigned> centralDirectoryFlags(const QString& path) {
    std::map<QString, unsigned> flags;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return flags;
    const QByteArray bytes = file.readAll();
    // The end-of-central-directory record: its signature, searched from the end.
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // 22 bytes is the record's fixed part, so the reads below stay inside the file.
    if (end < 0 || end + 22 > bytes.size()) return flags;
    const unsigned count = little16(bytes, end + 10);
    qsizetype at = little32(bytes, end + 16);
    for (unsigned i = 0; i < count && at + 46 <= bytes.size(); ++i) {
        if (little32(bytes, at) != 0x02014b50) break;
        const unsigned flag = little16(bytes, at + 8);
        const unsigned nameLength = little16(bytes, at + 28);
        const unsigned extraLength = little16(bytes, at + 30);
        const unsigned commentLength = little16(bytes, at + 32);
        flags[QString::fromUtf8(bytes.mid(at + 46, nameLength))] = flag;
        // Headers vary in length: 46 fixed bytes, then name, extra field and comment. A 20-byte
        // name alone puts the next header 66 bytes on.
        at += 46 + nameLength + extraLength + commentLength;
    }
    return flags;
}

}  // namespace quillon::test
