#pragma once
// Which arguments of a command line some program in it could run as code, read failing
// closed: the program itself; past the wrappers that run another program, read by rules
// that know all their options (`env`, `nice -n 5`, `timeout 60`, `systemd-run --user --`,
// `runuser -u USER --`, `flatpak run --command=`…; an option they do not know makes all
// after it code); the script of a shell (ShellScript) or an interpreter (Interpreters);
// the command a terminal runs (`xterm -e PROGRAM…`, read again the same way); every
// argument of the programs that hand their arguments to a shell or another user (`su`,
// `sudo`, `script -c`, `tmux`, `ssh`, `xargs`, `exec`…); behind a program it does not
// know, whatever a program it knows standing later reads as code (`flock L sh -c X`);
// and anything right after or glued to an option that gives code (`-c`, `-e`, `-ex`,
// `--eval`, `--run`, `-exec`…), whatever the program. A line that takes more reading
// than the reader allows is all code. An address or file name may stand in no such
// argument.
#include <QList>
#include <QStringList>

namespace quillon::commandCode {

// The indexes of those arguments (program first, as split from the Exec line).
QList<qsizetype> codeArguments(const QStringList& arguments);

// A command line as the reader reads it: the indexes of its code arguments, and every
// place a program may stand (one the line runs, or a later word a program the reader
// does not know may run), each as the words from there to the end of the line, after
// the splitting wrappers do (`env -S'gio open' URL` gives "gio", "open", URL).
struct CommandReading {
    QList<qsizetype> code;
    QList<QStringList> programs;
};
CommandReading readCommand(const QStringList& arguments);

}  // namespace quillon::commandCode
