#pragma once
// Turns an application's Exec line and the documents to open into a program and
// its argument list, by the Desktop Entry rules: the line is split by its own
// quoting rules first, and only then are the field codes expanded, so a URL or
// path always becomes exactly one argument and is never split again or read by
// a shell. "%f"/"%u" take the first document, "%F"/"%U" all of them, "%i" the
// icon, "%c" the name, "%k" the entry's path, "%%" a percent sign; the
// deprecated codes are dropped.
//
// Codes are expanded only where the Desktop Entry rules allow them: a document
// code or "%i" stands as an argument of its own, and no code other than "%%"
// stands inside quotes. A line that breaks this (`sh -c "echo %u"`, which would
// hand the address to a shell) gives no command at all.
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
// not stand, or names no program.
std::optional<LaunchCommand> expand(const DesktopApplication& application, const QStringList& documents);

}  // namespace execCommand
}  // namespace quillon
