// The system-status panel in the app on a real X server, driven by real pointer and key
// events (xdotool through the X server): a metric row dragged from the shown section
// to the hidden one changes "systemMetrics" in preferences.json and the menu-bar item
// follows; Escape during a drag writes nothing. Also: the drag freezes the panel's
// frame, and the Quick Clean spinner follows the app's reduced-motion setting.
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "platform/motion/FakeReducedMotion.h"
#include "platform/system/FakeSystemReadings.h"
#include "system-status/icons/SystemCleanupSpinner.h"
#include "system-status/panel/SystemCleanupButton.h"
#include "system-status/panel/SystemMetricRow.h"
#include "system-status/panel/SystemStatusDragPreview.h"
#include "system-status/panel/SystemStatusPopoverView.h"
#include "system-status/store/BackgroundLane.h"
#include "system-status/store/SystemStatusStore.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

// The system-status panel as a plain window on the X server, counting frame freezes.
class X11Panel final : public ModulePanel {
public:
    // A top-level window without a parent, so the unique pointer is its sole owner.
    X11Panel() : window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {}
    bool isVisible() const override { return window_->isVisible(); }
    QWidget* window() const override { return window_.get(); }
    QRectF frame() const override { return QRectF(window_->geometry()); }
    QSizeF contentSize() const override { return size_; }
    // Can be called before there is any content, so the size is also remembered for showing the
    // window later.
    void setContentSize(QSizeF size) override {
        size_ = size;
        window_->resize(size.toSize());
        if (content_) content_->resize(size.toSize());
    }
    // Takes ownership of the view and deletes the one held before.
    void setContent(QWidget* view) override {
        content_.reset(view);
        view->setParent(window_.get());
    }
    void setOnClose(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
    // Takes the new size at once, whatever the flag says, so a test need not wait for an
    // animation.
    void resizeForContentChange(QSizeF size, bool) override { setContentSize(size); }
    // Counts the calls instead of freezing anything, so a test can tell that a drag asked for it
    // once.
    void freezeFrameUntilClose() override { ++freezes; }
    void setContentMotionReduced(bool) override {}
    // Uses a fixed place on the screen instead of the button's position. The window is activated
    // because real key events go to the window that has the focus.
    void showUnder(StatusButton*, StatusBar*) override {
        window_->move(100, 40);
        setContentSize(size_);
        window_->show();
        window_->activateWindow();
    }
    void performClose() override {
        // Closing a hidden panel does nothing, so the close callback runs once for each time the
        // panel was shown.
        if (!window_->isVisible()) return;
        window_->hide();
        if (onClose_) onClose_();
    }
    std::optional<double> maximumContentHeight(StatusButton*, StatusBar*) const override { return 760; }

    QWidget* content() const { return content_.get(); }
    int freezes = 0;

private:
    std::unique_ptr<QWidget> window_;
    // Declared after the window and so destroyed before it. A deleted widget leaves its parent's
    // list of children, so the window does not delete the view a second time.
    std::unique_ptr<QWidget> content_;
    QSizeF size_{404, 701.5};
    std::function<void()> onClose_;
};

// Runs the whole app with fake readings and worker lanes that the test runs by hand. The app
// creates the panel and the store through callbacks replaced here, and the fixture keeps plain
// pointers to what they made.
class SystemStatusDragX11Test : public AppTest {
protected:
    void SetUp() override {
        // A skip in SetUp returns from it at once and the test body is not run, so nothing below
        // is needed in that case.
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
        readings->gpus = {10};
        AppServices withStatus = services({QStringLiteral("quillon-todo")});
        // Copied before the callback is replaced, because the new one falls back to it for the
        // other modules. Capturing the services by reference would make it call itself, and they
        // are moved into the app later.
        auto makeOthers = withStatus.makePanel;
        withStatus.makePanel = [this, makeOthers](SettingsModule module) -> std::unique_ptr<ModulePanel> {
            if (module != SettingsModule::systemStatus) return makeOthers(module);
            auto made = std::make_unique<X11Panel>();
            // Taken before ownership passes to the app.
            panel = made.get();
            return made;
        };
        withStatus.makeSystemStatusStore = [this] {
            auto samplingLane = std::make_unique<ManualLane>();
            auto cleanupLane = std::make_unique<ManualLane>();
            sampling = samplingLane.get();
            cleanup = cleanupLane.get();
            SystemCacheCleaner cleaner;  // no rules: a clean finds nothing
            cleaner.inspectActivity = false;
            SystemStatusStore::Dependencies dependencies{readings, std::move(cleaner), &time, &time,
                                                         std::move(samplingLane), std::move(cleanupLane)};
            return std::make_unique<SystemStatusStore>(std::move(dependencies), SystemStatusSnapshot{});
        };
        withStatus.systemStatusMotion = &motion;
        app = std::make_unique<QuillonTodoApp>(std::move(withStatus));
        app->startRunning();
        settle();
        ASSERT_NE(panel, nullptr);
        // GPU and storage in the bar, in that order.
        changePreferences([](Preferences& value) {
            value.systemMetrics.displayed = {SystemMetric::gpu, SystemMetric::storage};
        });
        // The lanes run nothing by themselves; this publishes the sample with the GPU at 10
        // percent, which the bar item then shows.
        sampling->runAll();
        settle();
    }

