#pragma once
// A temporary folder that removes itself, and a scope that points the XDG base
// folders at it so code under test never touches the user's real folders.
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace quillon::test {

class TempFolder {
public:
    TempFolder();
    const QString& path() const { return path_; }
    QString file(const QString& relative) const { return path_ + QLatin1Char('/') + relative; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// Sets XDG_DATA_HOME, XDG_STATE_HOME, XDG_CACHE_HOME, XDG_CONFIG_HOME and
// XDG_RUNTIME_DIR below a fresh temporary folder; restores them on destruction.
class ScopedXdg {
public:
    ScopedXdg();
    ~ScopedXdg();
    const QString& root() const { return folder_.path(); }
    QString data() const { return folder_.file(QStringLiteral("data")); }
    QString state() const { return folder_.file(QStringLiteral("state")); }
    QString cache() const { return folder_.file(QStringLiteral("cache")); }
    QString config() const { return folder_.file(QStringLiteral("config")); }

private:
    TempFolder folder_;
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

// File mode bits (e.g. 0600) of `path`, or -1 when it cannot be read.
int fileMode(const QString& path);
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

}  // namespace quillon::test
