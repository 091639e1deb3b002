#pragma once
// Applications whose entry says Terminal=true run inside the user's terminal
// emulator: the desktop's preferred one (KDE's TerminalApplication on KDE),
// else Debian's x-terminal-emulator, started as `<terminal> -e program args…`.
#include <QString>

#include "platform/workspace/ApplicationFolders.h"
#include "platform/workspace/ExecCommand.h"

namespace quillon::terminalCommand {

// The terminal command line's words: the program first, then its own options.
QStringList preferredTerminal(const ApplicationFolders& folders);

// `command` run inside `terminal`; the working directory stays the command's.
LaunchCommand wrapped(const LaunchCommand& command, const QStringList& terminal);

}  // namespace quillon::terminalCommand
