/*
 * Stores a file's path together with its device and inode numbers as a small JSON text, and later
 * turns that text back into a path. create needs the file to exist, since it records the identity
 * stat reports; resolve checks the stored fields first, then compares the identity now found at
 * the path with the recorded one. The flag in its result is true when the path leads to a
 * different file or when an application's entry was found elsewhere through the lookup.
 */
#include "platform/workspace/Bookmark.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

#include "platform/foundation/Json.h"

namespace quillon::bookmark {

namespace {

// resolve refuses any other number, so raising this makes bookmarks already stored count as
// damaged.
constexpr int kFormatVersion = 1;
constexpr int kNotABookmark = 259;  // "the file couldn't be opened because it isn't in the correct format"

struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
};

// stat follows links, so the identity is that of the target. errorNumber must not be null and is
// written on failure alone.
std::optional<Identity> identityOf(const QString& path, int* errorNumber) {
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        *errorNumber = errno;
        return std::nullopt;
    }
    return Identity{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

quint64 unsignedAt(const Json& object, const char* key) {
    const Json& value = json::require(object, key);
    // A non-negative number passes whether the library holds it as signed or unsigned; -1 or 1.5
    // is refused before get could convert it.
    if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
        json::corrupt(std::string("Expected an unsigned integer for ") + key);
    }
    return value.get<std::uint64_t>();
}

}  // namespace

std::optional<QByteArray> create(const QString& path, const QString& applicationID, Error* error) {
    int errorNumber = 0;
    const auto identity = identityOf(path, &errorNumber);
    if (!identity) {
        if (error) *error = Error::posix(errorNumber);
        return std::nullopt;
    }
    Json blob = Json::object();
    blob["v"] = kFormatVersion;
    blob["path"] = json::utf8(path);
    blob["dev"] = identity->device;
    blob["ino"] = identity->inode;
    if (!applicationID.isEmpty()) blob["app"] = json::utf8(applicationID);
    return json::dump(blob);
}

std::optional<Resolution> resolve(const QByteArray& bytes, const ApplicationLookup& lookup, Error* error) {
    const auto fail = [&](Error failure) -> std::optional<Resolution> {
        if (error) *error = std::move(failure);
        return std::nullopt;
    };
    QString path;
    Identity recorded;
    QString applicationID;
    try {
        const auto blob = json::parse(bytes);
        if (!blob || json::intAt(*blob, "v") != kFormatVersion) throw DecodingError(DecodingError::Kind::dataCorrupted, "bookmark");
        path = json::stringAt(*blob, "path");
        recorded = {unsignedAt(*blob, "dev"), unsignedAt(*blob, "ino")};
        if (const Json* app = json::optional(*blob, "app")) applicationID = json::toString(*app, "app");
    } catch (const DecodingError&) {
        return fail(Error::application(kNotABookmark, QStringLiteral("The bookmark is damaged.")));
    }
    // A relative path would lead to different files depending on the working directory.
    if (!path.startsWith(QLatin1Char('/'))) return fail(Error::application(kNotABookmark, QStringLiteral("The bookmark is damaged.")));

    int errorNumber = 0;
    auto identity = identityOf(path, &errorNumber);
    if (!identity && errorNumber == ENOENT && !applicationID.isEmpty() && lookup) {
        // An application's entry file moved (reinstalled elsewhere): follow its desktop-file ID.
        if (const auto moved = lookup(applicationID); moved && *moved != path) return Resolution{*moved, true};
    }
    if (!identity) {
        // A missing file still resolves, to its recorded path with the flag false; other errors,
        // such as a folder that denies access, fail with their errno.
        if (errorNumber == ENOENT || errorNumber == ENOTDIR) return Resolution{path, false};
        return fail(Error::posix(errorNumber));
    }
    // Both numbers must match, because an inode number is unique only within its device.
    const bool sameThing = identity->device == recorded.device && identity->inode == recorded.inode;
    return Resolution{path, !sameThing};
}

}  // namespace quillon::bookmark
