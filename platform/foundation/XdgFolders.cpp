/*
 * Works out the user's base folders from the environment on every call, with a fallback for each;
 * it only builds paths and creates nothing.
 */
#include "platform/foundation/XdgFolders.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace quillon::xdg {

namespace {

QString fromEnvironment(const char* name, const QString& fallbackUnderHome) {
    const QString value = qEnvironmentVariable(name);
    // A relative value counts as unset, since it would otherwise depend on the working directory.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallbackUnderHome);
}

}  // namespace

QString dataHome() { return fromEnvironment("XDG_DATA_HOME", QStringLiteral(".local/share")); }
QString cacheHome() { return fromEnvironment("XDG_CACHE_HOME", QStringLiteral(".cache")); }
QString stateHome() { return fromEnvironment("XDG_STATE_HOME", QStringLiteral(".local/state")); }
QString configHome() { return fromEnvironment("XDG_CONFIG_HOME", QStringLiteral(".config")); }

QString runtimeDir() {
    const QString value = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    // The uid keeps users' paths apart: uid 1000 gets /tmp/quillon-runtime-1000.
    return QStringLiteral("/tmp/quillon-runtime-%1").arg(::getuid());
}

}  // namespace quillon::xdg
