/*
 * Keeps the login start setting in a single file and caches nothing about it. isEnabled reads and
 * parses that file on each call, so a change made by the desktop's own settings is seen the next
 * time. setEnabled either replaces the whole file with what contents builds, in the form
 * textEnablesStart accepts, or removes it.
 */
#include "platform/session/autostart/XdgAutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/foundation/Files.h"
#include "platform/session/autostart/DesktopEntryText.h"

namespace quillon {

namespace {

// A read larger than this is not an entry we wrote, and not one worth parsing.
constexpr qint64 kMaximumEntrySize = 64 * 1024;

// The caller has only Qt's error text at hand, so the code is EIO whatever the cause was.
Error fileError(const QString& what, const QString& detail) {
    return Error::posix(EIO, what + QStringLiteral(": ") + detail);
}

}  // namespace

XdgAutostartEntry::XdgAutostartEntry(QString configHome, QString bundleIdentifier, QString executable, QString name)
    : configHome_(std::move(configHome)),
      bundleIdentifier_(std::move(bundleIdentifier)),
      executable_(std::move(executable)),
      name_(std::move(name)) {}

QString XdgAutostartEntry::path() const {
    return configHome_ + QStringLiteral("/autostart/") + bundleIdentifier_ + QStringLiteral(".desktop");
}

QString XdgAutostartEntry::contents() const {
    QString text = QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + desktopEntry::escapeValue(name_) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + desktopEntry::execLine({executable_, kLoginStartArgument}) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text;
}

// Absent keys read as empty strings, so an entry with neither switch counts as on. The comparison
// is exact: `Hidden=True` does not turn the entry off.
bool XdgAutostartEntry::textEnablesStart(const QString& text) {
    const std::optional<QMap<QString, QString>> keys = desktopEntry::parseMainGroup(text);
    if (!keys) return false;
    if (keys->value(QStringLiteral("Hidden")) == QStringLiteral("true")) return false;
    if (keys->value(QStringLiteral("X-GNOME-Autostart-enabled")) == QStringLiteral("false")) return false;
    return true;
}

bool XdgAutostartEntry::isEnabled() const {
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Checked before reading, so a larger file counts as off instead of being judged by its first
    // 64 KiB.
    if (file.size() > kMaximumEntrySize) return false;
    return textEnablesStart(QString::fromUtf8(file.read(kMaximumEntrySize)));
}

std::optional<Error> XdgAutostartEntry::setEnabled(bool enabled) {
    if (!enabled) {
        QFile file(path());
        // exists() follows links and reports a dangling one as absent; the second test catches it,
        // and remove() then deletes the link itself. With neither present, turning off has already
        // succeeded.
        if (!file.exists() && !QFileInfo(path()).isSymLink()) return std::nullopt;
        if (!file.remove()) return fileError(QStringLiteral("Could not remove the autostart entry"), file.errorString());
        return std::nullopt;
    }
    // Whole or not at all: a full disk must never leave an empty entry behind a reported success.
    if (std::optional<Error> error = files::writeAtomically(path(), contents().toUtf8())) {
        // Keeps the code of the failed write and only puts context before its description.
        return Error::posix(error->code, QStringLiteral("Could not write the autostart entry: ") + error->description);
    }
    return std::nullopt;
}

}  // namespace quillon
