#pragma once
// What the openers xdg-open may hand a document to would run, read as they read it, so
// that the default route is held to the rule every Exec line is held to:
// - GLib (gio open, on the desktops built on it) takes the last Exec line of the
//   [Desktop Entry] groups, repeated groups merged: every Exec value a file holds is
//   one it may run;
// - xdg-open's generic opener (on a desktop it does not know: sway, a bare X session)
//   reads the entry's raw lines with the shell's `read` (backslashes dropped, lines
//   joined at a backslash), takes the first Exec line, splits off the program, splits
//   the rest again at blanks and puts the document in place of a lone %f %F %u %U (%c
//   is the Name, %i "--icon ICON"), or after everything when there is none;
// - with no default entry, or one it cannot find, it runs each program of $BROWSER
//   (":" between them; "%s" stands for the document) until one succeeds; Debian's
//   sensible-browser runs the whole value split at blanks, the document after it, and
//   Python's webbrowser splits it by the shell's quotes (a value with quotes is refused).
// A line or value these readings cannot read exactly (an escape `echo` may read, a
// pattern the shell would expand to file names) gives nothing: it is refused.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quillon::defaultOpeners {

// A command line (program first) and where the document stands in it.
struct OpenerCommand {
    QStringList arguments;
    QList<qsizetype> document;
};

// Every Exec value of the [Desktop Entry] groups of `entryText`, as written, in order.
QStringList execValues(const QByteArray& entryText);

// What the generic opener runs to open `document` with the entry `entryText`.
std::optional<OpenerCommand> genericEntryCommand(const QByteArray& entryText, const QString& document);

// What the generic opener runs, one after another, for $BROWSER = `browser`.
std::optional<std::vector<OpenerCommand>> browserCommands(const QByteArray& browser, const QString& document);

// Whether some program of `command` could run its document as code (CodeArguments).
bool runsTheDocument(const OpenerCommand& command);

// How a command line hands a document on to other entries, read wherever the reading of
// the line finds a program (past wrappers, `env -S`, a terminal, behind a program it does
// not know) and in the code the line runs (a fixed `sh -c` script, `python3 -c`):
// - `defaultEntry`: to an opener that starts the desktop's default entry for it
//   (`xdg-open`, `gio open`, `kde-open`…) or runs $BROWSER and then such an opener
//   (`sensible-browser`, `python3 -m webbrowser`);
// - `entries`: to a launcher of the named desktop entries (`gtk-launch ID`), which then
//   read the document as their own Exec lines do;
// - `unknown`: to an opener this reading cannot follow (`gio launch`, a launcher whose entry
//   the line does not fix).
// Words that hold `document` are its data, never an opener.
struct OpenerUse {
    bool defaultEntry = false;
    bool unknown = false;
    QStringList entries;

    bool none() const { return !defaultEntry && !unknown && entries.isEmpty(); }
};
OpenerUse openerUse(const QStringList& arguments, const QString& document);

}  // namespace quillon::defaultOpeners
