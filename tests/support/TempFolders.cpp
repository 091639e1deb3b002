/*
 * Gives tests a throwaway folder, points the XDG variables into it for one scope, and wraps small
 * file reads, writes and mode checks.
 */
#include "tests/support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace quillon::test {

// Canonical, so that a temporary folder reached through a link still gives link-free paths.
TempFolder::TempFolder() : path_(QDir(dir_.path()).canonicalPath()) {}

ScopedXdg::ScopedXdg() {
    const std::pair<const char*, const char*> variables[] = {
        {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_CONFIG_HOME", "config"}, {"XDG_RUNTIME_DIR", "runtime"}};
    for (auto [name, sub] : variables) {
        // Unset is kept as nullopt, apart from set but empty, so the destructor can restore either
        // state.
        saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        const QString path = folder_.file(QString::fromLatin1(sub));
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
}

ScopedXdg::~ScopedXdg() {
    for (const auto& [name, value] : saved_) {
        if (value) qputenv(name.constData(), *value);
        else qunsetenv(name.constData());
    }
}

int fileMode(const QString& path) {
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    // Drops the file type and keeps the mode bits: 0100600 becomes 0600.
    return static_cast<int>(info.st_mode & 07777);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace quillon::test
