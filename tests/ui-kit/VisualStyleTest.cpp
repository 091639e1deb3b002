/*
 * Checks the colours of both schemes and how StyleSettings chooses between them. The chosen
 * appearance and the desktop's preference together resolve to a scheme, which then selects a
 * palette and the value of each DynamicColor. A fake desktop stands in for the system so that its
 * preference can be flipped, or the desktop destroyed, in the middle of a test.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/appearance/FakeDesktopAppearance.h"
#include "ui-kit/style/DynamicColor.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/VisualStyle.h"

using namespace quillon;

TEST(VisualStyle, SurfaceIsExactlyTheTwoGreys) {
    const QColor light = PanelSurfaceColor::resolved(ColorScheme::light);
    const QColor dark = PanelSurfaceColor::resolved(ColorScheme::dark);
    EXPECT_EQ(light, QColor(246, 246, 246));
    EXPECT_EQ(dark, QColor(40, 40, 40));
    EXPECT_EQ(light.alpha(), 255);
    EXPECT_EQ(VisualStyle::palette(ColorScheme::light).surface, light);
    EXPECT_EQ(VisualStyle::palette(ColorScheme::dark).surface, dark);
}

TEST(VisualStyle, TextColoursContrastWithTheSurfaceInBothSchemes) {
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const VisualPalette& p = VisualStyle::palette(scheme);
        const double surface = p.surface.lightnessF();
        for (const QColor& text : {p.ink, p.secondary, p.icon}) {
            // Composite the translucent text colour over the surface and compare lightness.
            const double alpha = text.alphaF();
            // For example, black at alpha 0.5 over a surface of lightness 0.96 shows as 0.48, a
            // gap of 0.48. Comparing the raw colour would overstate the contrast of translucent
            // text.
            const double shown = alpha * text.lightnessF() + (1 - alpha) * surface;
            EXPECT_GT(std::abs(shown - surface), 0.3);
        }
        EXPECT_EQ(p.icon, p.ink);
    }
    EXPECT_NE(VisualStyle::palette(ColorScheme::light).ink, VisualStyle::palette(ColorScheme::dark).ink);
}

TEST(StyleSettings, AppearanceResolvesAgainstTheDesktop) {
    struct Case {
        AppAppearance appearance;
        bool desktopDark;
        ColorScheme expected;
    };
    // The forced appearances are paired with the opposite desktop, so a result that wrongly
    // followed the desktop would fail.
    const Case cases[] = {
        {AppAppearance::light, true, ColorScheme::light},   {AppAppearance::dark, false, ColorScheme::dark},
        {AppAppearance::system, true, ColorScheme::dark},   {AppAppearance::system, false, ColorScheme::light},
    };
    for (const auto& c : cases) EXPECT_EQ(resolveColorScheme(c.appearance, c.desktopDark), c.expected);

    StyleSettings settings;
    EXPECT_EQ(settings.colorScheme(), ColorScheme::light);  // system without a desktop
    FakeDesktopAppearance desktop(true);
    settings.setDesktopAppearance(&desktop);
    EXPECT_EQ(settings.colorScheme(), ColorScheme::dark);
}

TEST(StyleSettings, AnnouncesOnlyRealChanges) {
    StyleSettings settings;
    FakeDesktopAppearance desktop(false);
    settings.setDesktopAppearance(&desktop);
    // The spy starts after the desktop is set, so the setup does not count.
    QSignalSpy changed(&settings, &StyleSettings::changed);

    // Setting the theme already in force is no change. The appearance does change here, but the
    // resolved scheme stays light, and a signal would only cause a needless redraw.
    settings.setPanelTheme(PanelTheme::simple);
    settings.setAppearance(AppAppearance::light);  // system (light desktop) → light: same scheme
    EXPECT_EQ(changed.count(), 0);

    desktop.setPrefersDark(true);  // the appearance is forced light: nothing to redraw
    EXPECT_EQ(changed.count(), 0);

    // The desktop turned dark while light was forced. That preference takes effect only now, so
    // this one call changes the scheme.
    settings.setAppearance(AppAppearance::system);  // now the dark desktop counts
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(settings.colorScheme(), ColorScheme::dark);

    desktop.setPrefersDark(false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(settings.colorScheme(), ColorScheme::light);

    // Theme and language each announce once although the scheme stays the same: 2 + 1 + 1 = 4.
    settings.setPanelTheme(PanelTheme::frosted);
    settings.setEnglish(true);
    EXPECT_EQ(changed.count(), 4);
}

TEST(StyleSettings, ADestroyedDesktopIsForgotten) {
    StyleSettings settings;
    {
        // The inner scope destroys the desktop while the settings live on. They must drop their
        // pointer to it and fall back to light, as when no desktop was ever set.
        FakeDesktopAppearance desktop(true);
        settings.setDesktopAppearance(&desktop);
        EXPECT_EQ(settings.colorScheme(), ColorScheme::dark);
    }
    EXPECT_EQ(settings.colorScheme(), ColorScheme::light);
}

TEST(DynamicColor, ResolvesPerScheme) {
    // named() takes a pointer to a palette member, so the field is looked up in the palette of
    // whichever scheme is asked for. A colour built from a plain QColor ignores the scheme.
    const DynamicColor blue = DynamicColor::named(&VisualPalette::blue);
    EXPECT_EQ(blue.resolved(ColorScheme::light), VisualStyle::palette(ColorScheme::light).blue);
    EXPECT_EQ(blue.resolved(ColorScheme::dark), VisualStyle::palette(ColorScheme::dark).blue);
    const DynamicColor fixed(QColor(Qt::green));
    EXPECT_EQ(fixed.resolved(ColorScheme::dark), QColor(Qt::green));
}
