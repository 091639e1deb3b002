#include "updates/linux/UpdateArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QStringList>
#include <cerrno>
#include <map>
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

// The name's components, or nothing for a name that is not a plain relative path. An
// archive packed from inside a folder (`bsdtar -cf u.zip -C QuillonTodo.app .`) writes
// every name after "./" and the folder itself as "./": one leading "./" is the root, and
// the root itself has no components.
std::optional<QStringList> components(const QString& name) {
    if (name == QLatin1String("./")) return QStringList();
    QString trimmed = name.startsWith(QLatin1String("./")) ? name.mid(2) : name;
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\')) ||
        trimmed.contains(QChar(0))) {
        return std::nullopt;
    }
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

// A link waiting to be made once every other entry is in place.
struct PendingLink {
    QStringList parts;
    QByteArray target;
    QString name;
};

// Where a link's target leads when every link of the archive along the way is followed
// as the system would.
enum class LinkPath { inside, leaves, loops };

// Follows `target`, read from the folder holding the link at `parts`. A target that
// cannot be resolved within 40 links (the system's own limit) loops.
LinkPath followLink(const QStringList& parts, const QString& target, const std::map<QString, QString>& links) {
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')) || target.contains(QChar(0))) return LinkPath::leaves;
    QStringList folder = parts.mid(0, parts.size() - 1);
    QStringList steps = target.split(QLatin1Char('/'));
    int followed = 0;
    while (!steps.isEmpty()) {
        const QString step = steps.takeFirst();
        if (step.isEmpty() || step == QLatin1String(".")) continue;
        if (step == QLatin1String("..")) {
            if (folder.isEmpty()) return LinkPath::leaves;
            folder.removeLast();
            continue;
        }
        folder.append(step);
        const auto link = links.find(folder.join(QLatin1Char('/')));
        if (link == links.end()) continue;
        if (++followed > 40) return LinkPath::loops;
        if (link->second.isEmpty() || link->second.startsWith(QLatin1Char('/'))) return LinkPath::leaves;
        folder.removeLast();
        steps = link->second.split(QLatin1Char('/')) + steps;
    }
    return LinkPath::inside;
}

// The CRC-32 of `bytes` (the zip polynomial), as the Unicode Path field records it.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Whether libzip takes `bytes` for UTF-8: printable ASCII, tabs and line ends, and
// sequences of a lead byte with its continuation bytes; a control byte or a broken
// sequence is not.
bool readsAsUtf8(const uchar* bytes, qsizetype length) {
    for (qsizetype i = 0; i < length; ++i) {
        const uchar c = bytes[i];
        if ((c > 31 && c < 128) || c == '\r' || c == '\n' || c == '\t') continue;
        int more = 0;
        if ((c & 0xe0) == 0xc0) more = 1;
        else if ((c & 0xf0) == 0xe0) more = 2;
        else if ((c & 0xf8) == 0xf0) more = 3;
        else return false;
        if (i + more >= length) return false;
        for (int k = 1; k <= more; ++k) {
            if ((bytes[i + k] & 0xc0) != 0x80) return false;
        }
        i += more;
    }
    return true;
}

// The name libzip gives an entry, read from the central directory record as stored: the
// raw name, unless the record's first Info-ZIP Unicode Path field (0x7075) is valid:
// version 1, made for exactly these raw bytes (its CRC-32 matches), and a name that is
// not empty and reads as UTF-8. Then it replaces the raw name; any other field, or a
// later one, is ignored, as libzip ignores it. Names keep their stored length, NUL
// bytes included.
QByteArray storedName(const QByteArray& raw, const uchar* extra, qsizetype extraLength) {
    qsizetype at = 0;
    while (at + 4 <= extraLength) {
        const quint32 id = quint32(extra[at]) | quint32(extra[at + 1]) << 8;
        const qsizetype length = qsizetype(extra[at + 2]) | qsizetype(extra[at + 3]) << 8;
        if (at + 4 + length > extraLength) break;
        const uchar* field = extra + at + 4;
        if (id == 0x7075) {
            if (length <= 5 || field[0] != 1) return raw;
            const quint32 recorded = quint32(field[1]) | quint32(field[2]) << 8 | quint32(field[3]) << 16 | quint32(field[4]) << 24;
            if (recorded != crc32(raw) || !readsAsUtf8(field + 5, length - 5)) return raw;
            return QByteArray(reinterpret_cast<const char*>(field + 5), length - 5);
        }
        at += 4 + length;
    }
    return raw;
}

