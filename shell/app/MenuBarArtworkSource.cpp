/*
 * Gathers the pictures and font the status items draw with. The idle to-do image and the app's
 * mark are rendered during the call, the module glyphs only when the returned callback is asked
 * for one.
 */
#include "shell/app/MenuBarArtworkSource.h"

#include "platform/menubar/StatusBar.h"
#include "reminders/menubar/TodoReminderStatusArtwork.h"
#include "ui-kit/icons/QuillonBrand.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/style/Typography.h"

namespace quillon {

namespace {

constexpr double kIconSize = 18;

}  // namespace

MenuBarArtwork menuBarArtwork(const StatusBar& bar) {
    const double scale = bar.largestScale();
    MenuBarArtwork artwork;
    // The scale is copied in, so the callback can outlive bar.
    artwork.moduleIcon = [scale](SettingsModule module) {
        const VectorImage image =
            QuillonIcons::image(QuillonIcons::forModule(module), kIconSize, localizedTitle(module, false));
        return StatusImage{image.render(scale), true};
    };
    artwork.todoIdle = TodoReminderStatusArtwork::idleStatusImage(scale);
    artwork.appIcon = StatusImage{QuillonBrand::menuBarIcon().render(scale), true};
    artwork.font = MenuBarTypography::font(0);
    return artwork;
}

}  // namespace quillon