    void openPanel() {
        item(SettingsModule::systemStatus)->fakeButton()->click();
        ASSERT_TRUE(panel->isVisible());
        // Pointer and key events come through the X server, so the window must really be mapped
        // and active before a test sends any.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->window()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel->window()));
        cleanup->runAll();  // the scans of opening
        QTest::qWait(50);
    }

    // The panel hosts the view in the shared panel host.
    SystemStatusPopoverView& view() { return *panel->content()->findChild<SystemStatusPopoverView*>(); }
    SystemMetricRow* row(SystemMetric metric) {
        // Looks in both sections, since a drag can move a row from one to the other; the result is
        // null if neither has it.
        for (bool displayed : {true, false})
            for (SystemMetricRow* each : view().rows(displayed))
                if (each->metric() == metric) return each;
        return nullptr;
    }
    // A point of the panel's own coordinate space on the screen.
    QPoint onScreen(QPointF point) { return view().mapToGlobal(point).toPoint(); }

    // Real input through the X server, then time for the app to take it.
    void xdotool(const QStringList& arguments) {
        // This returns when the tool has exited, but the events it caused still have to come
        // through the app's event loop. The four waits, about 120 ms in all, give it time to
        // handle them.
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
        for (int i = 0; i < 4; ++i) QTest::qWait(30);
    }
    void pointerTo(QPoint point) {
        // These are screen coordinates, so points measured inside the panel go through onScreen
        // first.
        xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    }

