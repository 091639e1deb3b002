// The material a frosted panel shows through to: with the dark appearance it is dark
// and the content's light text reads on it, whether the window is opaque (no
// compositor) or translucent over a light desktop (a compositor blends it). With
// QUILLON_SHOTS_DIR set, the pictures are saved there as PNG files to look at.
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/panel/PanelBackdrop.h"
#include "shell/panel/PanelHostingContainer.h"
#include "ui-kit/panel/PanelBackground.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"

using namespace quillon;

namespace {

// The shared style the panel windows follow, restored after the test.
class SharedStyle {
public:
    SharedStyle(AppAppearance appearance, PanelTheme theme)
        : appearance_(StyleSettings::shared().appearance()), theme_(StyleSettings::shared().panelTheme()) {
        StyleSettings::shared().setAppearance(appearance);
        StyleSettings::shared().setPanelTheme(theme);
    }
    ~SharedStyle() {
        StyleSettings::shared().setAppearance(appearance_);
        StyleSettings::shared().setPanelTheme(theme_);
    }

private:
    AppAppearance appearance_;
    PanelTheme theme_;
};

int luminance(QColor c) { return qGray(c.rgb()); }

void keep(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("QUILLON_SHOTS_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + QString::fromLatin1(name));
}

// What the screen shows of `pixel` over a white desktop: a compositor blends a
// translucent window over what lies beneath.
QColor overWhite(QColor pixel) {
    const double a = pixel.alphaF();
    auto blend = [a](double channel) { return static_cast<int>(channel * a + 255 * (1 - a) + 0.5); };
    return QColor(blend(pixel.red()), blend(pixel.green()), blend(pixel.blue()));
}

// A panel window's layers as the shell builds them: backdrop (the material), the
// surface-hosting container, and a module view in a panel host with its background.
struct PanelLayers {
    explicit PanelLayers(bool translucent) : backdrop(translucent, nullptr) {
        backdrop.resize(300, 120);
        auto* container = new PanelHostingContainer(&backdrop);
        container->setGeometry(backdrop.rect());
        auto* content = new QWidget;
        new PanelBackground(content);
        label = new QLabel(QStringLiteral("Readable"), content);
        QFont font = label->font();
        font.setPixelSize(28);
        label->setFont(font);
        label->setGeometry(20, 40, 260, 40);
        auto* host = new PanelHost(StyleSettings::shared(), content, container);
        host->setGeometry(container->rect());
        backdrop.show();
    }

    QImage onScreen() {
        QImage image(backdrop.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        backdrop.render(&image);
        return image;
    }

    PanelBackdrop backdrop;
    QLabel* label = nullptr;
};

}  // namespace

TEST(PanelMaterialTest, DarkFrostedPanelIsDarkAndItsTextReadsWithAndWithoutACompositor) {
    const SharedStyle style(AppAppearance::dark, PanelTheme::frosted);
    for (const bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "compositor" : "no compositor");
        PanelLayers panel(translucent);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel.backdrop));
        const QImage image = panel.onScreen();
        QImage shown(image.size(), QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter(&shown).drawImage(0, 0, image);
        keep(shown, translucent ? "dark-frosted-compositor.png" : "dark-frosted-opaque.png");
        const QColor background = overWhite(image.pixelColor(6, 6));
        EXPECT_LT(luminance(background), 70) << background.name().toStdString();
        int brightest = 0;
        const QRect text = panel.label->geometry();
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                brightest = std::max(brightest, luminance(overWhite(image.pixelColor(x, y))));
        EXPECT_GT(brightest - luminance(background), 150);
    }
}

TEST(PanelMaterialTest, MaterialFollowsAnAppearanceChangeOfAnOpenPanel) {
    const SharedStyle style(AppAppearance::light, PanelTheme::frosted);
    PanelLayers panel(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel.backdrop));
    EXPECT_GT(luminance(panel.onScreen().pixelColor(6, 6)), 200);
    StyleSettings::shared().setAppearance(AppAppearance::dark);
    EXPECT_LT(luminance(panel.onScreen().pixelColor(6, 6)), 70);
    StyleSettings::shared().setAppearance(AppAppearance::light);
    EXPECT_GT(luminance(panel.onScreen().pixelColor(6, 6)), 200);
}
