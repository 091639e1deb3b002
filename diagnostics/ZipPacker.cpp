/*
 * Lists the folder's tree, registers each entry with libzip under a relative name and Unix mode,
 * then lets zip_close do the reading, compressing and writing. The source files must therefore
 * stay in place until packFolder returns. Once the archive is open, a failed entry or a failed
 * close discards it, removes the output path and throws.
 */
#include "diagnostics/ZipPacker.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "core/errors/PlatformFailure.h"
#include "diagnostics/DiagnosticExportFailure.h"
#include "platform/foundation/Error.h"

namespace quillon {
namespace {

struct Entry {
    QString name;  // relative to the folder's parent; folders end in "/"
    QString path;  // on disk
    bool folder = false;
};

std::vector<Entry> entriesOf(const QString& folder) {
    // Names are taken relative to the parent, so packing /tmp/report gives "report/" and
    // "report/logs/a.txt". The path must not end in a slash, since fileName() would then be empty.
    const QDir parent = QFileInfo(folder).dir();
    std::vector<Entry> entries{{QFileInfo(folder).fileName() + QLatin1Char('/'), folder, true}};
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const bool isFolder = it.fileInfo().isDir();
        QString name = parent.relativeFilePath(path);
        if (isFolder) name += QLatin1Char('/');
        entries.push_back({name, path, isFolder});
    }
    // QDirIterator promises no order. A folder's name, slash included, is a prefix of its
    // contents' names, so it sorts ahead of them.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// Zip keeps the Unix mode in the upper 16 bits of the external attributes: a file's 0100600
// (0x8180) becomes 0x81800000.
zip_uint32_t unixAttributes(bool folder) {
    return zip_uint32_t(folder ? (S_IFDIR | 0700) : (S_IFREG | 0600)) << 16;
}

}  // namespace

void packFolder(const QString& folder, const QString& zipPath) {
    int openError = 0;
    // ZIP_EXCL refuses an existing file, so the clean-up below does not remove an archive that was
    // already there at this point.
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_EXCL, &openError);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        // Only system-type errors carry an errno; libzip's own, such as "already exists", are
        // reported as EIO.
        const int systemError = zip_error_system_type(&error) == ZIP_ET_SYS ? zip_error_code_system(&error) : EIO;
        const QString description = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw PlatformFailure(Error::posix(systemError, description));
    }
    bool added = true;
    for (const Entry& entry : entriesOf(folder)) {
        const QByteArray name = entry.name.toUtf8();
        zip_int64_t index = -1;
        if (entry.folder) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_file(archive, QFile::encodeName(entry.path).constData(), 0, 0);
            if (source) {
                index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
                // zip_file_add takes over the source only when it succeeds.
                if (index < 0) zip_source_free(source);
            }
            if (index >= 0) zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
        }
        if (index < 0 || zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                          unixAttributes(entry.folder)) != 0) {
            added = false;
            break;
        }
    }
    // The files are read only now, while the archive is written.
    if (!added) {
        zip_discard(archive);
        QFile::remove(zipPath);
        throw DiagnosticExportFailure(DiagnosticExportFailure::Kind::archiveFailed);
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be freed.
        zip_discard(archive);
        QFile::remove(zipPath);
        throw DiagnosticExportFailure(DiagnosticExportFailure::Kind::archiveFailed);
    }
}

}  // namespace quillon
