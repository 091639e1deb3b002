#pragma once
// The desktop's light or dark preference read from the freedesktop settings
// portal ("org.freedesktop.appearance" "color-scheme"), followed through its
// SettingChanged signal. While the portal has not answered, cannot be reached or
// says "no preference", the lightness of the application palette's Window colour
// decides, and palette changes are followed.
#include <QDBusConnection>
#include <QDBusMessage>
#include <optional>

#include "platform/appearance/DesktopAppearance.h"
#include "platform/appearance/PortalColorScheme.h"

namespace quillon {

class PortalDesktopAppearance : public DesktopAppearance {
    Q_OBJECT
public:
    // `service` is the portal's bus name; empty for a peer-to-peer connection.
    PortalDesktopAppearance(const QDBusConnection& connection, const QString& service, QObject* parent = nullptr);
    // The session bus and the desktop portal.
    explicit PortalDesktopAppearance(QObject* parent = nullptr);

    bool prefersDark() const override;
    // What the portal last said; nullopt before an answer or without a portal
    // (`changed` comes when it changes too).
    std::optional<PortalColorScheme> portalScheme() const { return portal_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // SettingChanged(s group, s key, v value).
    void onSettingChanged(const QDBusMessage& message);

private:
    void readFromPortal();
    void update(std::optional<PortalColorScheme> portal, bool paletteDark);

    QDBusConnection connection_;
    QString service_;
    std::optional<PortalColorScheme> portal_;
    bool paletteDark_ = false;
};

// Whether the application palette's Window colour is dark (lightness below half).
bool applicationPaletteIsDark();

}  // namespace quillon
