// The motto panel's first-use page and archive page, and the overlay scroll bars of its list.
#include <QAbstractButton>
#include <QAccessible>
#include <QDateTime>
#include <QLabel>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>

#include "motto-panel/MottoArchivePage.h"
#include "motto-panel/MottoEmptyPage.h"
#include "motto-panel/MottoItemMenu.h"
#include "tests/mottos/MottoPanelFixture.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/ShownContrast.h"
#include "tests/support/TabWalk.h"
#include "motto-panel/MottoPanelTexts.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/scrollbars/OverlayScrollbars.h"
#include "ui-kit/sections/PanelDisplaySectionTail.h"
#include "ui-kit/style/StyleSettings.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// The archive tests set the fake clock to `localDay(12)` before they open the panel. With noon as
// now, dates such as 8 and 11.5 hours lie in the past of the same day, whatever hour the fixture
// starts at.
class MottoPanelPagesTest : public MottoPanelFixture {
protected:
    // A date `hours` after the start of the local day of the fixture's now.
    Date localDay(double hours, int daysBack = 0) {
        // The conversion to local time matters: the archive's groups break at local midnight,
        // which can fall on another date than the UTC one.
        const QDate day = QDateTime::fromSecsSinceEpoch(qint64(time.now().toUnix())).toLocalTime().date();
        // Days are taken off the calendar date, not as 24-hour steps, so a day of 23 or 25 hours
        // at a clock change still gives the right start.
        const QDateTime start = day.addDays(-daysBack).startOfDay();
        // The hours are elapsed time and may run past the day: `localDay(24.5)` is half past
        // midnight on the next ordinary day, and `localDay(23.99, 1)` is 36 seconds before today
        // began.
        return Date::fromUnix(double(start.toSecsSinceEpoch()) + hours * 3600);
    }
    // Group titles and mottos come in the order of the object tree, so the expected lists check
    // grouping and sorting together. The archive page must already be built: call this only after
    // `setArchivePage(true)` and `settle()`, otherwise `page` is null.
    QStringList archiveLabels() {
        QStringList result;
        auto* page = list().content()->findChild<MottoArchivePage*>();
        for (QLabel* label : page->findChildren<QLabel*>()) result.append(label->text());
        return result;
    }
};

TEST_F(MottoPanelPagesTest, WithoutActiveMottosTheFirstUsePageShows) {
    open(snapshotOf({motto(1, "A", MottoRegion::displayed, Date(799000000.0))}));  // archived only
    MottoEmptyPage* page = view->emptyPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->headline()->text(), QStringLiteral("留下一句提醒自己的话"));
    EXPECT_EQ(page->line()->text(), QStringLiteral("它会在菜单栏里，陪你专注眼前。"));
    EXPECT_FALSE(page->line()->wordWrap());
    EXPECT_EQ(page->addButton()->text(), QStringLiteral("添加座右铭"));
    EXPECT_EQ(page->addButton()->size(), QSize(144, 38));
    EXPECT_EQ(page->hintLine()->text(), QStringLiteral("例如：先完成，再完美"));
    EXPECT_EQ(controller->reportedHeight(), 352);

    // Counted after opening, so that only a report caused by the click would show up as a
    // difference.
    const size_t before = resizes.size();
    click(page->addButton());
    EXPECT_NE(view->focusedComposer(), nullptr);
    EXPECT_EQ(resizes.size(), before);  // both pages are 352 high
}

TEST_F(MottoPanelPagesTest, AReadOnlyStoreShowsTheListWithItsError) {
    // `open()` would start the store from a snapshot, so the broken document is written first, the
    // store is started on it, and `build()` then makes the panel alone.
    writeDocument("{ not json");
    start(true);
    build();
    // A document that can't be read yields no active motto either, yet the first-use page must not
    // appear: it would look like an empty collection, and the error line sits on the list page.
    EXPECT_EQ(view->emptyPage(), nullptr);
    ASSERT_NE(view->listPage(), nullptr);
    ASSERT_NE(list().errorLine(), nullptr);
    EXPECT_EQ(list().errorLine()->text(), *store->error());
}

