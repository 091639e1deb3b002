#pragma once
// The login item as an XDG autostart entry: `<config home>/autostart/<bundle
// identifier>.desktop`. Registering writes the whole file atomically (Type,
// Name, an `Exec` line with the absolute executable path quoted by the Desktop
// Entry rules plus the login-start argument, X-GNOME-Autostart-enabled=true);
// unregistering deletes it. The app starts at login exactly when the file exists,
// reads as a Desktop Entry, and has neither `Hidden=true` nor
// `X-GNOME-Autostart-enabled=false` (a desktop's own switch turns an entry off
// with one of those).
//
// No bundle check here: the caller decides whether the switch is offered.
#include <QString>

#include "platform/session/autostart/LoginItem.h"

namespace quillon {

class XdgAutostartEntry final : public LoginItem {
public:
    // Passed to the program when the desktop starts it at login, so it can tell a
    // login start from one by the user.
    static inline const QString kLoginStartArgument = QStringLiteral("--launched-at-login");

    // `configHome` is $XDG_CONFIG_HOME (or ~/.config); `executable` the absolute path of
    // the program to start; `name` the entry's display name.
    XdgAutostartEntry(QString configHome, QString bundleIdentifier, QString executable, QString name);

    // The entry's path.
    QString path() const;
    // The text written when registering.
    QString contents() const;

    bool isEnabled() const override;
    std::optional<Error> setEnabled(bool enabled) override;

    // Whether an entry's text counts as turned on.
    static bool textEnablesStart(const QString& text);

private:
    QString configHome_;
    QString bundleIdentifier_;
    QString executable_;
    QString name_;
};

}  // namespace quillon
