/*
 * Packs the views into factories that run later, whenever a widget or driver is wanted, and ask
 * for the language at that moment. The widget factories hold the updater weakly and return null
 * once it is gone.
 */
#include "updates/views/UpdateViews.h"

#include <QPointer>

#include "platform/motion/ReducedMotion.h"

#include "updates/views/AboutSettingsPage.h"
#include "updates/views/SidebarUpdateFooter.h"
#include "updates/views/StandardUpdateDriver.h"

namespace quillon {

UpdateWidgetFactory aboutPageFactory(AppUpdater& updater, std::function<bool()> english, std::function<void()> showWelcome) {
    QPointer<AppUpdater> held(&updater);
    return [held, english, showWelcome](QWidget* parent) -> QWidget* {
        if (!held) return nullptr;
        // An empty language function means English.
        return new AboutSettingsPage(english ? english() : true, *held, showWelcome, AppBuildInformation::current(), parent);
    };
}

UpdateWidgetFactory sidebarUpdateFooterFactory(AppUpdater& updater, std::function<bool()> english, ReducedMotion* motion) {
    QPointer<AppUpdater> held(&updater);
    QPointer<ReducedMotion> followed(motion);
    return [held, english, followed](QWidget* parent) -> QWidget* {
        if (!held) return nullptr;
        auto* footer = new SidebarUpdateFooter(*held, english ? english() : true, AppBuildInformation::current(), parent);
        if (followed) {
            // The current value is applied by hand, since the signal reports only later changes.
            // With the footer as receiver, the connection ends when the footer is destroyed.
            footer->setReduceMotion(followed->isReduced());
            QObject::connect(followed.data(), &ReducedMotion::reducedChanged, footer, &SidebarUpdateFooter::setReduceMotion);
        }
        return footer;
    };
}

AppUpdater::StandardDriverFactory standardDriverFactory(std::function<bool()> english) {
    return [english]() -> std::unique_ptr<UpdateUserDriver> {
        // The driver copies the language, so a later switch affects only drivers made afterwards.
        return std::make_unique<StandardUpdateDriver>(english ? english() : true);
    };
}

}  // namespace quillon
