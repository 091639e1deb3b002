/*
 * Holds the ranks in a map that is loaded once from the INI file at construction and written back
 * as a whole group after a change. Lookups read the map alone, so an edit made to the file by
 * someone else is not noticed and is lost at the next write.
 */
#include "platform/menubar/strip/StripPositionStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <cmath>

#include "platform/foundation/XdgFolders.h"

namespace quillon::strip {

namespace {

const QString kGroup = QStringLiteral("Positions");

// Autosave names may hold '/', which QSettings reads as a group separator.
QString keyFor(const QString& name) {
    // Percent-encoding yields plain ASCII, so Latin-1 loses nothing: "a/b" becomes "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString nameFor(const QString& key) {
    return QUrl::fromPercentEncoding(key.toLatin1());
}

}  // namespace

PositionStore::PositionStore(QString filePath) : path_(std::move(filePath)) {
    if (path_.isEmpty() || !QFileInfo::exists(path_)) return;
    QSettings settings(path_, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    for (const QString& key : settings.childKeys()) {
        bool ok = false;
        const double rank = settings.value(key).toDouble(&ok);
        // Text that is no number, nan and inf are dropped, because ranks are later compared by
        // size.
        if (ok && std::isfinite(rank)) ranks_.insert(nameFor(key), rank);
    }
}

std::optional<double> PositionStore::rank(const QString& autosaveName) const {
    const auto found = ranks_.constFind(autosaveName);
    if (found == ranks_.constEnd()) return std::nullopt;
    return *found;
}

void PositionStore::remember(const QStringList& namesRightToLeft) {
    for (int rank = 0; rank < namesRightToLeft.size(); ++rank) {
        // For the names A, empty, C this stores A at 0 and C at 2; names not in the list keep
        // their older rank.
        if (!namesRightToLeft[rank].isEmpty()) ranks_.insert(namesRightToLeft[rank], rank);
    }
    write();
}

void PositionStore::forget(const QString& autosaveName) {
    if (ranks_.remove(autosaveName) > 0) write();
}

QString PositionStore::defaultFilePath() {
    return xdg::configHome() + QStringLiteral("/QuillonTodo/status-items.ini");
}

void PositionStore::write() {
    if (path_.isEmpty()) return;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSettings settings(path_, QSettings::IniFormat);
    // Clears the group first, or forgotten names would stay in the file.
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    for (auto it = ranks_.constBegin(); it != ranks_.constEnd(); ++it) settings.setValue(keyFor(it.key()), it.value());
    settings.endGroup();
    settings.sync();
}

}  // namespace quillon::strip
