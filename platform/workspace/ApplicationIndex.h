#pragma once
// The installed applications, read afresh from their Desktop Entry files (and the
// association lists, read once with them): every
// "*.desktop" below each applications folder, named by its desktop-file ID (the
// path below the folder with "/" turned into "-"); the first copy of an ID in
// folder precedence wins, and a hidden copy hides the later ones. Links to folders
// are followed as GLib follows them, but each real folder is listed once (by device
// and inode), under the first path that reaches it, within a budget of folders and
// bytes; the other names GLib gives its entries (`sub-x.desktop` for `real/x.desktop`
// through `sub -> real`, `loop-x.desktop` through `loop -> .`) are found by their path
// when an ID is asked for.
//
// Handlers of a MIME type (e.g. "x-scheme-handler/https") are the applications
// associated with it: those listing it in MimeType= and those added in a
// mimeapps.list, less those removed in one. Lists are read in precedence order; a
// list adds or removes only for entries in its own application folder or later
// ones (a config folder's lists for all), never undoes what an earlier list added,
// and a desktop-specific list ("xfce-mimeapps.list") only names defaults. Defaults
// come first but associate nothing by themselves. Applications the desktop leaves
// out (failing TryExec, OnlyShowIn/NotShowIn) are no handlers; NoDisplay entries
// are: they are hidden from menus only, and many browsers' URL handlers are such
// entries.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "platform/workspace/ApplicationFolders.h"
#include "platform/workspace/DesktopApplication.h"

namespace quillon {

class ApplicationIndex {
public:
    explicit ApplicationIndex(ApplicationFolders folders);

    const std::vector<DesktopApplication>& applications() const { return applications_; }
    // The application GLib finds for `id`: the first folder, in precedence order, that holds
    // it (listed, or by a path through linked folders) gives it.
    std::optional<DesktopApplication> application(const QString& id) const;
    // Every file GLib may take for `id`: all those of the first folder that holds it (which
    // one GLib takes there follows the order the folder lists in); empty for none, nothing
    // for an ID with too many "-" to try every path it may name.
    std::optional<QStringList> entryFiles(const QString& id) const;
    // The application whose entry file is `path`, read on its own (no folder scan); its id
    // comes from the application folder it lies in, and is empty outside them.
    static std::optional<DesktopApplication> applicationAt(const ApplicationFolders& folders, const QString& path);
    // The handlers of `mimeType`, preferred first, each once.
    std::vector<DesktopApplication> handlers(const QString& mimeType) const;
    // Every ID a [Default Applications] group names for `mimeType`, list by list, each once,
    // whether or not its entry declares the type or exists (GLib takes such a default).
    QStringList defaultIDs(const QString& mimeType) const;
    // Whether an entry or association file was there but could not be read whole (larger
    // than the read limit, not a regular file), or the folders were more than the reading's
    // budget: what the desktop's openers make of the folders is then unknown, and the
    // default route is refused.
    bool hasUnreadableFile() const { return unreadable_; }

private:
    bool isShown(const DesktopApplication& application) const;
    // The entry files below application folder `folder` that `id` names through paths GLib
    // reads (every "-" may be a "/"); nothing past the number of paths tried.
    std::optional<QStringList> filesNamed(qsizetype folder, const QString& id) const;

    ApplicationFolders folders_;
    std::vector<DesktopApplication> applications_;
    QHash<QString, qsizetype> folderOf_;  // every ID found: the index of the application folder of its first copy
    std::vector<std::pair<AssociationFile, QByteArray>> lists_;  // the association files there are, in precedence order
    bool unreadable_ = false;
};

}  // namespace quillon
