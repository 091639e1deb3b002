#pragma once
// Turns an application's Exec line and the documents to open into a program and
// its argument list, by the Desktop Entry rules: the line is split first (by the
// quoting rules GLib reads it with: '…', "…" and backslashes), and only then are the
// field codes expanded, so a URL or path always stays inside its one argument and is
// never split again. "%f"/"%u" take the first document, "%F"/"%U" all of them, "%i"
// the icon, "%c" the name, "%k" the entry's path, "%%" a percent sign; the
// deprecated codes are dropped.
//
// Codes are expanded only where the Desktop Entry rules allow them: "%f", "%u",
// "%c" and "%k" also inside a longer argument (`--url=%u` gives one argument), a
// list code or "%i" only as an argument of its own, and no code other than "%%"
// inside quotes. "%f"/"%F" take file names only, never a web address. A line
// that breaks these rules gives no command at all, and so does one that would run
// a document: as a program, or as code some program in the line runs (`sh -c %u`,
// `nice perl -e %u`, `xterm -e %u`, see CodeArguments); a document after a script is
// the script's parameter and fine.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/workspace/DesktopApplication.h"

namespace quillon {

struct LaunchCommand {
    QString program;
    QStringList arguments;
    QString workingDirectory;  // empty: inherit

    friend bool operator==(const LaunchCommand&, const LaunchCommand&) = default;
};

namespace execCommand {

// Splits an Exec value (as written in the file) into arguments; nothing when its
// quoting is broken (an unclosed quote).
std::optional<QStringList> split(const QString& rawExec);

// The command that opens `documents` (URLs as text, or absolute paths) with the
// application; nothing when the Exec line is broken, puts a field code where it may
// not stand, would run a document, gives a web address to a file code, or names no
// program.
std::optional<LaunchCommand> expand(const DesktopApplication& application, const QStringList& documents);

// Whether the application can be offered web addresses: its Exec line asks for URLs (%u or
// %U, even where they may not stand) and for no file names (%f or %F want local paths).
bool takesURLs(const DesktopApplication& application);

}  // namespace execCommand
}  // namespace quillon
