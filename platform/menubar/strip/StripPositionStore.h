#pragma once
// The remembered places of the strip's items, by autosave name, in a QSettings INI
// file. A place is a rank counted from the right: 0 is the right-most item.
// Ranks are written when the user finishes a Ctrl-drag, for every named item then
// in the strip.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace quillon::strip {

class PositionStore {
public:
    // `filePath` empty: nothing is read or written (places live in memory only).
    explicit PositionStore(QString filePath);

    std::optional<double> rank(const QString& autosaveName) const;
    // Remembers `namesRightToLeft` at ranks 0, 1, 2, ... (empty names are skipped
    // but keep their rank) and writes the file.
    void remember(const QStringList& namesRightToLeft);
    void forget(const QString& autosaveName);

    // The default file: $XDG_CONFIG_HOME/QuillonTodo/status-items.ini.
    static QString defaultFilePath();

private:
    void write();

    QString path_;
    QHash<QString, double> ranks_;
};

}  // namespace quillon::strip