TEST_F(MottoPanelPagesTest, AToastHidesTheExampleLineWithoutMovingAnything) {
    open(snapshotOf({motto(1, "A")}));
    // One step brings about both conditions: the first-use page replaces the list, and the
    // archiving leaves a toast over it.
    store->archive(item(QStringLiteral("A")));  // the last active motto
    settle();
    MottoEmptyPage* page = view->emptyPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->showsHint());
    const QString hint = QStringLiteral("例如：先完成，再完美");
    // A screen reader passes over the faded line, though a label would read out its text.
    EXPECT_FALSE(accessibleNamesMet(view.get()).contains(hint)) << accessibleNamesMet(view.get()).join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(page->hintLine())->state().invisible);
    // Both frames are taken while the line is faded and compared once it is back, which shows that
    // its space stays reserved. `page` is used across the dismissal too, so the toast's end must
    // not rebuild the page.
    const QRect hintFrame = page->hintLine()->geometry();
    const QRect buttonFrame = page->addButton()->geometry();
    store->dismissFeedback();
    settle();
    EXPECT_TRUE(page->showsHint());
    EXPECT_TRUE(accessibleNamesMet(view.get()).contains(hint));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page->hintLine())->role(), QAccessible::StaticText);
    EXPECT_EQ(page->hintLine()->geometry(), hintFrame);
    EXPECT_EQ(page->addButton()->geometry(), buttonFrame);
}

TEST_F(MottoPanelPagesTest, TheArchiveGroupsTodayAndEarlierNewestFirst) {
    time.setNow(localDay(12));
    // At noon, "old" was archived only about 12 hours ago but on the previous date, so the
    // calendar day decides the group, not the age. "morning" is given before "noon" and must come
    // out after it, which shows that the groups are sorted.
    open(snapshotOf({motto(1, "A"), motto(2, "old", MottoRegion::hidden, localDay(23.99, 1)),
                     motto(3, "morning", MottoRegion::displayed, localDay(8)),
                     motto(4, "noon", MottoRegion::displayed, localDay(11.5))}));
    store->setArchivePage(true);
    settle();
    EXPECT_EQ(archiveLabels(), (QStringList{QStringLiteral("今天"), QStringLiteral("noon"), QStringLiteral("morning"),
                                            QStringLiteral("更早"), QStringLiteral("old")}));
    auto* page = list().content()->findChild<MottoArchivePage*>();
    // The first button belongs to the newest motto. Its accessible name carries the motto's text,
    // which tells the restore buttons apart for a screen reader.
    EXPECT_EQ(page->restoreButtons().first()->accessibleName(), QStringLiteral("恢复：noon"));

    // After midnight the morning's mottos are earlier ones.
    const MottoArchiveGroups later = MottoArchiveGroups::of(store->snapshot().archived(), localDay(24.5));
    // The groups depend on the moment passed in, here 00:30 of the next day; the fake clock still
    // stands at noon. "noon" and "morning" join "old", and the newest-first order holds across the
    // two dates.
    EXPECT_TRUE(later.today.isEmpty());
    EXPECT_EQ(texts(later.earlier), (std::vector<std::string>{"noon", "morning", "old"}));
}

TEST_F(MottoPanelPagesTest, RestoringTheLastArchivedMottoLeavesTheEmptyArchive) {
    time.setNow(localDay(12));
    open(snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::hidden, localDay(9))}));
    store->setArchivePage(true);
    settle();
    EXPECT_EQ(archiveLabels(), (QStringList{QStringLiteral("今天"), QStringLiteral("B")}));
    EXPECT_FALSE(view->emptyArchiveNotice()->isVisible());
    click(list().content()->findChild<MottoArchivePage*>()->restoreButtons().first());
    // Restoring does not leave the archive page: `archiveLabels()` still finds it, now without a
    // label.
    EXPECT_TRUE(archiveLabels().isEmpty());  // no group titles
    EXPECT_TRUE(view->emptyArchiveNotice()->isVisible());
    // B was archived from the hidden region and returns there, not to the displayed one.
    EXPECT_EQ(listed(MottoRegion::hidden), std::vector<std::string>{"B"});
}

