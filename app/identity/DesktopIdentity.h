#pragma once
// The app's identity on the desktop: a Desktop Entry "<bundle id>.desktop" in the
// user's applications folder ($XDG_DATA_HOME/applications) that starts the bundle's
// executable and shows the bundle's icon, so the desktop's notification settings,
// the autostart entry and the "desktop-entry" hint of notifications name a real
// application. The bundle carries the entry as a template (Resources/
// QuillonTodo.desktop.in, with @EXEC@ and @ICON@ to fill in) and its icon
// (Resources/Icons/QuillonTodo.svg). The entry is written on the first run and again
// whenever its text would change (the bundle moved), atomically.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/foundation/Error.h"

namespace quillon::desktopIdentity {

inline const QString kTemplateRelativePath = QStringLiteral("QuillonTodo.desktop.in");
inline const QString kIconRelativePath = QStringLiteral("Icons/QuillonTodo.svg");

// One argument of an Exec line: quoted by the Desktop Entry rules when it holds a
// reserved character (inside the quotes ", `, $ and \ get a backslash), "%" doubled,
// then escaped as a string value (\ written as \\, line breaks and tabs as \n, \r, \t).
QString execArgument(const QString& argument);
// A string value of the entry (Icon=): \, line breaks and tabs escaped.
QString stringValue(const QString& text);

// The entry's text: the template with @EXEC@ and @ICON@ filled in.
QByteArray entryText(const QByteArray& templateText, const QString& executable, const QString& iconPath);

// "<applications folder>/<bundle identifier>.desktop".
QString entryPath(const QString& applicationsFolder, const QString& bundleIdentifier);

enum class Outcome { unchanged, written };

// Writes the entry for the bundle at `bundlePath` (its Info.json names the identifier)
// started as `executable`, when the file is missing or its text differs. The error is
// the file system's, or "application" when the bundle lacks its identifier or template.
std::optional<Error> install(const QString& bundlePath, const QString& executable, const QString& applicationsFolder,
                             Outcome* outcome = nullptr);

}  // namespace quillon::desktopIdentity