// The names of the central directory, each with its stored length, in the order libzip
// numbers the entries; nothing when the directory cannot be read.
std::optional<std::vector<QByteArray>> centralDirectoryNames(const QByteArray& archive) {
    const auto* data = reinterpret_cast<const uchar*>(archive.constData());
    const qsizetype size = archive.size();
    auto u16 = [&](qsizetype at) { return quint64(data[at]) | quint64(data[at + 1]) << 8; };
    auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    auto u64 = [&](qsizetype at) { return u32(at) | u32(at + 4) << 32; };
    qsizetype end = -1;
    for (qsizetype at = size - 22; at >= 0 && at >= size - 22 - 65535; --at) {
        if (u32(at) == 0x06054b50 && at + 22 + qsizetype(u16(at + 20)) <= size) {
            end = at;
            break;
        }
    }
    if (end < 0) return std::nullopt;
    quint64 count = u16(end + 10);
    quint64 offset = u32(end + 16);
    if (count == 0xffff || offset == 0xffffffff) {
        const qsizetype locator = end - 20;
        if (locator < 0 || u32(locator) != 0x07064b50) return std::nullopt;
        const quint64 record = u64(locator + 8);
        if (quint64(size) < 56 || record > quint64(size) - 56 || u32(qsizetype(record)) != 0x06064b50) return std::nullopt;
        count = u64(qsizetype(record) + 32);
        offset = u64(qsizetype(record) + 48);
    }
    std::vector<QByteArray> names;
    quint64 at = offset;
    for (quint64 index = 0; index < count; ++index) {
        if (at > quint64(size) || quint64(size) - at < 46 || u32(qsizetype(at)) != 0x02014b50) return std::nullopt;
        const quint64 nameLength = u16(qsizetype(at) + 28);
        const quint64 extraLength = u16(qsizetype(at) + 30);
        const quint64 rest = nameLength + extraLength + u16(qsizetype(at) + 32);
        if (quint64(size) - at - 46 < rest) return std::nullopt;
        const QByteArray raw = archive.mid(qsizetype(at) + 46, qsizetype(nameLength));
        // A raw name holding a NUL byte stays as it is, to be refused whatever else the entry says.
        names.push_back(raw.contains('\0') ? raw : storedName(raw, data + at + 46 + nameLength, qsizetype(extraLength)));
        at += 46 + rest;
    }
    return names;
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
    // Not ZIP_CHECKCONS: it refuses what bsdtar writes (a data descriptor after entries whose
    // local header carries the sizes all the same). What matters is checked here: names
    // from the central directory, the bytes each entry gives against what it announced,
    // the caps, and every path and link.
    std::unique_ptr<zip_t, ArchiveClose> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!zip) {
        zip_source_free(source);
        zip_error_fini(&error);
        return unpackError(QStringLiteral("not a valid archive"));
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || count > limits.maximumEntries) return unpackError(QStringLiteral("too many entries"));
    // libzip hands names out as C strings: a name holding a NUL byte would arrive cut
    // short, as another name. Each name is read as stored, with its length, and compared
    // with the one libzip gives (both before any guessing of the encoding).
    const auto storedNames = centralDirectoryNames(archive);
    if (!storedNames || storedNames->size() != static_cast<std::size_t>(count)) {
        return unpackError(QStringLiteral("not a valid archive"));
    }

    Fd root(::open(destination.toUtf8().constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!root.valid()) return unpackError(QStringLiteral("the staging folder cannot be opened"));

    qint64 total = 0;
    std::vector<char> buffer(64 * 1024);
    // Links are made last, when the archive's every link is known: a target is resolved
    // through the others, whatever order they come in, and nothing is written through one.
    std::vector<PendingLink> pendingLinks;
    std::map<QString, QString> linkTargets;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
            return unpackError(QStringLiteral("an unreadable entry"));
        }
        const QByteArray& stored = (*storedNames)[static_cast<std::size_t>(index)];
        const char* libzipName = zip_get_name(zip.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
        if (stored.contains('\0') || !libzipName || stored != QByteArray(libzipName)) {
            return unpackError(QStringLiteral("an unsafe name: %1").arg(QString::fromUtf8(stored.toPercentEncoding("/"))));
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
        if (parts->isEmpty()) {
            // The "./" entry is the staging folder itself, which is ours: nothing to make.
            if (!folder) return unpackError(QStringLiteral("an unsafe name: %1").arg(name));
            continue;
        }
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
            if (content.contains('\0')) return unpackError(QStringLiteral("a link leaves the tree: %1").arg(name));
            linkTargets[parts->join(QLatin1Char('/'))] = QString::fromUtf8(content);
            pendingLinks.push_back({*parts, content, name});
        } else if (::fchmod(out.get(), safeMode(mode, false)) != 0) {
            return unpackError(QStringLiteral("a file cannot be made: %1").arg(name));
        }
    }
    for (const PendingLink& pending : pendingLinks) {
        switch (followLink(pending.parts, QString::fromUtf8(pending.target), linkTargets)) {
        case LinkPath::inside: break;
        case LinkPath::leaves: return unpackError(QStringLiteral("a link leaves the tree: %1").arg(pending.name));
        case LinkPath::loops: return unpackError(QStringLiteral("a link loops (or goes through more than 40 links): %1").arg(pending.name));
        }
    }
    for (const PendingLink& pending : pendingLinks) {
        Fd parent = openFolder(root.get(), pending.parts.mid(0, pending.parts.size() - 1), false);
        const QByteArray leaf = pending.parts.last().toUtf8();
        // Fails when an entry already took the name (a folder or file made below it, say).
        if (!parent.valid() || ::symlinkat(pending.target.constData(), parent.get(), leaf.constData()) != 0) {
            return unpackError(QStringLiteral("a link cannot be made: %1").arg(pending.name));
        }
    }
    return std::nullopt;
}

}  // namespace quillon
