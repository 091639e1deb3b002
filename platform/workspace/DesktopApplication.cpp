/*
 * Turns the text of a .desktop file into a DesktopApplication, or into nothing when a check fails.
 * read() only loads the bytes and hands them to parse(), which first rejects unfit entries and
 * then copies the keys through DesktopEntryGroup's typed getters.
 */
#include "platform/workspace/DesktopApplication.h"

#include <QFileInfo>

#include "platform/foundation/Files.h"
#include "platform/workspace/DesktopEntry.h"

namespace quillon {

std::optional<DesktopApplication> DesktopApplication::read(const QString& path, const QString& id, const QString& locale) {
    const auto text = files::readAll(path);
    if (!text) return std::nullopt;
    return parse(*text, path, id, locale);
}

std::optional<DesktopApplication> DesktopApplication::parse(const QByteArray& text, const QString& path, const QString& id,
                                                            const QString& locale) {
    const auto entry = DesktopEntryGroup::parse(text, QStringLiteral("Desktop Entry"));
    if (!entry) return std::nullopt;
    // A missing Type is an empty optional, which equals no string, so it is rejected like a wrong
    // one.
    if (entry->string(QStringLiteral("Type")) != QStringLiteral("Application")) return std::nullopt;
    if (entry->boolean(QStringLiteral("Hidden"))) return std::nullopt;
    // Taken raw because exec keeps its escapes; string() would already have decoded them here.
    const auto exec = entry->raw(QStringLiteral("Exec"));
    if (!exec || exec->trimmed().isEmpty()) return std::nullopt;

    DesktopApplication application;
    application.id = id;
    application.path = QFileInfo(path).absoluteFilePath();
    application.name = entry->localeString(QStringLiteral("Name"), locale).value_or(QString());
    // Covers an empty Name as well as a missing one: "/apps/org.example.Browser.desktop" gives
    // "org.example.Browser", since only the last suffix is cut.
    if (application.name.isEmpty()) application.name = QFileInfo(path).completeBaseName();
    application.iconName = entry->string(QStringLiteral("Icon")).value_or(QString());
    application.mimeTypes = entry->list(QStringLiteral("MimeType"));
    application.exec = *exec;
    application.workingDirectory = entry->string(QStringLiteral("Path")).value_or(QString());
    // Stays optional, so a missing key remains distinct from an empty value.
    application.tryExec = entry->string(QStringLiteral("TryExec"));
    application.noDisplay = entry->boolean(QStringLiteral("NoDisplay"));
    application.terminal = entry->boolean(QStringLiteral("Terminal"));
    application.onlyShowIn = entry->list(QStringLiteral("OnlyShowIn"));
    application.notShowIn = entry->list(QStringLiteral("NotShowIn"));
    return application;
}

}  // namespace quillon
