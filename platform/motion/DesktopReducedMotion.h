#pragma once
// The desktop's "animations off" setting. Sources, first answer wins:
// 1. the freedesktop settings portal, GNOME's enable-animations;
// 2. the same portal, KDE's AnimationDurationFactor;
// 3. KDE's kdeglobals file (for KDE sessions without a portal), watched for changes;
// 4. otherwise motion is not reduced.
// The portal is asked asynchronously, so the value starts from the file (or false)
// and may change once the answer arrives; SettingChanged keeps it current after that.
#include <QDBusVariant>
#include <QFileSystemWatcher>
#include <QString>
#include <optional>

#include "platform/motion/ReducedMotion.h"

namespace quillon {

class DesktopReducedMotion final : public ReducedMotion {
    Q_OBJECT

public:
    struct Options {
        bool usePortal = true;
        // Empty: $XDG_CONFIG_HOME/kdeglobals (default ~/.config/kdeglobals).
        QString kdeGlobalsPath;
    };

    explicit DesktopReducedMotion(QObject* parent = nullptr);
    DesktopReducedMotion(Options options, QObject* parent = nullptr);

    static QString defaultKdeGlobalsPath();

private Q_SLOTS:
    void portalSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value);

private:
    void readPortal(const QString& ns, const QString& key);
    void readKdeGlobals();
    void watchKdeGlobals();
    void decide();

    QString kdeGlobalsPath_;
    QFileSystemWatcher watcher_;
    std::optional<bool> gnome_;
    std::optional<bool> kdePortal_;
    std::optional<bool> kdeFile_;
};

}  // namespace quillon
