/*
 * Tests the system status panel at three levels: the height arithmetic, the geometry that turns a
 * pointer position into a drop destination, and the installed panel driven by synthetic input. The
 * fixture wires real preferences and a real status store to fake time, fake readings and hand-run
 * lanes, so a test decides when a sample, a scan or a cleanup happens. Results are read back from
 * the widgets, the stored configuration, callback counters and captured log entries. Tests that
 * put the view in a PanelHost take it out again before the host dies, because the fixture's
 * teardown deletes the view itself.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>

#include "platform/foundation/FakeTime.h"
#include "platform/motion/FakeReducedMotion.h"
#include "platform/system/FakeSystemReadings.h"
#include "system-status/icons/SystemCleanupSpinner.h"
#include "preferences/PreferencesStore.h"
#include "system-status/panel/SystemCleanupButton.h"
#include "system-status/panel/SystemMetricRow.h"
#include "system-status/panel/SystemMetricRowContent.h"
#include "system-status/panel/SystemStatusDrag.h"
#include "system-status/panel/SystemStatusDragPreview.h"
#include "system-status/panel/SystemStatusLayout.h"
#include "system-status/panel/SystemStatusPanelInstall.h"
#include "system-status/model/SystemStatusFormat.h"
#include "system-status/panel/SystemStatusPopoverView.h"
#include "system-status/panel/SystemStatusText.h"
#include "system-status/panel/SystemUsageTrack.h"
#include "system-status/store/SystemStatusStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShownContrast.h"
#include "tests/support/TabWalk.h"
#include "tests/support/ShownGlyphs.h"
#include "tests/support/ShownMenu.h"
#include "tests/support/ShownWords.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/panel/PanelHost.h"
#include "tests/support/TempFolders.h"
#include "tests/system-status/CleanupFixture.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/VisualStyle.h"
#include "ui-kit/sections/PanelDisplaySectionHeading.h"
#include "ui-kit/sections/PanelDisplaySectionTail.h"

namespace quillon {
namespace {

using M = SystemMetric;

// The order and the displayed set are independent: a metric that is in the order but not in the
// set belongs to the hidden section. An empty set therefore hides the metrics without dropping
// them from the order.
SystemMetricConfiguration configuration(std::vector<M> order, std::set<M> displayed) {
    SystemMetricConfiguration value;
    value.order = std::move(order);
    value.displayed = std::move(displayed);
    return value;
}

// The same order as a default SystemMetricConfiguration, which differs from
// configuration(kDefaultOrder, {}) only in showing cpu.
const std::vector<M> kDefaultOrder{M::cpu, M::memory, M::gpu, M::storage, M::network, M::disk};

// The expected values add up from parts. A cleanup message adds 16. An empty shown section adds 32
// (733.5 - 701.5) and an empty hidden one 44 (745.5 - 701.5). With no metrics both are empty, so
// 256.5 - 32 - 44 leaves 180.5 of fixed height, and the six rows account for the other 521 of the
// default 701.5.
TEST(SystemStatusLayoutTest, HeightRule) {
    const std::set<M> all(kDefaultOrder.begin(), kDefaultOrder.end());
    EXPECT_EQ(SystemStatusLayout::height(SystemMetricConfiguration{}, false), 701.5);
    EXPECT_EQ(SystemStatusLayout::height(SystemMetricConfiguration{}, true), 717.5);
    EXPECT_EQ(SystemStatusLayout::height(configuration(kDefaultOrder, {}), false), 733.5);
    EXPECT_EQ(SystemStatusLayout::height(configuration(kDefaultOrder, {}), true), 749.5);
    EXPECT_EQ(SystemStatusLayout::height(configuration(kDefaultOrder, all), false), 745.5);
    EXPECT_EQ(SystemStatusLayout::height(configuration({}, {}), false), 256.5);
    EXPECT_EQ(SystemStatusLayout::height(configuration({}, {}), true), 272.5);
    EXPECT_EQ(SystemStatusLayout::rowHeight(M::storage), 112);
    EXPECT_EQ(SystemStatusLayout::rowHeight(M::gpu), 91);
    EXPECT_EQ(SystemStatusLayout::rowHeight(M::disk), 68);
}

// Builds one installed panel per test. Members are destroyed in reverse order of declaration, so
// the log, folders, clock, preferences and store declared above the panel outlive it. Their order
// matters when a member is added.
class SystemStatusPanelTest : public ::testing::Test {
protected:
    // Stands above the preferences, which are given its log, so that the log is still there when
    // they are destroyed.
    test::LogCapture capture;
    test::TempFolder temp;
    test::CleanupFixture fixture;
    // Starts from the cleanup fixture's own moment, which is why the fixture has to be declared
    // before it.
    FakeTime time{fixture.now()};
    QStringList languages{QStringLiteral("en-GB")};
    std::unique_ptr<PreferencesStore> preferences;
    std::shared_ptr<FakeSystemReadings> readings = std::make_shared<FakeSystemReadings>();
    std::shared_ptr<FakeProcessInspector> inspector = std::make_shared<FakeProcessInspector>();
    // Both lane pointers only borrow: SetUp hands the lanes to the store, so they are valid
    // exactly as long as the store keeps them.
    ManualLane* cleanupLane = nullptr;
    ManualLane* samplingLane = nullptr;
    std::unique_ptr<SystemStatusStore> store;
    // Starts with reduced motion on, so animations hold still unless a test switches it off.
    FakeReducedMotion motion{true};
    SystemStatusPanel panel;
    // One entry for each height the panel reports, in order. Tests use the size to tell whether a
    // report came at all and back() for the latest value.
    std::vector<double> heights;
    int settingsOpened = 0;
    int closes = 0;
    int dragsBegun = 0;

    void SetUp() override {
        // The language list is passed as a callback that reads the member, starting at en-GB. This
        // is what makes the texts English until a test stores a language of its own.
        preferences = std::make_unique<PreferencesStore>(temp.file("QuillonTodo/preferences.json"), capture.log,
                                                         [this] { return languages; });
        fixture.folder("icons");
        // The raw pointers have to be taken before the unique_ptrs are moved into the dependencies
        // below; afterwards the locals are null.
        auto lane = std::make_unique<ManualLane>();
        cleanupLane = lane.get();
        auto sampling = std::make_unique<ManualLane>();
        samplingLane = sampling.get();
        // Gives the rows something to show before sampling: 0.42 becomes "Usage 42%" and 50
        // becomes "CPU temperature 50°C". The readings not set here stay unknown, and the page
        // tests rely on that to find the unknown sign.
        SystemStatusSnapshot initial;
        initial.memoryTotal = 16ull << 30;
        initial.cpu = 0.42;
        initial.cpuTemperature = 50;
        SystemStatusStore::Dependencies dependencies{readings,
                                                     SystemCacheCleaner::singleRoot(fixture.path("icons"), inspector),
                                                     &time,
                                                     &time,
                                                     std::move(sampling),
                                                     std::move(lane)};
        store = std::make_unique<SystemStatusStore>(std::move(dependencies), initial);
        // The callbacks only record, so a test can tell a call that came once from one that came
        // twice or not at all. They capture this, so they must not run after the fixture is gone.
        SystemStatusPanelCallbacks callbacks;
        callbacks.onHeightChange = [this](double height) { heights.push_back(height); };
        callbacks.openSettings = [this] { ++settingsOpened; };
        callbacks.close = [this] { ++closes; };
        callbacks.onDragBegan = [this] { ++dragsBegun; };
        panel = installSystemStatusPanel(*store, *preferences, callbacks, &motion, time, time);
        panel.view->resize(404, 720);
    }
    // The driver goes first, while the view it is hooked to still exists. The view is a plain
    // pointer and is deleted here, so it must have no parent that would delete it too.
    void TearDown() override {
        panel.driver.reset();
        delete panel.view;
    }

    SystemStatusPopoverView& view() { return *panel.view; }
    // Reads the rows the view really holds, top to bottom, rather than the configuration, so it
    // shows whether the view followed a change.
    std::vector<M> metricsOf(bool displayed) {
        std::vector<M> metrics;
        for (SystemMetricRow* row : view().rows(displayed)) metrics.push_back(row->metric());
        return metrics;
    }
    // Searches the shown section, then the hidden one. It gives null for a metric in neither, and
    // the callers below use the result unchecked, so they need a metric that has a row.
    SystemMetricRow* row(M metric) {
        for (bool displayed : {true, false})
            for (SystemMetricRow* each : view().rows(displayed))
                if (each->metric() == metric) return each;
        return nullptr;
    }
    struct Entry {
        QString title;
        bool enabled;
    };
    // Fills a throwaway menu without opening it. The titles and states are copied out because the
    // menu is destroyed on return, which would leave pointers to its actions dangling.
    std::vector<Entry> menuOf(M metric) {
        QMenu menu;
        row(metric)->fillMenu(menu);
        std::vector<Entry> entries;
        for (QAction* action : menu.actions()) entries.push_back({action->text(), action->isEnabled()});
        return entries;
    }
    // The index counts the menu's actions: 0 switches between shown and hidden, 1 moves up, 2
    // moves down. Pending events are run before returning, so the caller sees the panel after the
    // change has settled.
    void choose(M metric, int index) {
        QMenu menu;
        row(metric)->fillMenu(menu);
        menu.actions().at(index)->trigger();
        QCoreApplication::processEvents();
    }
    void setLanguage(AppLanguage language) {
        preferences->update([language](Preferences& p) { p.language = language; }, "binding(_:)");
    }
    const SystemMetricConfiguration& stored() { return preferences->value().systemMetrics; }

    // The pointer, as the row sees it: pressed on the row's middle, moved to points of the
    // panel's coordinate space.
    void mouse(QEvent::Type type, SystemMetricRow* target, QPointF inPanel, Qt::MouseButtons held) {
        // The event goes straight to the given row whatever lies under the point. That imitates
        // Qt's mouse grab, where the pressed widget keeps receiving moves even when the pointer is
        // over another row or outside the panel.
        const QPointF local = target->mapFrom(&view(), inPanel);
        // As in real Qt events, a move names no button of its own and shows the pressed one only
        // among the held buttons, while a release names the left button and holds none.
        QMouseEvent event(type, local, target->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Measures afresh on each call, so it follows the present layout. It rounds to whole pixels,
    // and at() throws for a metric that has no frame.
    QPointF middleOf(M metric) { return QPointF(view().measureFrames().at(caseName(metric)).center().toPoint()); }
    // Returns the pressed row so that the same widget can be given the moves and the release that
    // complete the gesture.
    SystemMetricRow* press(M metric) {
        SystemMetricRow* target = row(metric);
        mouse(QEvent::MouseButtonPress, target, middleOf(metric), Qt::LeftButton);
        return target;
    }
    void moveTo(SystemMetricRow* target, QPointF inPanel) { mouse(QEvent::MouseMove, target, inPanel, Qt::LeftButton); }
    void release(SystemMetricRow* target, QPointF inPanel) {
        mouse(QEvent::MouseButtonRelease, target, inPanel, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    // Counts drops by their log event, not by comparing configurations, so a drop that stores an
    // unchanged value still counts. Writes made through menus or setLanguage carry other names and
    // are left out.
    std::size_t rowDragWrites() {
        std::size_t count = 0;
        for (const auto& entry : capture.entries())
            if (entry.event == QStringLiteral("rowDrag(_:).saved")) ++count;
        return count;
    }
};

// Frames of a panel with two shown rows (cpu, gpu) and three hidden ones (memory,
// storage, disk), network without a frame.
SystemStatusDragFrames sampleFrames() {
    // The row midlines decide most destination cases: cpu 71.5, gpu 162.5, memory 293.5, storage
    // 395, disk 485. The sections leave a gap from 200 to 210, and the viewport spans 62 to 562.
    return {{"upper", QRectF(0, 0, 404, 200)},  {"lower", QRectF(0, 210, 404, 300)},
            {"cpu", QRectF(0, 26, 404, 91)},    {"gpu", QRectF(0, 117, 404, 91)},
            {"memory", QRectF(0, 248, 404, 91)}, {"storage", QRectF(0, 339, 404, 112)},
            {"disk", QRectF(0, 451, 404, 68)},  {"viewport", QRectF(0, 62, 404, 500)}};
}

TEST(SystemStatusDragDestinationTest, PointerPositionsBecomeDestinations) {
    // Network is in the hidden section here but has no entry in the frames, so the destination
    // code must cope with a metric it cannot place.
    const auto config = configuration({M::cpu, M::memory, M::gpu, M::storage, M::network, M::disk}, {M::cpu, M::gpu});
    const auto frames = sampleFrames();
    struct Case {
        QPointF at;
        M source;
        std::optional<SystemStatusDragDestination> expected;
    };
    using D = SystemStatusDragDestination;
    const Case cases[] = {
        {{100, 170}, M::memory, D{std::nullopt, true}},  // lower half of the last shown row: the section's end
        {{100, 250}, M::cpu, D{M::memory, false}},       // upper half of the first hidden row
        {{100, 210}, M::cpu, D{M::memory, false}},       // exactly on the top edge of "lower": hidden
        {{100, 205}, M::memory, D{std::nullopt, true}},  // the gap between the sections: end of shown
        {{100, 50}, M::cpu, D{M::gpu, true}},            // over its own place: the next metric
        {{100, 480}, M::cpu, D{M::disk, false}},         // network has no frame: passed over
        {{100, 500}, M::cpu, D{std::nullopt, false}},
        {{-1, 100}, M::cpu, std::nullopt},               // left of both sections
        {{405, 100}, M::cpu, std::nullopt},
        {{404, 0}, M::cpu, D{M::gpu, true}},             // the sections' edges count as inside
        {{100, -0.5}, M::cpu, std::nullopt},             // above the shown section
        {{100, 510.5}, M::cpu, std::nullopt},            // below the hidden one
    };
    // A destination names the metric to insert before, or none for the section's end. At y 480 the
    // pointer is above disk's midline of 485, which gives "before disk"; at 500 it is below, which
    // gives the end. The dragged metric is skipped, so cpu held at y 50 lands before gpu and not
    // before itself.
    for (const auto& c : cases) {
        EXPECT_EQ(D::at(c.at, c.source, config, frames), c.expected) << c.at.x() << "," << c.at.y();
    }
    // Without frames, or with one of the two sections missing, there is no destination, even for a
    // point that lies well inside the section that is left.
    EXPECT_FALSE(D::at({100, 100}, M::cpu, config, {}));
    auto withoutLower = frames;
    withoutLower.erase("lower");
    EXPECT_FALSE(D::at({100, 100}, M::cpu, config, withoutLower));
    // The key names what gets the drop mark: the metric to insert before, or the section itself
    // when the drop goes to its end. These are the same names the frames are stored under.
    EXPECT_EQ((D{M::gpu, true}).key(), "gpu");
    EXPECT_EQ((D{std::nullopt, true}).key(), "upper");
    EXPECT_EQ((D{std::nullopt, false}).key(), "lower");
}

TEST(SystemStatusDragDestinationTest, TheCardStaysInsideTheViewport) {
    const auto frames = sampleFrames();
    // The card is the row's frame moved by the drag offset: gpu's top of 117 plus 30 gives 147.
    // The lowest possible top is the viewport's bottom minus the card's height, for disk 562 - 68
    // = 494.
    EXPECT_EQ(systemStatusDragCard(frames, M::gpu, 30), QRectF(0, 147, 404, 91));
    EXPECT_EQ(systemStatusDragCard(frames, M::gpu, -500), QRectF(0, 62, 404, 91));  // never above the viewport
    EXPECT_EQ(systemStatusDragCard(frames, M::disk, 500), QRectF(0, 494, 404, 68));  // nor below it
    auto small = frames;
    small["viewport"] = QRectF(0, 62, 404, 80);
    EXPECT_EQ(systemStatusDragCard(small, M::storage, 0), QRectF(0, 62, 404, 80));  // cut to the viewport's height
    // A metric without a frame has no card.
    EXPECT_FALSE(systemStatusDragCard(frames, M::network, 0));
}

TEST_F(SystemStatusPanelTest, DefaultConfigurationInBothLanguages) {
    view().show();
    // Showing the view reports the height once, which is the baseline for the size check at the
    // end.
    EXPECT_EQ(heights, std::vector<double>{701.5});
    EXPECT_EQ(view().title()->text(), "System Status");
    EXPECT_EQ(view().settingsButton()->label(), "System Status Settings");
    EXPECT_EQ(view().heading(true)->title(), "In Menu Bar");
    EXPECT_EQ(view().heading(false)->title(), "Not in Menu Bar");
    EXPECT_EQ(metricsOf(true), std::vector<M>{M::cpu});
    EXPECT_EQ(metricsOf(false), (std::vector<M>{M::memory, M::gpu, M::storage, M::network, M::disk}));
    // The last row of a section has no divider. Cpu is alone in the shown section and disk is last
    // in the hidden one, while memory has rows after it.
    EXPECT_FALSE(row(M::cpu)->showsDivider());
    EXPECT_TRUE(row(M::memory)->showsDivider());
    EXPECT_FALSE(row(M::disk)->showsDivider());
    EXPECT_FALSE(view().tail(true)->emptyText());
    EXPECT_EQ(view().width(), 404);
    EXPECT_EQ(view().header()->height(), 62);
    EXPECT_EQ(row(M::storage)->height(), 112);
    // The cast is unchecked and relies on cpu's row holding a SystemUsageRow.
    auto* cpu = static_cast<SystemUsageRow*>(row(M::cpu)->content());
    EXPECT_EQ(cpu->headline()->text(), "Usage 42%");
    EXPECT_EQ(cpu->detail()->text(), "CPU temperature 50°C");
    EXPECT_EQ(view().cleanupButton()->shown().title, "Quick Clean");

    setLanguage(AppLanguage::chinese);
    EXPECT_EQ(view().title()->text(), "系统状态");
    EXPECT_EQ(view().settingsButton()->label(), "系统状态设置");
    EXPECT_EQ(view().heading(true)->title(), "菜单栏展示");
    EXPECT_EQ(view().heading(false)->title(), "暂不展示");
    // The content is fetched again, so the check does not depend on the old content widget
    // surviving the language change.
    cpu = static_cast<SystemUsageRow*>(row(M::cpu)->content());
    EXPECT_EQ(cpu->headline()->text(), "使用率 42%");
    EXPECT_EQ(view().cleanupButton()->shown().title, "快速清理");
    EXPECT_EQ(heights.size(), 1u);  // the language does not change the height
}

TEST_F(SystemStatusPanelTest, RowsFollowEachPublishedSample) {
    view().show();
    readings->gpus = {55};
    // Starting alone is not enough: the sampling work waits in the manual lane until runAll.
    store->start();
    samplingLane->runAll();
    auto* gpu = static_cast<SystemUsageRow*>(row(M::gpu)->content());
    EXPECT_EQ(gpu->headline()->text(), "Usage 55%");
    // The reading is in percent and the track takes a fraction, so 55 becomes 0.55.
    EXPECT_EQ(gpu->track()->fraction(), 0.55);
    readings->gpus = {95};
    // The gpu pointer from before is used again below, so this also checks that a new sample
    // updates the existing row content and does not replace it.
    time.advance(1);
    samplingLane->runAll();
    time.advance(1);
    EXPECT_EQ(gpu->headline()->text(), "Usage 95%");
    // No GPU temperature was supplied, so the detail line has to say both that usage is high and
    // that the temperature is missing.
    EXPECT_EQ(gpu->detail()->text(), "High usage · GPU temperature unavailable");
    EXPECT_EQ(gpu->track()->color(), SystemColors::of(ColorScheme::light).red);
    store->stop();
}

TEST_F(SystemStatusPanelTest, AppearingReportsTheHeightAndScans) {
    view().show();
    EXPECT_EQ(heights.size(), 1u);
    EXPECT_TRUE(store->isScanning());
    // The scan is queued but not run, which keeps the store in its scanning state while the view
    // is hidden and shown again.
    EXPECT_EQ(cleanupLane->pendingCount(), 1u);
    view().hide();
    view().show();  // a scan already runs: the store refuses a second one
    EXPECT_EQ(heights.size(), 2u);
    EXPECT_EQ(cleanupLane->pendingCount(), 1u);
}

TEST_F(SystemStatusPanelTest, RowMenusToggleAndMoveWithinTheSection) {
    view().show();
    // Hidden section of the default configuration.
    const auto memory = menuOf(M::memory);
    ASSERT_EQ(memory.size(), 3u);
    EXPECT_EQ(memory[0].title, "Show in Menu Bar");
    EXPECT_EQ(memory[1].title, "Move Up");
    EXPECT_FALSE(memory[1].enabled);  // cpu precedes it in the order but lies in the other section
    EXPECT_TRUE(memory[2].enabled);
    const auto cpu = menuOf(M::cpu);
    EXPECT_EQ(cpu[0].title, "Remove from Menu Bar");
    // Cpu is the only metric in its section, so it can move neither way, although other metrics
    // follow it in the order.
    EXPECT_FALSE(cpu[1].enabled);
    EXPECT_FALSE(cpu[2].enabled);
    EXPECT_FALSE(menuOf(M::disk)[2].enabled);

    // Network and disk are neighbours in the hidden section and trade places; the rest of the
    // order stays as it was.
    choose(M::network, 2);  // Move Down
    EXPECT_EQ(stored().order, (std::vector<M>{M::cpu, M::memory, M::gpu, M::storage, M::disk, M::network}));
    EXPECT_EQ(metricsOf(false), (std::vector<M>{M::memory, M::gpu, M::storage, M::disk, M::network}));

    // Only the displayed set changes. Storage comes after cpu because rows follow the order, not
    // the moment at which they were shown.
    choose(M::storage, 0);  // Show in Menu Bar: takes its place in the order
    EXPECT_EQ(metricsOf(true), (std::vector<M>{M::cpu, M::storage}));
    EXPECT_EQ(heights.back(), 701.5);  // both sections still have metrics: no new height

    choose(M::cpu, 0);
    choose(M::storage, 0);  // the last shown metric: the shown set may be empty
    EXPECT_TRUE(stored().displayed.empty());
    EXPECT_TRUE(metricsOf(true).empty());
    EXPECT_EQ(view().tail(true)->emptyText(), QString("Drag here to show in the menu bar"));
    // The shown section now holds its hint in place of rows, which costs 32 more than the default:
    // 701.5 + 32 = 733.5.
    EXPECT_EQ(heights.back(), 733.5);

    setLanguage(AppLanguage::chinese);
    EXPECT_EQ(view().tail(true)->emptyText(), QString("拖入此处，在菜单栏展示"));
    EXPECT_EQ(menuOf(M::gpu)[0].title, "在菜单栏展示");
    EXPECT_EQ(menuOf(M::gpu)[1].title, "上移");
    EXPECT_EQ(menuOf(M::gpu)[2].title, "下移");
}

// A row's menu is drawn in the panel's appearance, as the other panels' menus are:
// dark in Dark, its entries readable on it.
TEST_F(SystemStatusPanelTest, RowMenusFollowThePanelsAppearance) {
    view().show();
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        // These settings are shared by the whole process, so the appearance is put back to system
        // at the end; otherwise it would carry over into later tests.
        StyleSettings::shared().setAppearance(appearance);
        QCoreApplication::processEvents();
        const ColorScheme scheme = appearance == AppAppearance::dark ? ColorScheme::dark : ColorScheme::light;
        QMenu menu;
        row(M::cpu)->fillMenu(menu);
        // The ground is compared by grey value with a margin of 10 out of 255, so small
        // differences in how the menu is drawn do not fail the test.
        EXPECT_NEAR(qGray(test::menuGround(menu).rgb()), qGray(VisualStyle::palette(scheme).surface.rgb()), 10);
        for (const test::ShownEntry& entry : test::menuEntryInks(menu)) {
            // Only the first entry is measured. Cpu is the sole shown metric here, so its two move
            // entries are disabled and not held to 4.5:1.
            if (!menu.actions().isEmpty() && entry.title == menu.actions().first()->text()) {
                EXPECT_GE(entry.text.contrast, 4.5) << entry.title.toStdString();
            }
        }
    }
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

// A row's menu is a window of its own: switched to Dark and English while it is open,
// it takes the panel's new ground and titles at once, and a choice made after still
// arrives.
TEST_F(SystemStatusPanelTest, AnOpenRowMenuFollowsTheAppearanceAndLanguage) {
    setLanguage(AppLanguage::chinese);
    StyleSettings settings;
    settings.setAppearance(AppAppearance::light);
    PanelHost host(settings, panel.view);
    // Declared after the host, so it runs before the host is destroyed, also when an ASSERT
    // returns early. Without it the host would delete the view as its child and TearDown would
    // delete it a second time. Inside this test the name hides the fixture's release().
    const auto release = qScopeGuard([&] { panel.view->setParent(nullptr); });  // the panel keeps its view
    host.resize(404, 760);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    SystemMetricRow* cpu = row(M::cpu);
    QContextMenuEvent at(QContextMenuEvent::Mouse, QPoint(20, 10), cpu->mapToGlobal(QPoint(20, 10)));
    test::MenuLook before, after;
    // The first function opens the menu and the second works on it while it is open. Both looks
    // are therefore stored outside and compared only after the menu has closed.
    ASSERT_TRUE(test::withShownMenu([&] { QCoreApplication::sendEvent(cpu, &at); }, [&](QMenu& shown) {
        before = test::lookOf(shown);
        // The app turns the panels' look and the preferences' language together.
        settings.setAppearance(AppAppearance::dark);
        settings.setEnglish(true);
        setLanguage(AppLanguage::english);
        QCoreApplication::processEvents();
        after = test::lookOf(shown);
        // Makes the first entry the current one, so that Return triggers it as a keyboard user
        // would.
        shown.setActiveAction(shown.actions().value(0));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&shown, &press);
    }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::isGroundOf(before.ground, PanelSurfaceColor::resolved(ColorScheme::light))) << before.ground.name().toStdString();
    EXPECT_EQ(before.titles.value(0), QStringLiteral("从菜单栏移除"));
    EXPECT_TRUE(test::isGroundOf(after.ground, PanelSurfaceColor::resolved(ColorScheme::dark))) << after.ground.name().toStdString();
    EXPECT_EQ(after.titles, (QStringList{"Remove from Menu Bar", "Move Up", "Move Down"}));
    // The choice was "Remove from Menu Bar", so cpu missing from the shown rows proves that the
    // open menu's action still reached the preferences after the switch.
    const std::vector<M> shown = metricsOf(true);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), M::cpu), shown.end());
}

TEST_F(SystemStatusPanelTest, ARowIsOneAccessibleElementWithItsToggleAction) {
    view().show();
    QAccessibleInterface* cpu = QAccessible::queryAccessibleInterface(row(M::cpu));
    ASSERT_NE(cpu, nullptr);
    // The labels inside the row are not exposed as children. Their text has to be in the row's own
    // name, or a screen reader would miss it.
    EXPECT_EQ(cpu->childCount(), 0);
    EXPECT_TRUE(cpu->text(QAccessible::Name).contains("Usage 42%"));
    QAccessibleActionInterface* actions = cpu->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{"Remove from Menu Bar"});
    actions->doAction("Remove from Menu Bar");
    QCoreApplication::processEvents();
    EXPECT_TRUE(stored().displayed.empty());

    setLanguage(AppLanguage::chinese);
    QAccessibleInterface* gpu = QAccessible::queryAccessibleInterface(row(M::gpu));
    EXPECT_EQ(gpu->actionInterface()->actionNames(), QStringList{"在菜单栏展示"});
    // Actions are called by their translated name, so after a language change the old English name
    // no longer fits.
    gpu->actionInterface()->doAction("在菜单栏展示");
    EXPECT_EQ(stored().displayed, std::set<M>{M::gpu});
}

TEST_F(SystemStatusPanelTest, AllShownFillsTheHiddenTailAndAnEmptyMoveWritesNothing) {
    view().show();
    preferences->update(
        [](Preferences& p) { p.systemMetrics.displayed = {M::cpu, M::memory, M::gpu, M::storage, M::network, M::disk}; },
        "test");
    EXPECT_EQ(view().tail(false)->emptyText(), QString("Drag here to hide from the menu bar"));
    // The hidden section is the empty one now, and its hint costs 44: 701.5 + 44 = 745.5.
    EXPECT_EQ(heights.back(), 745.5);
    const auto before = stored();
    // Move takes the metrics of the section and a step. Cpu is at index 0 and disk at index 5, the
    // last, so both steps lead out of the list and the configuration must stay equal.
    panel.driver->move(M::cpu, metricsOf(true), -1);
    panel.driver->move(M::disk, metricsOf(true), +1);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(menuOf(M::disk)[0].title, "Remove from Menu Bar");
}

TEST_F(SystemStatusPanelTest, HeaderButtonsAndTheCleanupMessage) {
    view().show();
    QTest::mouseClick(view().settingsButton(), Qt::LeftButton);
    EXPECT_EQ(settingsOpened, 1);
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_EQ(closes, 1);

    // Showing the view left a scan waiting in the lane. It is finished first, so the lane is free
    // for the cleanup that the click starts.
    cleanupLane->runAll();  // the scan of the appearing view
    QTest::mouseClick(view().cleanupButton(), Qt::LeftButton, {}, QPoint(50, 14));
    EXPECT_EQ(store->cleanup().phase, SystemCleanupState::Phase::cleaning);
    EXPECT_EQ(view().cleanupButton()->shown().title, "Cleaning...");
    SystemCleanupSpinner* spinner = view().cleanupButton()->spinner();
    EXPECT_TRUE(spinner->isVisible());
    time.advance(0.3);
    EXPECT_EQ(spinner->currentStep(), 0);  // reduced motion: a still picture
    motion.set(false);
    // The step is read after motion is allowed again, as the starting point. One advance of 0.08
    // seconds must turn the spinner by one of its ten steps, and the remainder takes step 9 back
    // to 0.
    const int step = spinner->currentStep();
    time.advance(0.08);
    EXPECT_EQ(spinner->currentStep(), (step + 1) % 10);
    // Runs the cleanup itself; until then the store stays in the cleaning phase and has no result
    // to report.
    cleanupLane->runAll();
    ASSERT_TRUE(store->cleanupMessage());
    EXPECT_TRUE(view().messageLine()->isVisible());
    EXPECT_EQ(view().messageLine()->text(), *store->cleanupMessage());
    EXPECT_EQ(view().messageLine()->toolTip(), *store->cleanupMessage());
    // The message line makes the header 16 taller, 62 to 78, and the panel grows by the same
    // amount, 701.5 to 717.5.
    EXPECT_EQ(view().header()->height(), 78);
    EXPECT_EQ(heights.back(), 717.5);
    EXPECT_EQ(view().cleanupButton()->shown().title, "Cleaned");
}

TEST_F(SystemStatusPanelTest, ADraggedRowIsWrittenOnceAtTheDrop) {
    view().show();
    const auto frames = view().measureFrames();
    ASSERT_TRUE(frames.count("upper") && frames.count("lower") && frames.count("viewport"));
    const QPointF start = middleOf(M::cpu);
    SystemMetricRow* cpu = press(M::cpu);
    moveTo(cpu, start + QPointF(0, 5));  // less than 6 points: no drag
    EXPECT_FALSE(view().dragging());
    EXPECT_EQ(dragsBegun, 0);

    // Over the upper half of the first hidden row (memory).
    const QRectF memory = frames.at("memory");
    // Ten points pass the threshold and start the drag; the next move then carries the row to its
    // target. Two moves still count as one begun drag.
    moveTo(cpu, start + QPointF(0, 10));
    moveTo(cpu, QPointF(start.x(), memory.top() + 10));
    EXPECT_EQ(dragsBegun, 1);
    EXPECT_EQ(view().dragging(), M::cpu);
    // The offset runs from the press point, not from where the threshold was passed, so the card
    // does not lag behind the pointer by those first points.
    EXPECT_EQ(view().dragOffset(), memory.top() + 10 - start.y());
    EXPECT_EQ(view().dropTarget(), QString("memory"));
    EXPECT_TRUE(row(M::memory)->showsDropIndicator());
    EXPECT_TRUE(cpu->isFaded());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(cpu)->state().invisible);
    const auto card = view().dragPreview()->cardFrame();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->top(), frames.at("cpu").top() + view().dragOffset());
    // The layout measured before the drag stays the reference throughout, so marks and fading
    // during the drag cannot shift the targets under the pointer.
    EXPECT_EQ(view().frames(), frames);  // kept from before the drag
    EXPECT_EQ(rowDragWrites(), 0u);

    release(cpu, QPointF(start.x(), memory.top() + 10));
    EXPECT_EQ(dragsBegun, 1);
    EXPECT_FALSE(view().dragging());
    EXPECT_FALSE(view().dropTarget());
    EXPECT_FALSE(view().dragPreview()->cardFrame());
    EXPECT_EQ(rowDragWrites(), 1u);
    EXPECT_TRUE(stored().displayed.empty());  // the only shown metric may go
    // Cpu is inserted before memory, which is where it already stood, so the order is unchanged
    // and only the displayed set shows the move.
    EXPECT_EQ(stored().order, (std::vector<M>{M::cpu, M::memory, M::gpu, M::storage, M::network, M::disk}));
    EXPECT_EQ(metricsOf(false), (std::vector<M>{M::cpu, M::memory, M::gpu, M::storage, M::network, M::disk}));
    EXPECT_EQ(heights.back(), 733.5);

    // Into the empty shown section, at its end.
    const auto after = view().measureFrames();
    SystemMetricRow* disk = press(M::disk);
    moveTo(disk, middleOf(M::disk) + QPointF(0, -10));
    moveTo(disk, after.at("upper").center());
    EXPECT_EQ(view().dropTarget(), QString("upper"));
    EXPECT_TRUE(view().showsSectionDropIndicator(true));
    release(disk, after.at("upper").center());
    EXPECT_EQ(stored().displayed, std::set<M>{M::disk});
    // With no shown metric to insert before or after, disk keeps its place at the end of the order
    // and only becomes displayed.
    EXPECT_EQ(stored().order.back(), M::disk);
}

TEST_F(SystemStatusPanelTest, ADropOnItsOwnPlaceStillWritesAndOneOutsideWritesNothing) {
    view().show();
    const QPointF start = middleOf(M::gpu);
    SystemMetricRow* gpu = press(M::gpu);
    // Eight points are enough to start a drag but leave the pointer on gpu's own row, so the
    // target is the next metric, storage. Inserting gpu before storage changes nothing.
    moveTo(gpu, start + QPointF(0, 8));
    EXPECT_EQ(view().dropTarget(), QString("storage"));
    release(gpu, start + QPointF(0, 8));
    EXPECT_EQ(rowDragWrites(), 1u);
    EXPECT_EQ(stored(), SystemMetricConfiguration{});

    // The first drop left the configuration as it was, so the start point measured earlier still
    // lies on gpu's middle.
    gpu = press(M::gpu);
    moveTo(gpu, start + QPointF(0, 10));
    moveTo(gpu, QPointF(-20, start.y()));  // left of both sections
    EXPECT_FALSE(view().dropTarget());
    release(gpu, QPointF(-20, start.y()));
    // The count is still that of the first drop: a release without a target logs no write.
    EXPECT_EQ(rowDragWrites(), 1u);
}

TEST_F(SystemStatusPanelTest, EscapeHidingAndLeavingTheAppEndADragWithoutAWrite) {
    view().show();
    const QPointF start = middleOf(M::memory);
    const auto drag = [&] {
        SystemMetricRow* memory = press(M::memory);
        // A single move of 100 points passes the threshold at once. The positions stay valid for
        // the three rounds because no round stores anything.
        moveTo(memory, start + QPointF(0, -100));
        EXPECT_EQ(view().dragging(), M::memory);
        return memory;
    };
    SystemMetricRow* memory = drag();
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_FALSE(view().dragging());
    EXPECT_FALSE(memory->isFaded());
    EXPECT_EQ(closes, 0);  // Escape ends the drag first, not the panel
    release(memory, start + QPointF(0, -100));  // the rest of the gesture is forgotten

    memory = drag();
    view().hide();
    EXPECT_FALSE(view().dragging());
    view().show();

    memory = drag();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);  // another application took over
    EXPECT_FALSE(view().dragging());
    // The button comes up after the drag was already ended. This late release must not be taken
    // for a drop.
    release(memory, start + QPointF(0, -100));
    EXPECT_EQ(rowDragWrites(), 0u);
    EXPECT_EQ(stored(), SystemMetricConfiguration{});
    // Begun drags are counted even when they are cancelled, once for each of the three rounds.
    EXPECT_EQ(dragsBegun, 3);
}

// A screen reader names what the keyboard is at as the panel opens and at every Tab
// stop after, in both languages: neither the panel nor its list's scroll area is a stop.
TEST_F(SystemStatusPanelTest, TheOpeningFocusAndEveryTabStopHaveANameInBothLanguages) {
    for (const AppLanguage language : {AppLanguage::chinese, AppLanguage::english}) {
        SCOPED_TRACE(language == AppLanguage::english ? "english" : "chinese");
        setLanguage(language);
        test::HostingWindow panelWindow(&view());
        // Where the focus stands on opening is checked apart from the Tab walk, since it is
        // announced before a key is pressed.
        const test::TabStop opening = test::openingStop(panelWindow.window());
        EXPECT_FALSE(opening.name.trimmed().isEmpty()) << "as the panel opens: " << opening.describe().toStdString();
        const std::vector<test::TabStop> stops = test::walkTabs(panelWindow.window(), 12);
        EXPECT_EQ(test::unnamedStops(stops), QString()) << test::describeStops(stops).toStdString();
        EXPECT_EQ(test::stopsOn(stops, &view()), 0) << test::describeStops(stops).toStdString();
    }
}

TEST_F(SystemStatusPanelTest, DroppingTheDriverUnhooksTheView) {
    // The view lives on without its driver. Showing it must then report no height and Escape must
    // not ask to close; TearDown's second reset finds nothing left to drop.
    panel.driver.reset();
    view().show();
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(heights.empty());
}

// The quick-clean button as drawn in its panel, in Light and in Dark: its words read
// at 4.5:1 at least on its tinted capsule.
TEST_F(SystemStatusPanelTest, TheCleanupButtonReadsInBothAppearances) {
    StyleSettings settings;
    PanelHost host(settings, panel.view);
    const auto release = qScopeGuard([&] { panel.view->setParent(nullptr); });  // the panel keeps its view
    host.resize(404, 760);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        settings.setAppearance(appearance);
        // Lets the appearance change take effect before the picture is taken; otherwise the grab
        // could still show the earlier colours.
        QCoreApplication::processEvents();
        const QImage shot = host.grab().toImage();
        const std::vector<test::ShownWords> words = test::shownWords(shot, host, *view().cleanupButton());
        // Exactly one piece of text is expected on the button. This stops the contrast check from
        // passing on nothing and makes front() valid.
        ASSERT_EQ(words.size(), 1u);
        EXPECT_GE(words.front().contrast, 4.5) << words.front().words.toStdString() << " in " << words.front().ink.name().toStdString();
    }
}

// The panel as drawn in its panel window, in Light and in Dark, with its rows shown in
// the menu bar or not: each part that shows words reads at 4.5:1 at least on what is
// drawn behind it, each control that shows only a glyph at 3:1.
class SystemStatusPagesReadTest : public SystemStatusPanelTest,
                                  public ::testing::WithParamInterface<std::tuple<bool, AppAppearance>> {
protected:
    // Each test calls this first. It is separate from SetUp, which the class inherits unchanged.
    void openPage();
    void TearDown() override;

    // Declared before the host that is built on it, so the settings outlive the host.
    StyleSettings settings;
    std::unique_ptr<PanelHost> host;
};

// The page of the test's parameters, shown in its panel in its appearance.
void SystemStatusPagesReadTest::openPage() {
    if (std::get<0>(GetParam())) {
        // Written before the host is created, so the page opens with the shown section already
        // empty.
        preferences->update([](Preferences& p) { p.systemMetrics = configuration(kDefaultOrder, {}); }, "binding(_:)");
    }
    settings.setAppearance(std::get<1>(GetParam()));
    host = std::make_unique<PanelHost>(settings, panel.view);
    host->resize(404, 760);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    QCoreApplication::processEvents();
}

void SystemStatusPagesReadTest::TearDown() {
    // The view must leave the host before the host is destroyed, and only then may the base
    // teardown delete it. The check on host covers a test that ended before a page was opened.
    if (host) panel.view->setParent(nullptr);  // the panel keeps its view
    host.reset();
    SystemStatusPanelTest::TearDown();
}

TEST_P(SystemStatusPagesReadTest, EveryPartWithWordsReads) {
    openPage();
    const QImage shot = host->grab().toImage();
    QStringList read;
    for (const test::ShownWords& words : test::shownWords(shot, *host, view(), {&PanelSortGrip::staticMetaObject})) {
        EXPECT_GE(words.contrast, 4.5) << words.words.toStdString() << " in " << words.ink.name().toStdString();
        read << words.words;
    }
    // The dash of a reading the system does not give is among them.
    EXPECT_TRUE(read.contains(SystemStatusFormat::kUnknown)) << read.join(QStringLiteral(" | ")).toStdString();
}

// Each control that shows a glyph and no words (the sort grips) stands out at 3:1 at
// least from what is drawn behind it.
TEST_P(SystemStatusPagesReadTest, EveryGlyphControlStandsOut) {
    openPage();
    const std::vector<test::ShownGlyph> glyphs =
        test::shownGlyphs(host->grab().toImage(), *host, view(), {&PanelSortGrip::staticMetaObject});
    // An empty result means no glyph was too faint. It would also be empty if none had been found,
    // so the next check asks for at least one.
    EXPECT_EQ(test::faintGlyphs(glyphs), "");
    EXPECT_FALSE(glyphs.empty()) << "no glyph measured on the page";
}

// Two configurations times two appearances give four pages for each test, named default_light,
// default_dark, none_shown_light and none_shown_dark. GoogleTest accepts only letters, digits and
// underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(PagesAndAppearances, SystemStatusPagesReadTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(AppAppearance::light, AppAppearance::dark)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "none_shown" : "default") +
                                    (std::get<1>(info.param) == AppAppearance::dark ? "_dark" : "_light");
                         });

}  // namespace
}  // namespace quillon
