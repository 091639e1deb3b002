#pragma once
// Which program names are shells. A shell is known by name, never by the shape of its
// name ("angelfish", "english", "ssh-agent" are none): the shells Debian packages, with
// their restricted ("rbash"), versioned ("bash5.2", "ksh93") and rebuilt ("mksh-static",
// "bsd-csh", "sh.distrib", "bash.orig") forms, and every program the system lists in its
// shells file (/etc/shells),
// read again whenever that file changes. Names compare as programName() gives them.
#include <QString>

namespace quillon::commandCode {

// Whether `name` (already reduced by programName) names a shell.
bool isShellName(const QString& name);

// Whether `name` is a shell of the POSIX family, which reads
// `-c SCRIPT NAME ARGS…` alike (the restricted forms too; "rsh" is the remote shell).
bool readsPosixCommand(const QString& name);

// The shells file read besides the built-in names; "/etc/shells" unless set (tests point
// it at a file of their own). Safe to call from any thread.
void setShellsFile(const QString& path);
QString shellsFile();

}  // namespace quillon::commandCode
