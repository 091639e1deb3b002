// Every page of the motto panel as drawn in its panel, in Light and in Dark: each part
// that shows words reads at 4.5:1 at least on what is drawn behind it, each control
// that shows only a glyph at 3:1.
#include <QDateTime>
#include <functional>
#include <string>

#include "motto-panel/MottoItemMenu.h"
#include "tests/mottos/MottoPanelFixture.h"
#include "tests/support/ShownGlyphs.h"
#include "tests/support/ShownWords.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"

using namespace quillon;
using namespace quillon::test;

namespace {

class MottoPagesReadTest : public MottoPanelFixture,
                           public ::testing::WithParamInterface<std::tuple<int, AppAppearance>> {
protected:
    // A date `hours` after the start of the local day `daysBack` before the fixture's now.
    Date localDay(double hours, int daysBack = 0) {
        const QDate day = QDateTime::fromSecsSinceEpoch(qint64(time.now().toUnix())).toLocalTime().date();
        const QDateTime start = day.addDays(-daysBack).startOfDay();
        return Date::fromUnix(double(start.toSecsSinceEpoch()) + hours * 3600);
    }

public:
    struct Page {
        const char* name;
        std::function<MottoSnapshot(MottoPagesReadTest&)> mottos;
        std::function<void(MottoPagesReadTest&)> open;
        QStringList words;  // words the page must show among those measured
    };
    static const std::vector<Page>& pages();

protected:
    void TearDown() override;
    void openPage();

    StyleSettings settings;
    std::unique_ptr<PanelHost> host;
};

const std::vector<MottoPagesReadTest::Page>& MottoPagesReadTest::pages() {
    static const std::vector<Page> all = {
        {"list", [](auto&) { return threeShown(); }, [](auto&) {}, {}},
        {"first use", [](MottoPagesReadTest& t) { return snapshotOf({motto(1, "A", MottoRegion::displayed, t.localDay(8, 2))}); },
         [](auto&) {}, {QStringLiteral("添加座右铭")}},
        {"archive",
         [](MottoPagesReadTest& t) {
             return snapshotOf({motto(1, "A"), motto(2, "old words", MottoRegion::hidden, t.localDay(9, 3)),
                                motto(3, "new words", MottoRegion::displayed, t.localDay(8))});
         },
         [](MottoPagesReadTest& t) { t.store->setArchivePage(true); }, {QStringLiteral("old words"), QStringLiteral("new words")}},
        {"empty archive", [](auto&) { return threeShown(); }, [](MottoPagesReadTest& t) { t.store->setArchivePage(true); }, {}},
        {"question", [](auto&) { return threeShown(); },
         [](MottoPagesReadTest& t) { t.row(2)->menu()->perform(MottoMenuCommand::deleteItem); }, {}},
        {"toast", [](auto&) { return threeShown(); },
         [](MottoPagesReadTest& t) {
             t.row(2)->menu()->perform(MottoMenuCommand::archive);
             // The toast has slid in.
             t.time.advance(1);
         }, {}},
    };
    return all;
}

// The page of the test's parameters, open in its panel in its appearance.
void MottoPagesReadTest::openPage() {
    const Page& page = pages()[std::get<0>(GetParam())];
    time.setNow(localDay(12));
    settings.setAppearance(std::get<1>(GetParam()));
    startWith(page.mottos(*this), true);
    MottoPanelView parts = installMottoPanel(*store, sizing, links(), time, &motion, time, time);
    controller = std::move(parts.driver);
    host = std::make_unique<PanelHost>(settings, parts.view);
    host->resize(404, 560);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    view.reset(static_cast<MottoPopoverView*>(parts.view));
    settle();
    page.open(*this);
    settle();
}

void MottoPagesReadTest::TearDown() {
    view.release();  // the host deletes it
    host.reset();
    MottoPanelFixture::TearDown();
}

TEST_P(MottoPagesReadTest, EveryPartWithWordsReads) {
    openPage();
    const QImage shot = host->grab().toImage();
    QStringList read;
    for (const ShownWords& words : shownWords(shot, *host, *view, {&PanelSortGrip::staticMetaObject, &PanelToastButton::staticMetaObject})) {
        EXPECT_GE(words.contrast, 4.5) << words.words.toStdString() << " in " << words.ink.name().toStdString();
        read << words.words;
    }
    for (const QString& expected : pages()[std::get<0>(GetParam())].words) EXPECT_TRUE(read.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(read.isEmpty()) << "no words measured on the page";
}

// Each control that shows a glyph and no words (grips, the more and add glyphs) stands
// out at 3:1 at least from what is drawn behind it.
TEST_P(MottoPagesReadTest, EveryGlyphControlStandsOut) {
    if (std::string(pages()[std::get<0>(GetParam())].name) == "question") GTEST_SKIP() << "the question covers every control";
    openPage();
    const std::vector<ShownGlyph> glyphs =
        shownGlyphs(host->grab().toImage(), *host, *view, {&PanelSortGrip::staticMetaObject});
    EXPECT_EQ(faintGlyphs(glyphs), "");
    EXPECT_FALSE(glyphs.empty()) << "no glyph measured on the page";
}

INSTANTIATE_TEST_SUITE_P(PagesAndAppearances, MottoPagesReadTest,
                         ::testing::Combine(::testing::Range(0, int(MottoPagesReadTest::pages().size())),
                                            ::testing::Values(AppAppearance::light, AppAppearance::dark)),
                         [](const auto& info) {
                             std::string name = MottoPagesReadTest::pages()[std::get<0>(info.param)].name;
                             for (char& c : name) if (c == ' ') c = '_';
                             return name + (std::get<1>(info.param) == AppAppearance::dark ? "_dark" : "_light");
                         });

}  // namespace
