#pragma once
// The tray's look read from the desktop and followed as it changes: the settings
// portal's color-scheme (PortalDesktopAppearance), on Xfce the panel's dark mode and
// the GTK theme from xfconf (asked of a running xfconfd, whose PropertyChanged signals
// are followed, else read from the channel files), and GTK's settings.ini (watched).
#include <QFileSystemWatcher>
#include <functional>
#include <memory>

#include "platform/menubar/tray/TrayBackground.h"

class QDBusMessage;

namespace quillon {

class PortalDesktopAppearance;

class DesktopTrayBackground final : public TrayBackground {
    Q_OBJECT

public:
    explicit DesktopTrayBackground(QObject* parent = nullptr);
    ~DesktopTrayBackground() override;

    TrayLook look() const override { return trayBackgroundLook(readings_); }
    const TrayBackgroundReadings& readings() const { return readings_; }

private slots:
    // org.xfce.Xfconf PropertyChanged(s channel, s property, v value) / PropertyRemoved(s, s).
    void onXfconfChanged(const QDBusMessage& message);

private:
    void readXfconf();
    void askXfconf(const QString& channel, const QString& property);
    void setXfconf(const QString& channel, const QString& property, const std::optional<QString>& value);
    void readGtkSettings();
    void update(const std::function<void(TrayBackgroundReadings&)>& change);

    TrayBackgroundReadings readings_;
    std::unique_ptr<PortalDesktopAppearance> portal_;
    QFileSystemWatcher gtkSettingsWatch_;
    QString gtkSettingsFile_;
    QString xsettingsTheme_;  // /Net/ThemeName of the xsettings channel (Xfce)
    QString iniTheme_;
    QString environmentTheme_;  // GTK_THEME
};

}  // namespace quillon
