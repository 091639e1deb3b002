/*
 * Turns command-line arguments or an environment value into a requested kind of bar, and picks a
 * kind from facts about the display when the request leaves it open. The overload without
 * parameters gathers the process's own values and passes them to the one that parses.
 */
#include "platform/menubar/StatusBarChoice.h"

#include <QCoreApplication>

namespace quillon {

namespace {

const QString kOption = QStringLiteral("--menu-bar");

// The match is exact, case included: "Strip" gives nullopt.
std::optional<StatusBarKind> kindNamed(const QString& word) {
    if (word == QLatin1String("strip")) return StatusBarKind::strip;
    if (word == QLatin1String("tray")) return StatusBarKind::tray;
    if (word == QLatin1String("automatic")) return StatusBarKind::automatic;
    return std::nullopt;
}

// An unknown word still settles the request: a bad option gives automatic with a problem, and the
// environment variable is not tried after it.
StatusBarRequest fromWord(const QString& word, const QString& source) {
    if (const auto kind = kindNamed(word)) return {*kind, std::nullopt};
    return {StatusBarKind::automatic,
            QStringLiteral("%1 \"%2\" names no menu bar (use strip, tray or automatic)").arg(source, word)};
}

}  // namespace

StatusBarRequest requestedStatusBar(const QStringList& arguments, const std::optional<QString>& environmentValue) {
    // The first argument is the program; the last option given wins.
    std::optional<QString> optionWord;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        if (argument.startsWith(kOption + QLatin1Char('='))) {
            // The option has 10 characters, so "--menu-bar=tray" is cut at 11, behind the equals
            // sign, and leaves "tray".
            optionWord = argument.mid(kOption.size() + 1);
        } else if (argument == kOption) {
            // ++index consumes the word, so the loop does not read it as an argument of its own.
            // An option at the very end still sets optionWord and so still overrides the variable.
            optionWord = index + 1 < arguments.size() ? arguments[++index] : QString();
        }
    }
    if (optionWord) return fromWord(*optionWord, kOption);
    // A variable that is set but empty counts as no request.
    if (environmentValue && !environmentValue->isEmpty()) {
        return fromWord(*environmentValue, QString::fromLatin1(kMenuBarEnvironmentVariable));
    }
    return {};
}

StatusBarKind automaticStatusBar(const DisplayFacts& facts) {
    // Tested first, so Wayland wins when both display flags are set.
    if (facts.onWayland) return StatusBarKind::tray;
    if (facts.onX11) {
        return facts.windowManagerIgnoresDocks && facts.trayAvailable ? StatusBarKind::tray : StatusBarKind::strip;
    }
    return facts.trayAvailable ? StatusBarKind::tray : StatusBarKind::strip;
}

std::optional<QString> missingTrayNote(StatusBarKind kind, const DisplayFacts& facts) {
    if (kind != StatusBarKind::tray || facts.trayAvailable) return std::nullopt;
    if (facts.onWayland && !facts.onX11) {
        return QStringLiteral("no X display and no tray: nothing of the app can be shown until the desktop offers a "
                              "tray (stock GNOME needs an AppIndicator extension); its panels open as ordinary windows");
    }
    return QStringLiteral("no tray is available yet; the items appear once the desktop's tray does");
}

StatusBarRequest requestedStatusBar() {
    // Without an application object there is no argument list to read, so only the environment
    // counts.
    const QStringList arguments = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    const std::optional<QString> variable =
        qEnvironmentVariableIsSet(kMenuBarEnvironmentVariable)
            ? std::optional<QString>(qEnvironmentVariable(kMenuBarEnvironmentVariable))
            : std::nullopt;
    return requestedStatusBar(arguments, variable);
}

}  // namespace quillon
