// The panels' row menus as drawn: a destructive entry's words read at 4.5:1 on the
// menu in Light and in Dark, in the red of the style (its hue kept), as measured
// from the menu's own pixels.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "tests/support/ShownContrast.h"
#include "ui-kit/panel/PanelMenuStyle.h"
#include "ui-kit/style/VisualStyle.h"

namespace quillon {
namespace {

TEST(PanelMenuStyle, DestructiveEntriesReadAtFourAndAHalfToOneInTheirRed) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(scheme == ColorScheme::dark ? "dark" : "light");
        QMenu menu;
        PanelMenuStyle::install(menu, scheme);
        menu.addAction(QStringLiteral("Rename"));
        for (const char* title : {"Delete To-do", "删除座右铭", "移除快捷项", "Delete subtask"}) {
            PanelMenuStyle::markDestructive(*menu.addAction(QString::fromUtf8(title)));
        }
        const QColor red = VisualStyle::palette(scheme).red;
        const QColor ink = PanelMenuStyle::destructiveInk(scheme);
        EXPECT_NEAR(ink.hslHueF(), red.hslHueF(), 0.01) << "the style's red, deepened or brightened only";
        for (const test::ShownEntry& entry : test::menuEntryInks(menu)) {
            if (entry.title == QStringLiteral("Rename")) continue;
            SCOPED_TRACE(entry.title.toStdString());
            EXPECT_GE(entry.text.contrast, 4.5) << "drawn in " << entry.text.ink.name().toStdString();
            EXPECT_NEAR(entry.text.ink.hslHueF(), red.hslHueF(), 0.03) << entry.text.ink.name().toStdString();
        }
    }
}

}  // namespace
}  // namespace quillon
