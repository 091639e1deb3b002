#include "updates/views/UpdateViews.h"

#include <QPointer>

#include "updates/views/AboutSettingsPage.h"
#include "updates/views/SidebarUpdateFooter.h"
#include "updates/views/StandardUpdateDriver.h"

namespace quillon {

UpdateWidgetFactory aboutPageFactory(AppUpdater& updater, std::function<bool()> english, std::function<void()> showWelcome) {
    QPointer<AppUpdater> held(&updater);
    return [held, english, showWelcome](QWidget* parent) -> QWidget* {
        if (!held) return nullptr;
        return new AboutSettingsPage(english ? english() : true, *held, showWelcome, AppBuildInformation::current(), parent);
    };
}

UpdateWidgetFactory sidebarUpdateFooterFactory(AppUpdater& updater, std::function<bool()> english) {
    QPointer<AppUpdater> held(&updater);
    return [held, english](QWidget* parent) -> QWidget* {
        if (!held) return nullptr;
        return new SidebarUpdateFooter(*held, english ? english() : true, AppBuildInformation::current(), parent);
    };
}

AppUpdater::StandardDriverFactory standardDriverFactory(std::function<bool()> english) {
    return [english]() -> std::unique_ptr<UpdateUserDriver> {
        return std::make_unique<StandardUpdateDriver>(english ? english() : true);
    };
}

}  // namespace quillon
