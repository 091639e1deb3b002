#pragma once
// The About page of the settings window: who the application is (icon, name,
// tagline, version, build), the state of self-updating in plain words with the one
// button that moves an update forward, the automatic-update switch, and a way back
// to the welcome guide. It keeps nothing of its own: every change of the controller
// redraws it from the controller, the build information and the language flag.
// It is drawn with the settings pages' own sections, rows, switch and colours.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "updates/views/AppBuildInformation.h"

class QAbstractButton;
class QLabel;
class QProgressBar;
class QPushButton;

namespace quillon {

class AppUpdater;

class AboutSettingsPage final : public QWidget {
    Q_OBJECT
public:
    AboutSettingsPage(bool english, AppUpdater& updater, std::function<void()> showWelcome,
                      AppBuildInformation information = AppBuildInformation::current(), QWidget* parent = nullptr);

    // "V1.0.0 Internal Test" / "V1.0.0 内测版".
    static QString versionText(const AppBuildInformation& information, bool english);
    // The tagline under the name.
    static QString tagline(bool english);

private:
    void refresh();

    bool english_;
    QPointer<AppUpdater> updater_;
    QLabel* statusTitle_ = nullptr;
    QLabel* statusDetail_ = nullptr;
    QPushButton* primary_ = nullptr;
    QWidget* progressRow_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressText_ = nullptr;
    QWidget* automaticRow_ = nullptr;
    QAbstractButton* automaticSwitch_ = nullptr;
};

}  // namespace quillon
