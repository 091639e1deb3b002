#pragma once
// The default entry xdg-open's generic opener starts (on a desktop it does not know: sway,
// a bare X session), found as it finds it:
// - the desktop-file ID `xdg-mime query default TYPE` prints: the first ID of the first
//   "TYPE=" line of a [Default Applications] group, list by list (config folders first),
//   taken when its entry file names a program `which` finds, whether or not the entry
//   declares the type; else the first "TYPE=" line of defaults.list or mimeinfo.cache;
//   else, of the entry files that mention "TYPE;", the one with the highest
//   InitialPreference;
// - the file xdg-open then starts for that ID: in each application folder in turn, the
//   file named by the ID (or with its first "-" made a "/"), else the same search in each
//   of the folder's subfolders, at any depth ("sub/firefox.desktop" is found for
//   "firefox.desktop" before a later folder's own "firefox.desktop").
// Where the answer depends on the order a shell lists a folder in (which follows its
// locale), every file either tool could take is given. Each real folder is read once,
// however many links lead to it (a link back to its own folder ends nowhere), and the
// whole reading is bounded: past its budget of folders and bytes, or at a file it cannot
// read whole (larger than the read limit, not a regular file), it gives nothing, and the
// route that needs it is refused.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/workspace/ApplicationFolders.h"

namespace quillon::genericDefault {

// What the two tools take from the environment besides the XDG folders.
struct ToolEnvironment {
    QStringList searchPath;  // PATH, for `which`
    QString menuPrefix;      // $XDG_MENU_PREFIX
};

// The IDs xdg-mime may print for `mimeType` (empty: none); nothing when its answer cannot
// be read exactly (a pattern the shell would expand, a file too large, the budget spent).
std::optional<QStringList> defaultIDs(const ApplicationFolders& folders, const QString& mimeType, const ToolEnvironment& environment);

// The entry files xdg-open's search may start for `id` (empty: none); nothing when the
// search cannot be followed to its end within the budget.
std::optional<QStringList> entryFiles(const ApplicationFolders& folders, const QString& id);

}  // namespace quillon::genericDefault
