#pragma once
// An installed application as its Desktop Entry file describes it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace quillon {

struct DesktopApplication {
    QString id;           // desktop-file ID ("org.example.Browser.desktop"); empty for a file outside the application folders
    QString path;         // absolute path of the .desktop file
    QString name;         // Name in the user's locale, else Name, else the file name without ".desktop"
    QString iconName;     // Icon=: a theme icon name or an absolute path; may be empty
    QStringList mimeTypes;  // MimeType=
    QString exec;         // Exec= as written (escapes kept; see ExecCommand)
    QString workingDirectory;  // Path=; may be empty
    std::optional<QString> tryExec;
    bool noDisplay = false;
    bool terminal = false;  // Terminal=true: runs inside the user's terminal emulator
    QStringList onlyShowIn;
    QStringList notShowIn;

    // Reads the file at `path`; nothing unless it has a [Desktop Entry] group with
    // Type=Application, is not Hidden and has an Exec line. `locale` picks the Name.
    static std::optional<DesktopApplication> read(const QString& path, const QString& id, const QString& locale);
    // The same from the file's text, already read.
    static std::optional<DesktopApplication> parse(const QByteArray& text, const QString& path, const QString& id,
                                                   const QString& locale);

    friend bool operator==(const DesktopApplication&, const DesktopApplication&) = default;
};

}  // namespace quillon
