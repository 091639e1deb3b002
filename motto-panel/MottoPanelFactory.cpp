/*
 * Returns a closure that builds the panel for a given application delegate and wires the panel's
 * callbacks to it. The callbacks hold a guarded pointer, so one that runs after the delegate is
 * gone does nothing.
 */
#include "motto-panel/MottoPanelFactory.h"

#include <QPointer>

#include "motto-panel/MottoPanelInstall.h"
#include "shell/app/QuillonTodoApp.h"

namespace quillon {

ModulePanelViewFactory mottoPanelViewFactory(ReducedMotion* motion) {
    return [motion](QuillonTodoApp& delegate) -> ModulePanelView {
        QPointer<QuillonTodoApp> app(&delegate);
        MottoPanelLinks links;
        links.openSettings = [app] {
            if (app) app->openSettings(SettingsModule::motto);
        };
        links.closePopover = [app] {
            if (app) app->closeMottoPanel();
        };
        // The height is ignored here; the delegate is only told which module to size.
        links.onHeightChange = [app](double) {
            if (app) app->applyPanelSize(SettingsModule::motto);
        };
        links.onContentResize = [app](double, bool reduced) {
            if (app) app->resizeMottoPanelForContentChange(reduced);
        };
        links.onDragBegan = [app] {
            if (app) app->freezeMottoPanel();
        };
        // The delegate's timers are passed twice, once for drag scrolling and once for the toast.
        MottoPanelView built = installMottoPanel(delegate.mottos(), delegate.mottoSizing(), std::move(links),
                                                 delegate.timers(), motion, delegate.clock(), delegate.timers());
        return ModulePanelView{built.view, std::move(built.driver), {}};
    };
}

}  // namespace quillon
