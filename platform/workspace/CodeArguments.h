#pragma once
// Which arguments of a command line some program in it runs as code, wherever that
// program stands: the program itself; past the wrappers that run another program
// (`env`, `nice -n 5`, `setsid`, `timeout 60`, `stdbuf -oL`, `ionice -c3`, `chrt`,
// `taskset`, `flatpak-spawn`, `busybox`, `flatpak run --command=`…, with their own
// options), the script of a shell (ShellScript) or an interpreter (Interpreters), the
// command a terminal runs (`xterm -e PROGRAM…`, read again the same way), and every
// argument of the programs that hand their arguments to a shell or another user
// (`su -c`, `sudo`, `gksu`, `script -c`, `tmux`, `screen`, `watch`, `ssh`, `xargs`…).
// An address or file name may stand in no such argument.
#include <QList>
#include <QStringList>

namespace quillon::commandCode {

// The indexes of those arguments (program first, as split from the Exec line).
QList<qsizetype> codeArguments(const QStringList& arguments);

}  // namespace quillon::commandCode
