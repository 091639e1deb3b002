#include "updates/linux/UpdateArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QStringList>
#include <cerrno>
#include <memory>
#include <vector>

namespace quillon {

namespace {

UpdateError unpackError(const QString& why) {
    return engineError(updateError::unpacking, QStringLiteral("The update could not be unpacked: %1").arg(why));
}

struct ArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// The name's components, or nothing for a name that is not a plain relative path.
std::optional<QStringList> components(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0))) {
        return std::nullopt;
    }
    QString trimmed = name;
    if (trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    const QStringList parts = trimmed.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return std::nullopt;
    }
    return parts;
}

// Opens (creating when asked) each folder of `parts` below `root`, never following a link.
Fd openFolder(int root, const QStringList& parts, bool create) {
    Fd current(::dup(root));
    for (const QString& part : parts) {
        const QByteArray name = part.toUtf8();
        if (create && ::mkdirat(current.get(), name.constData(), 0700) != 0 && errno != EEXIST) return Fd();
        Fd next(::openat(current.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) return Fd();
        current = std::move(next);
    }
    return current;
}

// Whether a link at `parts` (its own name last) pointing at `target` stays inside the tree.
bool linkStaysInside(const QStringList& parts, const QString& target) {
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')) || target.contains(QChar(0))) return false;
    qsizetype depth = parts.size() - 1;  // the folder holding the link
    for (const QString& step : target.split(QLatin1Char('/'))) {
        if (step.isEmpty() || step == QLatin1String(".")) continue;
        if (step == QLatin1String("..")) {
            if (--depth < 0) return false;
        } else {
            ++depth;
        }
    }
    return true;
}

// Regular files, folders and links keep their read and execute bits and the owner's
// write bit; set-id, sticky, group- and world-write bits are dropped.
mode_t safeMode(mode_t mode, bool folder) {
    const mode_t permissions = mode & 0755;
    return folder ? (permissions | 0700) : (permissions | 0600);
}

}  // namespace

std::optional<UpdateError> unpackUpdateArchive(const QByteArray& archive, const QString& destination, UpdateArchiveLimits limits) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.constData(), static_cast<zip_uint64_t>(archive.size()), 0, &error);
    if (!source) return unpackError(QStringLiteral("no memory"));
    std::unique_ptr<zip_t, ArchiveClose> zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip) {
        zip_source_free(source);
        zip_error_fini(&error);
        return unpackError(QStringLiteral("not a valid archive"));
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || count > limits.maximumEntries) return unpackError(QStringLiteral("too many entries"));

    Fd root(::open(destination.toUtf8().constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!root.valid()) return unpackError(QStringLiteral("the staging folder cannot be opened"));

    qint64 total = 0;
    std::vector<char> buffer(64 * 1024);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
            return unpackError(QStringLiteral("an unreadable entry"));
        }
        const QString name = QString::fromUtf8(stat.name);
        const auto parts = components(name);
        if (!parts) return unpackError(QStringLiteral("an unsafe name: %1").arg(name));

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(zip.get(), static_cast<zip_uint64_t>(index), 0, &system, &attributes);
        mode_t mode = name.endsWith(QLatin1Char('/')) ? (S_IFDIR | 0755) : (S_IFREG | 0644);
        if (system == ZIP_OPSYS_UNIX && (attributes >> 16) != 0) mode = static_cast<mode_t>(attributes >> 16);
        const bool folder = S_ISDIR(mode);
        const bool link = S_ISLNK(mode);
        if (!folder && !link && !S_ISREG(mode)) return unpackError(QStringLiteral("a special file: %1").arg(name));
        // A bundle has no use for set-id programs: such an archive is refused outright.
        if (mode & (S_ISUID | S_ISGID)) return unpackError(QStringLiteral("a set-id file: %1").arg(name));
        if (stat.size > static_cast<zip_uint64_t>(limits.maximumTotalBytes - total)) {
            return unpackError(QStringLiteral("the archive is larger than allowed"));
        }
        const QStringList parents = parts->mid(0, parts->size() - 1);
        Fd parent = openFolder(root.get(), parents, true);
        if (!parent.valid()) return unpackError(QStringLiteral("a path runs through a link or a file: %1").arg(name));
        const QByteArray leaf = parts->last().toUtf8();

        if (folder) {
            if (::mkdirat(parent.get(), leaf.constData(), 0700) != 0 && errno != EEXIST) {
                return unpackError(QStringLiteral("a folder cannot be made: %1").arg(name));
            }
            Fd made(::openat(parent.get(), leaf.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!made.valid() || ::fchmod(made.get(), safeMode(mode, true)) != 0) {
                return unpackError(QStringLiteral("a folder cannot be made: %1").arg(name));
            }
            continue;
        }

        std::unique_ptr<zip_file_t, EntryClose> entry(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0));
        if (!entry) return unpackError(QStringLiteral("an entry cannot be read: %1").arg(name));
        QByteArray content;
        Fd out;
        if (!link) {
            out = Fd(::openat(parent.get(), leaf.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (!out.valid()) return unpackError(QStringLiteral("a file cannot be made: %1").arg(name));
        }
        zip_uint64_t read = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
            if (n < 0) return unpackError(QStringLiteral("an entry is damaged: %1").arg(name));
            if (n == 0) break;
            read += static_cast<zip_uint64_t>(n);
            if (read > stat.size) return unpackError(QStringLiteral("an entry holds more than it announced: %1").arg(name));
            if (link) {
                if (read > 4096) return unpackError(QStringLiteral("a link target is too long"));
                content.append(buffer.data(), n);
                continue;
            }
            qint64 written = 0;
            while (written < n) {
                const ssize_t w = ::write(out.get(), buffer.data() + written, static_cast<size_t>(n - written));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) return unpackError(QStringLiteral("a file cannot be written: %1").arg(name));
                written += w;
            }
        }
        if (read != stat.size) return unpackError(QStringLiteral("an entry is shorter than it announced: %1").arg(name));
        total += static_cast<qint64>(read);
        if (link) {
            const QString target = QString::fromUtf8(content);
            if (!linkStaysInside(*parts, target)) return unpackError(QStringLiteral("a link leaves the tree: %1").arg(name));
            if (::symlinkat(content.constData(), parent.get(), leaf.constData()) != 0) {
                return unpackError(QStringLiteral("a link cannot be made: %1").arg(name));
            }
        } else if (::fchmod(out.get(), safeMode(mode, false)) != 0) {
            return unpackError(QStringLiteral("a file cannot be made: %1").arg(name));
        }
    }
    return std::nullopt;
}

}  // namespace quillon