// A screen reader names what the keyboard is at as the panel opens and at every Tab
// stop after, on each page and in both languages: neither the panel nor its list's
// scroll area is a stop.
TEST_F(MottoPanelPagesTest, TheOpeningFocusAndEveryTabStopHaveANameOnEveryPageInBothLanguages) {
    time.setNow(localDay(12));
    // The table is filled after the clock is set, because its `localDay()` dates are worked out
    // from the clock at that moment. The last entry has only an archived motto, which is what
    // brings up the first-use page.
    const struct {
        const char* page;
        MottoSnapshot snapshot;
        bool archive;
    } pages[] = {
        {"list", snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::hidden), motto(3, "C", MottoRegion::hidden)}),
         false},
        {"archive", snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::hidden, localDay(9))}), true},
        {"first use", snapshotOf({motto(1, "A", MottoRegion::displayed, localDay(9))}), false},
    };
    for (const bool english : {false, true}) {
        for (const auto& page : pages) {
            SCOPED_TRACE(std::string(english ? "english " : "chinese ") + page.page);
            // The language is set before the panel is built, so its texts and accessible names are
            // made in that language from the start.
            StyleSettings::shared().setEnglish(english);
            // The view goes before its controller, as in `TearDown()`. Without these resets
            // `build()` would replace the controller first, leaving the previous round's view
            // alive on a destroyed one.
            view.reset();
            controller.reset();
            open(page.snapshot);
            if (page.archive) {
                store->setArchivePage(true);
                settle();
            }
            HostingWindow panelWindow(view.get());
            // Read before the walk, since walking the Tab stops moves the focus away from where
            // the panel opened.
            const TabStop opening = openingStop(panelWindow.window());
            EXPECT_FALSE(opening.name.trimmed().isEmpty()) << "as the panel opens: " << opening.describe().toStdString();
            const std::vector<TabStop> stops = walkTabs(panelWindow.window(), 14);
            EXPECT_EQ(unnamedStops(stops), QString()) << describeStops(stops).toStdString();
            EXPECT_EQ(stopsOn(stops, view.get()), 0) << describeStops(stops).toStdString();
        }
    }
    // The shared settings outlive this test, and other tests compare Chinese texts. The checks
    // above are expectations, not assertions, so a failed one still reaches this line.
    StyleSettings::shared().setEnglish(false);
}

TEST(OverlayScrollbars, KeepTheBarsOverlaidWhateverChangesThem) {
    QScrollArea area;
    OverlayScrollbars& probe = OverlayScrollbars::install(area);
    EXPECT_EQ(&OverlayScrollbars::install(area), &probe);  // one probe per area
    EXPECT_TRUE(OverlayScrollbars::isOverlay(*area.verticalScrollBar()));
    EXPECT_TRUE(OverlayScrollbars::isOverlay(*area.horizontalScrollBar()));
    EXPECT_FALSE(probe.configure());  // already overlaid: nothing set again

    // Something sets a plain style back: undone at once.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    // `setStyle()` takes no ownership, so `plain` stays with its pointer. No event loop runs
    // before the next check: the probe has to restore the overlay style within this call.
    area.verticalScrollBar()->setStyle(plain.get());
    EXPECT_TRUE(OverlayScrollbars::isOverlay(*area.verticalScrollBar()));

    // A bar put in later is found on the next configuration.
    area.setVerticalScrollBar(new QScrollBar(Qt::Vertical));
    // `setVerticalScrollBar()` deletes the former bar and hands the new one to the area. True
    // means that something had to be set, in contrast to the false above.
    EXPECT_TRUE(probe.configure());
    EXPECT_TRUE(OverlayScrollbars::isOverlay(*area.verticalScrollBar()));
}

TEST_F(MottoPanelPagesTest, TheMottoListCarriesOverlayScrollbars) {
    open(threeShown());
    EXPECT_TRUE(OverlayScrollbars::isOverlay(*list().scrollArea()->verticalScrollBar()));
}

}  // namespace

