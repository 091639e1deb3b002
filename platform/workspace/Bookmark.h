#pragma once
// A reference to a chosen file, folder or application that can be found again:
// its absolute path and its file identity (device and inode), plus the
// desktop-file ID of an application, kept as a small versioned JSON blob.
//
// Resolving tells whether the thing at the path is still the one that was chosen:
// another identity there marks the bookmark stale (make it again); an application
// whose entry file is gone is looked up again by its desktop-file ID. A file or
// folder that was moved elsewhere cannot be followed.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "platform/foundation/Error.h"

namespace quillon::bookmark {

struct Resolution {
    QString path;
    bool stale = false;
};

// Where an application with that desktop-file ID lives now, if installed.
using ApplicationLookup = std::function<std::optional<QString>(const QString& id)>;

// The bookmark of `path` (which must exist); nothing, with the errno error, when it cannot be examined.
std::optional<QByteArray> create(const QString& path, const QString& applicationID = {}, Error* error = nullptr);

// The path the bookmark leads to. A path where nothing exists any more is returned as it
// is (not stale), so the caller can report the missing target. Nothing, with an error
// ("application" domain, code 259) for bytes that are not a bookmark, or the errno error
// when the path cannot be examined.
std::optional<Resolution> resolve(const QByteArray& bytes, const ApplicationLookup& lookup, Error* error = nullptr);

}  // namespace quillon::bookmark
