/*
 * Builds a zip archive wholly in memory, either from a list of entries or from a folder on disk.
 * The folder walk turns what it finds into entries (relative name, Unix mode, data) and passes
 * them to the writer, which returns the finished bytes. A symbolic link travels as an entry whose
 * data is its target and whose mode marks it as a link, the form unpackUpdateArchive reads back.
 */
#include "updates/linux/UpdateArchiveWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace quillon {

std::optional<QByteArray> writeUpdateArchive(const std::vector<UpdateArchiveEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) return std::nullopt;
    // Closing the archive drops libzip's own reference to the buffer; this extra one keeps it
    // alive so the bytes can be read afterwards.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        return std::nullopt;
    }
    bool ok = true;
    for (const UpdateArchiveEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        zip_int64_t index = -1;
        if (S_ISDIR(entry.mode)) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The data is copied by libzip when the archive is closed; keep it alive until then.
            auto* copy = static_cast<char*>(::malloc(std::max<qsizetype>(entry.data.size(), 1)));
            memcpy(copy, entry.data.constData(), entry.data.size());
            // The last argument hands the copy to the source, which releases it with free(), hence
            // malloc above. If no source is made, the copy is still ours.
            zip_source_t* source = zip_source_buffer(archive, copy, entry.data.size(), 1);
            if (!source) {
                ::free(copy);
                ok = false;
                break;
            }
            // A repeated file name replaces the earlier entry instead of failing. The archive owns
            // the source only if this succeeds.
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (index < 0) zip_source_free(source);
        }
        // The Unix mode, file type included, sits in the upper 16 bits: a regular file with 0644
        // is 0x81A4, stored as 0x81A40000. The unpacker shifts it back down to tell links, folders
        // and files apart.
        if (index < 0 ||
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(entry.mode) << 16) != 0) {
            ok = false;
            break;
        }
    }
    if (!ok) zip_discard(archive);
    // A discarded archive must not be closed, so the test of ok comes first. A failed close leaves
    // the archive open, and it still has to be discarded.
    if (!ok || zip_close(archive) != 0) {
        if (ok) zip_discard(archive);
        zip_source_free(buffer);
        return std::nullopt;
    }
    QByteArray result;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        result.resize(static_cast<qsizetype>(size));
        zip_source_read(buffer, result.data(), static_cast<zip_uint64_t>(size));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return result;
}

std::optional<QByteArray> packBundleFolder(const QString& folder) {
    std::vector<UpdateArchiveEntry> entries;
    const QDir root(folder);
    // Hidden brings in dot files and System brings in broken links; linked folders are listed but
    // not entered.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) paths.append(it.next());
    // Directory order depends on the file system; sorting makes the entry order repeatable and
    // puts a folder before its contents.
    paths.sort();
    for (const QString& path : paths) {
        struct stat info {};
        // lstat describes the link itself, where stat would pack the file it points to.
        if (::lstat(path.toUtf8().constData(), &info) != 0) return std::nullopt;
        UpdateArchiveEntry entry;
        entry.name = root.relativeFilePath(path);
        entry.mode = info.st_mode;
        if (S_ISDIR(info.st_mode)) {
            entry.name += QLatin1Char('/');
        } else if (S_ISLNK(info.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.toUtf8().constData(), target, sizeof target);
            if (n < 0) return std::nullopt;
            // readlink writes no terminating NUL, so the length has to come from n.
            entry.data = QByteArray(target, n);
        } else if (S_ISREG(info.st_mode)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
            entry.data = file.readAll();
        } else {
            // Sockets, FIFOs and devices end the packing with no archive; the unpacker refuses
            // such entries too.
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    return writeUpdateArchive(entries);
}

}  // namespace quillon
