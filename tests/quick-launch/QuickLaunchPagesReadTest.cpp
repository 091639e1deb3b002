// The quick-launch panel's pages as drawn in their panel, in Light and in Dark: each
// part that shows words reads at 4.5:1 at least on what is drawn behind it.
#include <QTest>
#include <functional>
#include <string>

#include "PanelFixture.h"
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
        };
        return all;
    }
};

TEST_P(QuickLaunchPagesReadTest, EveryPartWithWordsReads) {
    const Page& page = pages()[std::get<0>(GetParam())];
    StyleSettings settings;
    settings.setAppearance(std::get<1>(GetParam()));
    build();
    page.fill(*this);
    PanelHost host(settings, panel.view);
    host.resize(404, 500);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    settle();
    const QImage shot = host.grab().toImage();
    QStringList read;
    for (const ShownWords& words : shownWords(shot, host, *panel.view, {&ItemMoreButton::staticMetaObject})) {
        EXPECT_GE(words.contrast, 4.5) << words.words.toStdString() << " in " << words.ink.name().toStdString();
        read << words.words;
    }
    EXPECT_FALSE(read.isEmpty()) << "no words measured on the page";
    panel.view->setParent(nullptr);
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
