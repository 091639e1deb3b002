/*
 * Picks the user's terminal and puts a command inside it. preferredTerminal() gives the terminal's
 * words, and wrapped() places them before `-e` and the command.
 */
#include "platform/workspace/TerminalCommand.h"

#include "platform/workspace/DesktopEntry.h"

namespace quillon::terminalCommand {

QStringList preferredTerminal(const ApplicationFolders& folders) {
    if (folders.desktops.contains(QStringLiteral("KDE"))) {
        QStringList files{folders.configHome + QStringLiteral("/kdeglobals")};
        // The user's own file comes first, so its choice wins over the system folders.
        for (const QString& directory : folders.configDirs) files.append(directory + QStringLiteral("/kdeglobals"));
        for (const QString& file : files) {
            const auto general = DesktopEntryGroup::read(file, QStringLiteral("General"));
            const auto chosen = general ? general->string(QStringLiteral("TerminalApplication")) : std::nullopt;
            if (!chosen) continue;
            // A value that does not split, or holds no words, falls through to the next file.
            if (const auto words = execCommand::split(*chosen); words && !words->isEmpty()) return *words;
        }
    }
    return {QStringLiteral("x-terminal-emulator")};
}

LaunchCommand wrapped(const LaunchCommand& command, const QStringList& terminal) {
    LaunchCommand result;
    // An empty `terminal` still gives a program here. With `xterm -hold` and `vim a.txt` the
    // result is `xterm -hold -e vim a.txt`.
    result.program = terminal.value(0, QStringLiteral("x-terminal-emulator"));
    result.arguments = terminal.mid(1);
    result.arguments << QStringLiteral("-e") << command.program << command.arguments;
    result.workingDirectory = command.workingDirectory;
    return result;
}

}  // namespace quillon::terminalCommand
