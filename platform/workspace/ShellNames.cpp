#include "platform/workspace/ShellNames.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include "platform/foundation/Files.h"
#include "platform/workspace/CommandTokens.h"

namespace quillon::commandCode {

namespace {

// The shells of the POSIX family, as programName() reduces their names.
const QSet<QString>& posixShells() {
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const QString& name : wordList("sh ash dash bash zsh ksh mksh lksh oksh loksh pdksh hush yash posh bosh pbosh "
                                            "obosh jsh sash gash mrsh")) {
            set.insert(name);
        }
        return set;
    }();
    return names;
}

// Every other shell Debian packages or the desktops know, under the names they install.
const QSet<QString>& otherShells() {
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const QString& name : wordList("sh.distrib bash.distrib csh tcsh fish rc es elvish xonsh nu nushell ion murex oil "
                                            "osh ysh oils-for-unix scsh psh esh zsh-beta ksh93u+m fizsh fdsh smrsh rssh scponly "
                                            "lshell git-shell rush")) {
            set.insert(name);
        }
        return set;
    }();
    return names;
}

struct SystemList {
    QMutex mutex;
    QString path = QStringLiteral("/etc/shells");
    QString readPath;
    QDateTime readTime;
    qint64 readSize = -1;
    QSet<QString> names;
};

SystemList& systemList() {
    static SystemList list;
    return list;
}

// The names of the programs the shells file lists, read again when it changed.
QSet<QString> listedShells() {
    SystemList& list = systemList();
    QMutexLocker lock(&list.mutex);
    const QFileInfo info(list.path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (list.readPath == list.path && list.readTime == modified && list.readSize == size) return list.names;
    list.names.clear();
    // A shells file holds a few dozen lines; a larger one is not read.
    if (const auto text = files::readAll(list.path, nullptr, 1024 * 1024)) {
        for (const QByteArray& raw : text->split('\n')) {
            const QString line = QString::fromLocal8Bit(raw).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            list.names.insert(programName(line));
        }
    }
    list.readPath = list.path;
    list.readTime = modified;
    list.readSize = size;
    return list.names;
}

}  // namespace

bool readsPosixCommand(const QString& name) {
    if (posixShells().contains(name)) return true;
    return name.startsWith(QLatin1Char('r')) && name != QLatin1String("rsh") && posixShells().contains(name.mid(1));
}

bool isShellName(const QString& name) {
    if (name.isEmpty()) return false;
    if (readsPosixCommand(name) || otherShells().contains(name) || listedShells().contains(name)) return true;
    // A shell kept under another suffix ("sh.distrib", "bash.orig", "dash.static").
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot > 0 && isShellName(name.left(dot));
}

void setShellsFile(const QString& path) {
    SystemList& list = systemList();
    QMutexLocker lock(&list.mutex);
    list.path = path;
}

QString shellsFile() {
    SystemList& list = systemList();
    QMutexLocker lock(&list.mutex);
    return list.path;
}

}  // namespace quillon::commandCode
