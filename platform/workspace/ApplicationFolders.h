#pragma once
// Where installed applications and their associations are looked up: the XDG
// data and config folders, the desktop names of XDG_CURRENT_DESKTOP and the
// locale that picks application names. Tests build one over temporary folders.
#include <QString>
#include <QStringList>
#include <vector>

namespace quillon {

// One mimeapps.list file.
struct AssociationFile {
    QString path;
    // "<desktop>-mimeapps.list": it may only name defaults, never add or remove associations.
    bool desktopSpecific = false;
    // The first of applicationFolders() whose entries its associations reach: a list in an
    // application folder speaks for the entries of that folder and later ones only.
    qsizetype firstFolder = 0;

    friend bool operator==(const AssociationFile&, const AssociationFile&) = default;
};

struct ApplicationFolders {
    QString dataHome;        // $XDG_DATA_HOME
    QStringList dataDirs;    // $XDG_DATA_DIRS, most important first
    QString configHome;      // $XDG_CONFIG_HOME
    QStringList configDirs;  // $XDG_CONFIG_DIRS
    QStringList desktops;    // $XDG_CURRENT_DESKTOP split at ":"
    QString locale;          // "zh_CN", "en_GB", ...

    // The process environment, with the XDG defaults for unset or relative values.
    static ApplicationFolders fromEnvironment();

    // "<data>/applications" folders in precedence order: data home first.
    QStringList applicationFolders() const;
    // mimeapps.list files in precedence order: in each folder, the desktop-specific files
    // (in the order of `desktops`) before the plain one.
    std::vector<AssociationFile> associationFiles() const;
};

}  // namespace quillon
