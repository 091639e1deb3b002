#include "platform/workspace/ApplicationFolders.h"

#include <QLocale>
#include <QtGlobal>

#include "platform/foundation/XdgFolders.h"

namespace quillon {

namespace {

// A colon-separated list from the environment; relative entries are ignored, as the XDG rules say.
QStringList absoluteList(const char* variable, const QStringList& fallback) {
    QStringList result;
    for (const QString& entry : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (entry.startsWith(QLatin1Char('/'))) result.append(entry);
    }
    return result.isEmpty() ? fallback : result;
}

QString localeName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return value;
    }
    return QLocale::system().name();
}

}  // namespace

ApplicationFolders ApplicationFolders::fromEnvironment() {
    ApplicationFolders folders;
    folders.dataHome = xdg::dataHome();
    folders.dataDirs = absoluteList("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    folders.configHome = xdg::configHome();
    folders.configDirs = absoluteList("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    folders.desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders.locale = localeName();
    return folders;
}

QStringList ApplicationFolders::applicationFolders() const {
    QStringList result{dataHome + QStringLiteral("/applications")};
    for (const QString& dir : dataDirs) result.append(dir + QStringLiteral("/applications"));
    return result;
}

QStringList ApplicationFolders::associationFiles() const {
    QStringList folders{configHome};
    folders.append(configDirs);
    folders.append(dataHome + QStringLiteral("/applications"));
    for (const QString& dir : dataDirs) folders.append(dir + QStringLiteral("/applications"));
    QStringList result;
    for (const QString& folder : folders) {
        for (const QString& desktop : desktops) result.append(folder + QLatin1Char('/') + desktop.toLower() + QStringLiteral("-mimeapps.list"));
        result.append(folder + QStringLiteral("/mimeapps.list"));
    }
    return result;
}

}  // namespace quillon