    QByteArray preferencesFile() {
        QFile file(dataFolder() + QStringLiteral("/preferences.json"));
        // A file that cannot be opened reads as empty, so comparing before and after also works
        // when nothing has been written yet.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString itemLabel() { return item(SettingsModule::systemStatus)->button()->accessibilityLabel(); }

    std::shared_ptr<FakeSystemReadings> readings = std::make_shared<FakeSystemReadings>();
    FakeReducedMotion motion{false};
    // The lanes belong to the store and the panel to the app; these pointers stay null until the
    // callbacks in SetUp have run.
    ManualLane* sampling = nullptr;
    ManualLane* cleanup = nullptr;
    X11Panel* panel = nullptr;
};

TEST_F(SystemStatusDragX11Test, ARowDraggedToTheHiddenSectionIsWrittenAndTheItemFollows) {
    openPanel();
    const QString before = itemLabel();
    ASSERT_TRUE(before.contains(QStringLiteral("GPU")));
    const QByteArray fileBefore = preferencesFile();
    // Saves are counted from here, because setting up the preferences may already have logged
    // some.
    const std::size_t writesBefore = entries(QStringLiteral("rowDrag(_:).saved")).size();

    // Measured before the drag starts, in the panel's own coordinates, while the rows are still at
    // rest.
    const SystemStatusDragFrames frames = view().measureFrames();
    const QRectF storage = frames.at(QStringLiteral("storage"));
    const QRectF lower = frames.at(QStringLiteral("lower"));
    const QPoint start = onScreen(storage.center());
    pointerTo(start);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    pointerTo(start + QPoint(0, 3));  // under 6 points: still a press
    EXPECT_FALSE(view().dragging());
    EXPECT_EQ(panel->freezes, 0);

    // Down to the end of the hidden section.
    pointerTo(start + QPoint(0, 20));
    // The move before this one passes the drag threshold; this one picks the target. Four points
    // above the section's lower edge means after its last row, which is why storage must end up
    // last in the order.
    pointerTo(onScreen(QPointF(storage.center().x(), lower.bottom() - 4)));
    ASSERT_EQ(view().dragging(), SystemMetric::storage);
    EXPECT_EQ(panel->freezes, 1);  // the panel's frame stays put under the pointer
    EXPECT_EQ(view().dropTarget(), QStringLiteral("lower"));
    EXPECT_TRUE(view().showsSectionDropIndicator(false));
    EXPECT_TRUE(row(SystemMetric::storage)->isFaded());
    ASSERT_TRUE(view().dragPreview()->cardFrame());
    EXPECT_EQ(preferencesFile(), fileBefore);  // nothing is written while dragging

    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    settle();
    EXPECT_FALSE(view().dragging());
    // One drop makes one save, however many moves came before it.
    EXPECT_EQ(entries(QStringLiteral("rowDrag(_:).saved")).size(), writesBefore + 1);
    const Json stored = Json::parse(preferencesFile().toStdString());
    const SystemMetricConfiguration written = SystemMetricConfiguration::fromJson(stored.at("systemMetrics"));
    EXPECT_EQ(written.displayed, std::set<SystemMetric>{SystemMetric::gpu});
    EXPECT_EQ(written.order.back(), SystemMetric::storage);
    // The file and the preferences in memory must agree, so the change is neither lost on disk nor
    // missing in the running app.
    EXPECT_EQ(app->preferences().value().systemMetrics, written);
    // The item shows the GPU figure alone now.
    EXPECT_EQ(itemLabel(), QStringLiteral("GPU，10%"));
    EXPECT_NE(itemLabel(), before);
}

TEST_F(SystemStatusDragX11Test, EscapeDuringADragWritesNothing) {
    openPanel();
    const QByteArray fileBefore = preferencesFile();
    const std::size_t writesBefore = entries(QStringLiteral("rowDrag(_:).saved")).size();
    const QRectF gpu = view().measureFrames().at(QStringLiteral("gpu"));
    const QRectF lower = view().measureFrames().at(QStringLiteral("lower"));
    const QPoint start = onScreen(gpu.center());
    pointerTo(start);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    pointerTo(start + QPoint(0, 20));
    // The pointer rests over the hidden section, where letting go would hide the row, so an Escape
    // that failed to end the drag would show up in the checks below.
    pointerTo(onScreen(QPointF(gpu.center().x(), lower.center().y())));
    ASSERT_EQ(view().dragging(), SystemMetric::gpu);

    // Sent while the mouse button is still held down.
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_FALSE(view().dragging());
    EXPECT_FALSE(view().dropTarget());
    EXPECT_FALSE(row(SystemMetric::gpu)->isFaded());
    EXPECT_FALSE(view().dragPreview()->cardFrame());
    EXPECT_TRUE(panel->isVisible());  // Escape ended the drag, not the panel
    // The late release must not count as a drop, so the file is compared after it and not right
    // after Escape.
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    settle();
    EXPECT_EQ(preferencesFile(), fileBefore);
    // Writing the same content again would leave the file equal, so the number of saves is checked
    // too.
    EXPECT_EQ(entries(QStringLiteral("rowDrag(_:).saved")).size(), writesBefore);
    EXPECT_EQ(app->preferences().value().systemMetrics.displayed,
              (std::set<SystemMetric>{SystemMetric::gpu, SystemMetric::storage}));
}

TEST_F(SystemStatusDragX11Test, TheQuickCleanSpinnerFollowsTheAppsReducedMotion) {
    openPanel();
    // The cleanup lane is not run after this click, so the clean stays unfinished and the spinner
    // keeps showing.
    QTest::mouseClick(view().cleanupButton(), Qt::LeftButton, {}, QPoint(50, 14));
    SystemCleanupSpinner* spinner = view().cleanupButton()->spinner();
    ASSERT_TRUE(spinner->isVisible());
    const int step = spinner->currentStep();
    // One step takes 0.08 seconds, and the ten steps wrap round, so step 9 is followed by 0.
    time.advance(0.08);
    EXPECT_EQ(spinner->currentStep(), (step + 1) % 10);
    motion.set(true);
    // Long enough for three more steps at the normal pace, so staying at 0 shows that the spinner
    // has stopped.
    time.advance(0.3);
    EXPECT_EQ(spinner->currentStep(), 0);  // a still picture
}

}  // namespace
}  // namespace quillon::testing
