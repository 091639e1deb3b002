/*
 * Lets a test build a small file tree from relative paths, creating parent folders on the way, so
 * that code taking a root folder can read it in place of the real system.
 */
#pragma once
// A temporary folder laid out like /proc and /sys, filled file by file by a test.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include "tests/support/TempFolders.h"

namespace quillon::test {

class FixtureTree {
public:
    std::string root() const { return folder_.path().toStdString(); }
    std::string path(const std::string& relative) const { return root() + "/" + relative; }

    void write(const std::string& relative, const std::string& text) const {
        const QString file = QString::fromStdString(path(relative));
        QDir().mkpath(QFileInfo(file).path());
        // The text is copied by its length, so NUL bytes inside it, as in a cmdline file, are
        // kept.
        writeFile(file, QByteArray::fromStdString(text));
    }
    void folder(const std::string& relative) const { QDir().mkpath(QString::fromStdString(path(relative))); }
    void link(const std::string& relative, const std::string& target) const {
        const QString file = QString::fromStdString(path(relative));
        QDir().mkpath(QFileInfo(file).path());
        // The target is stored as given and need not exist.
        QFile::link(QString::fromStdString(target), file);
    }

private:
    TempFolder folder_;
};

}  // namespace quillon::test
