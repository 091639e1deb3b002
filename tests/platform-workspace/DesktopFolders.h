#pragma once
// Temporary XDG data and config folders holding Desktop Entry files and
// mimeapps.list, described by an ApplicationFolders value.
#include <QDir>
#include <QFileInfo>

#include "platform/workspace/ApplicationFolders.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {

class DesktopFolders {
public:
    TempFolder root;
    ApplicationFolders folders{root.file(QStringLiteral("home-data")),
                               {root.file(QStringLiteral("system-data"))},
                               root.file(QStringLiteral("home-config")),
                               {root.file(QStringLiteral("system-config"))},
                               {QStringLiteral("GNOME")},
                               QStringLiteral("zh_CN.UTF-8")};

    QString userApplications() const { return folders.dataHome + QStringLiteral("/applications"); }
    QString systemApplications() const { return folders.dataDirs.first() + QStringLiteral("/applications"); }

    // Writes `text` at `folder`/`relative`, making the folders; returns the path.
    static QString put(const QString& folder, const QString& relative, const QByteArray& text) {
        const QString path = folder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, text);
        return path;
    }

    static QByteArray entry(const QByteArray& name, const QByteArray& exec, const QByteArray& extra = {}) {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + extra;
    }
};

}  // namespace quillon::test
