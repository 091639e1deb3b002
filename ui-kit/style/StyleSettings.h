#pragma once
// The settings every panel is drawn with: the panel theme, the appearance setting
// resolved to light or dark (following the desktop while it is "system") and the
// interface language of texts given as Chinese keys. The application shell feeds
// the preferences into the shared instance; panels observe `changed`, which is
// emitted synchronously, so a change repaints an open panel in the same turn.
#include <QObject>
#include <QPointer>

#include "platform/appearance/DesktopAppearance.h"
#include "preferences/SettingEnums.h"
#include "ui-kit/style/ColorScheme.h"

namespace quillon {

// The scheme an appearance setting stands for, given what the desktop prefers.
ColorScheme resolveColorScheme(AppAppearance appearance, bool desktopPrefersDark);

class StyleSettings : public QObject {
    Q_OBJECT
public:
    explicit StyleSettings(QObject* parent = nullptr);
    // The one instance the application's panels follow.
    static StyleSettings& shared();

    PanelTheme panelTheme() const { return theme_; }
    AppAppearance appearance() const { return appearance_; }
    bool isEnglish() const { return english_; }
    ColorScheme colorScheme() const;

    void setPanelTheme(PanelTheme theme);
    void setAppearance(AppAppearance appearance);
    void setEnglish(bool english);
    // The desktop followed while the appearance is "system"; not owned. Without
    // one, "system" is light.
    void setDesktopAppearance(DesktopAppearance* desktop);

signals:
    // Theme, colour scheme or language changed.
    void changed();

private:
    void changeIf(bool differs);

    PanelTheme theme_ = PanelTheme::simple;
    AppAppearance appearance_ = AppAppearance::system;
    bool english_ = false;
    QPointer<DesktopAppearance> desktop_;
    QMetaObject::Connection desktopConnection_;
};

}  // namespace quillon