namespace {

TEST_F(MottoPanelPagesTest, TheSectionsNameTheirRegionsAndInviteDropsWhenEmpty) {
    // Two displayed mottos and no hidden one: the displayed region has something to switch
    // between, and the empty hidden region shows its invitation to drop.
    MottoSnapshot snapshot = snapshotOf({motto(1, "A"), motto(2, "B")});
    snapshot.interval = 20;
    open(snapshot);
    EXPECT_EQ(MottoPanelTexts::regionDetail(store->snapshot()), std::optional<QString>(QStringLiteral("每 20 秒切换")));
    auto* hiddenTail = qobject_cast<PanelDisplaySectionTail*>(list().tail(MottoRegion::hidden));
    ASSERT_NE(hiddenTail, nullptr);
    EXPECT_EQ(hiddenTail->emptyText(), std::optional<QString>(QStringLiteral("拖入此处，暂不展示")));
    store->configure(MottoDisplayMode::horizontal);
    EXPECT_EQ(MottoPanelTexts::regionDetail(store->snapshot()), std::optional<QString>(QStringLiteral("横向展示")));
    // The horizontal mode is still set, so the missing detail comes from the number of shown
    // mottos alone.
    store->archive(item(QStringLiteral("B")));  // one shown motto: no detail
    EXPECT_EQ(MottoPanelTexts::regionDetail(store->snapshot()), std::nullopt);
}

TEST_F(MottoPanelPagesTest, AChangeOfLanguageRemakesThePageOnceNoDraftIsOpen) {
    StyleSettings settings;
    startWith(threeShown(), true);
    MottoPanelView parts = installMottoPanel(*store, sizing, links(), time, &motion, time, time);
    // The view goes to the local host, not to the fixture's `view`, so `TearDown()` has no view to
    // delete. The host ends with the test body, before `TearDown()` resets the controller.
    controller = std::move(parts.driver);
    PanelHost host(settings, parts.view);
    host.resize(404, 560);
    host.show();
    settle();
    auto* panel = static_cast<MottoPopoverView*>(parts.view);
    // The button is looked up at each call, because the change of language remakes the page and a
    // kept pointer would refer to the old one.
    auto addText = [panel] { return static_cast<QAbstractButton*>(panel->listPage()->addButton())->text(); };
    EXPECT_EQ(addText(), QStringLiteral("添加座右铭"));

    store->beginEditing(item(QStringLiteral("A")));
    settings.setEnglish(true);
    settle();
    EXPECT_EQ(store->editingID(), mottoID(1));
    EXPECT_NE(panel->listPage()->composer(), nullptr);  // the open editor is left alone
    // Closing the draft is what lets the waiting change through; the language is not set a second
    // time.
    store->cancelDraft();
    settle();
    EXPECT_EQ(addText(), QStringLiteral("Add Motto"));
}

// The archive as drawn in its panel, in Light and in Dark: each day's heading, each
// motto and its restore button read at 4.5:1 at least on the panel.
TEST_F(MottoPanelPagesTest, TheArchiveReadsInBothAppearances) {
    StyleSettings settings;
    time.setNow(localDay(12));
    startWith(snapshotOf({motto(1, "A"), motto(2, "old words", MottoRegion::hidden, localDay(9, 3)),
                          motto(3, "new words", MottoRegion::displayed, localDay(8))}),
              true);
    MottoPanelView parts = installMottoPanel(*store, sizing, links(), time, &motion, time, time);
    controller = std::move(parts.driver);
    PanelHost host(settings, parts.view);
    host.resize(404, 560);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto* panel = static_cast<MottoPopoverView*>(parts.view);
    store->setArchivePage(true);
    settle();
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        settings.setAppearance(appearance);
        settle();
        const QImage shot = host.grab().toImage();
        // Looked up again in each round, so no pointer to the page or its parts is kept across a
        // change of appearance.
        auto* page = panel->listPage()->content()->findChild<MottoArchivePage*>();
        ASSERT_TRUE(page);
        QStringList read;
        for (QWidget* part : page->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(part);
            auto* button = qobject_cast<QAbstractButton*>(part);
            // Containers have no words of their own; only labels and buttons are measured.
            if (!label && !button) continue;
            const QString text = label ? label->text() : button->text();
            // The picture is of the whole host, so each part's rectangle is mapped into the host's
            // coordinates.
            const QRect area(part->mapTo(&host, QPoint(0, 0)), part->size());
            EXPECT_GE(shownContrast(shot, area, 6), 4.5) << text.toStdString();
            read << text;
        }
        // Two day headings, two archived mottos and two restore buttons. Without this count, a
        // page that lost some of its parts would still pass the contrast checks.
        EXPECT_EQ(read.size(), 6) << read.join(QStringLiteral(", ")).toStdString();
    }
}

// The empty archive's notice as drawn in its panel, in Dark and in Light: 4.5:1 at least.
TEST_F(MottoPanelPagesTest, TheEmptyArchiveReadsInBothAppearances) {
    StyleSettings settings;
    // Dark is set before the host exists and comes first in the loop, so the notice is measured
    // once as built in Dark and once after a switch to Light.
    settings.setAppearance(AppAppearance::dark);
    startWith(threeShown(), true);
    MottoPanelView parts = installMottoPanel(*store, sizing, links(), time, &motion, time, time);
    controller = std::move(parts.driver);
    PanelHost host(settings, parts.view);
    host.resize(404, 560);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto* panel = static_cast<MottoPopoverView*>(parts.view);
    store->setArchivePage(true);
    settle();
    QLabel* notice = panel->emptyArchiveNotice();
    ASSERT_TRUE(notice && notice->isVisible());
    for (const AppAppearance appearance : {AppAppearance::dark, AppAppearance::light}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        settings.setAppearance(appearance);
        settle();
        const QImage shot = host.grab().toImage();
        // The notice covers the whole view, so its own rectangle would be mostly background. The
        // label's alignment places the bounding rectangle where the words are drawn, and only that
        // part is measured.
        const QRect words = notice->fontMetrics().boundingRect(notice->rect(), int(notice->alignment()), notice->text());
        const QRect area(notice->mapTo(&host, words.topLeft()), words.size());
        EXPECT_GE(shownContrast(shot, area, 6), 4.5) << notice->text().toStdString();
    }
}

}  // namespace
