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
        entry.mode = attributes >> 16;
        if (zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0)) {
            entry.bytes.resize(qsizetype(stat.size));
            const zip_int64_t read = zip_fread(file, entry.bytes.data(), stat.size);
            entry.bytes.truncate(read < 0 ? 0 : qsizetype(read));
            zip_fclose(file);
        }
        entries[QString::fromUtf8(stat.name)] = entry;
    }
    zip_close(archive);
    return entries;
}

}  // namespace quillon::test
