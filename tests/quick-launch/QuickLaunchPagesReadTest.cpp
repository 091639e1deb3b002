// The quick-launch panel's pages as drawn in their panel, in Light and in Dark: each
// part that shows words reads at 4.5:1 at least on what is drawn behind it, each
// control that shows only a glyph at 3:1.
#include <QTest>
#include <functional>
#include <string>

#include "PanelFixture.h"
#include "tests/support/ShownGlyphs.h"
#include "tests/support/ShownWords.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon::test {
namespace {

class QuickLaunchPagesReadTest : public PanelFixture,
                                 public ::testing::WithParamInterface<std::tuple<int, AppAppearance>> {
public:
    struct Page {
        const char* name;
        std::function<void(QuickLaunchPagesReadTest&)> fill;
    };
    static const std::vector<Page>& pages() {
        static const std::vector<Page> all = {
            {"list",
             [](QuickLaunchPagesReadTest& t) {
                 t.addSite(QStringLiteral("https://example.com"));
                 t.addSite(QStringLiteral("https://www.kernel.org"));
             }},
            {"empty", [](QuickLaunchPagesReadTest&) {}},
            {"pointed_item",
             [](QuickLaunchPagesReadTest& t) {
                 // The pointer over an item shows its more and rename glyphs.
                 QWidget* tile = t.controller().tile(t.addSite(QStringLiteral("https://example.com")));
                 QEnterEvent enter(QPointF(40, 40), QPointF(40, 40), tile->mapToGlobal(QPointF(40, 40)));
                 QCoreApplication::sendEvent(tile, &enter);
             }},
        };
        return all;
    }

protected:
    void openPage();
    void TearDown() override;

    StyleSettings settings;
    std::unique_ptr<PanelHost> host;
};

// The page of the test's parameters, filled and shown in its panel in its appearance.
void QuickLaunchPagesReadTest::openPage() {
    settings.setAppearance(std::get<1>(GetParam()));
    build();
    pages()[std::get<0>(GetParam())].fill(*this);
    host = std::make_unique<PanelHost>(settings, panel.view);
    host->resize(404, 500);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    settle();
}

void QuickLaunchPagesReadTest::TearDown() {
    if (host) panel.view->setParent(nullptr);  // the panel keeps its view
    host.reset();
    PanelFixture::TearDown();
}

TEST_P(QuickLaunchPagesReadTest, EveryPartWithWordsReads) {
    if (std::string(pages()[std::get<0>(GetParam())].name) == "pointed_item") {
        GTEST_SKIP() << "the list's words; the page is there for the glyphs the pointer brings up";
    }
    openPage();
    const QImage shot = host->grab().toImage();
    QStringList read;
    for (const ShownWords& words : shownWords(shot, *host, *panel.view, {&ItemMoreButton::staticMetaObject})) {
        EXPECT_GE(words.contrast, 4.5) << words.words.toStdString() << " in " << words.ink.name().toStdString();
        read << words.words;
    }
    EXPECT_FALSE(read.isEmpty()) << "no words measured on the page";
}

// Each control that shows a glyph and no words (the items' more glyphs, the add and
// close glyphs) stands out at 3:1 at least from what is drawn behind it.
TEST_P(QuickLaunchPagesReadTest, EveryGlyphControlStandsOut) {
    openPage();
    const std::vector<ShownGlyph> glyphs = shownGlyphs(host->grab().toImage(), *host, *panel.view);
    EXPECT_EQ(faintGlyphs(glyphs), "");
    EXPECT_FALSE(glyphs.empty()) << "no glyph measured on the page";
}

INSTANTIATE_TEST_SUITE_P(PagesAndAppearances, QuickLaunchPagesReadTest,
                         ::testing::Combine(::testing::Range(0, int(QuickLaunchPagesReadTest::pages().size())),
                                            ::testing::Values(AppAppearance::light, AppAppearance::dark)),
                         [](const auto& info) {
                             std::string name = QuickLaunchPagesReadTest::pages()[std::get<0>(info.param)].name;
                             return name + (std::get<1>(info.param) == AppAppearance::dark ? "_dark" : "_light");
                         });

}  // namespace
}  // namespace quillon::test
