#pragma once
// The centre's pending requests on disk, so that a reminder that falls due while the
// app is not running is still delivered when it starts again, as the desktop would
// have done on time. One JSON file, written whole and atomically with mode 0600:
// {"version": 1, "pending": [{"identifier", "title", "body", "hasSound", "category",
// "thread", "userInfo", "trigger", "fireAt"}]}; "fireAt" in seconds since 2001-01-01
// UTC; fields that hold their default (an empty text, no sound) are left out. A missing
// file is an empty list; an unreadable one is reported and left alone. Entries are
// decoded one by one as they are read, so a file costs the entries it holds, not a
// document of them as well.
#include <QList>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Files.h"
#include "platform/notifications/NotificationTypes.h"

namespace quillon {

struct PendingNotification {
    NotificationRequest request;
    Date fireAt;
    int failures = 0;  // delivery attempts that failed so far
    friend bool operator==(const PendingNotification&, const PendingNotification&) = default;
};

}  // namespace quillon

// Moved as bytes when a list of them grows, instead of built anew beside the old ones.
Q_DECLARE_TYPEINFO(quillon::PendingNotification, Q_RELOCATABLE_TYPE);

namespace quillon {

class PendingNotificationFile {
public:
    static constexpr int kVersion = 1;
    // The largest file read, and so the largest written. Writing an entry back can take
    // more room than it was read in (a number written short, 1e9, comes back in full; at
    // most a few times the room of the smallest entry), so this stands well above the
    // limit other stored files are read with, and nothing larger is ever written.
    static constexpr qint64 kReadLimit = 4 * files::kDefaultReadLimit;
    // The most entries a file may hold: the app writes one per to-do with a reminder, far
    // fewer than this in any to-do list, while tiny entries would fit 1.6 million into
    // the read limit (a gigabyte once decoded). A file with more is refused like a damaged
    // one, counted before any entry is decoded; nothing with more is ever written.
    static constexpr qsizetype kMaximumEntries = 200000;
    // The most values one entry is read to: the app writes at most ten and a user info of
    // three (the to-do, its reminder's revision and date); the bound stands above the
    // deepest nesting any stored text may have. Its texts are bounded by the file alone:
    // a title is the to-do's, of any length a stored to-do has. Past it, or past the few
    // values the rest of the file holds (with ample room for members a later version may
    // add), the file is refused like a damaged one.
    static constexpr std::size_t kMostValuesReadPerEntry = 1024;
    static constexpr std::size_t kMostValuesRead = 1024;
    static constexpr std::size_t kMostTextBytesRead = 65536;

    // Replaces the file at a path with the given bytes, whole or not at all: the disk by
    // default (files::writeAtomically); a test or a benchmark counts what goes there.
    using Writer = std::function<std::optional<Error>(const QString& path, const QByteArray& bytes)>;

    explicit PendingNotificationFile(QString path, Writer writer = {})
        : path_(std::move(path)), writer_(std::move(writer)) {}
    const QString& path() const { return path_; }

    // The stored requests; an error when the file exists but cannot be read or decoded.
    struct Loaded {
        QList<PendingNotification> pending;
        std::optional<Error> error;
    };
    Loaded load() const;
    std::optional<Error> save(const QList<PendingNotification>& pending) const;

    static QByteArray encode(const QList<PendingNotification>& pending);
    static std::optional<QList<PendingNotification>> decode(const QByteArray& bytes);

private:
    QString path_;
    Writer writer_;
};

}  // namespace quillon
