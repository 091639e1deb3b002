/*
 * Turns the process environment into the ordered folders and file paths in which applications and
 * their associations are looked up. fromEnvironment takes the settings once; applicationFolders
 * and associationFiles then derive their lists from the stored fields alone and touch no disk, so
 * a listed path need not exist. Order carries the precedence throughout, and firstFolder in an
 * association file is an index into what applicationFolders returns, so the two must stay in step.
 */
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
    // The fallback also applies when the variable is set but holds nothing except relative
    // entries.
    return result.isEmpty() ? fallback : result;
}

QString localeName() {
    // The first non-empty variable wins, so LC_ALL overrides the other two.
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

std::vector<AssociationFile> ApplicationFolders::associationFiles() const {
    // The config folders speak for every application folder; each application folder for
    // itself and the ones after it.
    std::vector<std::pair<QString, qsizetype>> folders{{configHome, 0}};
    for (const QString& dir : configDirs) folders.emplace_back(dir, 0);
    const QStringList applications = applicationFolders();
    // With the default data folders, data home gets 0, /usr/local/share 1 and /usr/share 2.
    for (qsizetype i = 0; i < applications.size(); ++i) folders.emplace_back(applications[i], i);
    std::vector<AssociationFile> result;
    for (const auto& [folder, firstFolder] : folders) {
        for (const QString& desktop : desktops) {
            // The file name is lower-cased, "XFCE" giving "xfce-mimeapps.list", while desktops
            // itself keeps the case it was given.
            result.push_back({folder + QLatin1Char('/') + desktop.toLower() + QStringLiteral("-mimeapps.list"), true, firstFolder});
        }
        result.push_back({folder + QStringLiteral("/mimeapps.list"), false, firstFolder});
    }
    return result;
}

}  // namespace quillon
