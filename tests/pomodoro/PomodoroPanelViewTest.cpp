// The Pomodoro panel offscreen, as the application installs it: what it shows
// idle and running, its sizes, the stop-ringing control, today's records, the
// early-stop question, the error toast and both languages.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "platform/motion/FakeReducedMotion.h"
#include "pomodoro/panel/PomodoroDurationChoices.h"
#include "pomodoro/panel/PomodoroPanelInstall.h"
#include "pomodoro/panel/PomodoroPanelView.h"
#include "pomodoro/panel/PomodoroStopRingingButton.h"
#include "pomodoro/panel/PomodoroTimeReadout.h"
#include "pomodoro/panel/PomodoroTodaySection.h"
#include "tests/pomodoro/PomodoroFixture.h"
#include "tests/support/QuestionCoverCheck.h"
#include "tests/support/ShownContrast.h"
#include "tests/support/ShownGlyphs.h"
#include "tests/support/ShownWords.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/VisualStyle.h"
#include "ui-kit/controls/DurationSelector.h"
#include "ui-kit/controls/TimerActionButton.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastLabel.h"
#include "tests/support/StrayWindows.h"
#include "tests/support/TabWalk.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Puts the installed panel in a real host window over a store on fake time. open() may be called
// again within a test and replaces store, view, driver and host together, so pointers taken from
// the old view must not be used after it. Layout switches are only recorded, and stay pending
// until finishResizes() plays them.
class PomodoroPanelViewTest : public PomodoroStoreFixture {
protected:
    StyleSettings settings;
    FakeReducedMotion motion{false};
    PomodoroHeightMeasurement measurement;
    std::unique_ptr<PomodoroStore> store;
    std::unique_ptr<PanelHost> host;
    PomodoroPanelView* view = nullptr;
    std::unique_ptr<PomodoroPanelController> driver;
    std::vector<PomodoroPanelResize> resizes;
    int settingsOpened = 0;
    int closes = 0;

    // The window goes first, while the driver and the store it may still call are alive. Left to
    // the reverse order of declaration, the driver would be destroyed before the window.
    void TearDown() override {
        host.reset();
        driver.reset();
    }

    // Tears down from the window to the store before writing, so the old store is gone when the
    // file is replaced. Without a state the file is left as it is, which is how a test opens the
    // panel on a damaged one.
    void open(std::optional<PomodoroState> state = std::nullopt) {
        host.reset();
        driver.reset();
        store.reset();
        if (state) writeState(*state);
        store = makeStore();
        PomodoroPanelCallbacks callbacks;
        callbacks.openSettings = [this] { ++settingsOpened; };
        callbacks.close = [this] { ++closes; };
        // Stands in for the window: a plain height change is applied at once, rounded up to whole
        // points. The host does not exist yet while the panel is being installed, hence the check.
        callbacks.onHeightChange = [this](double height) {
            if (host) host->resize(PomodoroPanelView::kPanelWidth, int(std::ceil(height)));
        };
        callbacks.onHeightTransition = [this](const PomodoroPanelResize& resize) { resizes.push_back(resize); };
        // False while the host is being made and also while it is being destroyed, since
        // unique_ptr clears its pointer before it deletes the object.
        callbacks.isPresented = [this] { return host && host->isVisible(); };
        PomodoroPanelInstallation installed =
            installPomodoroPanel({*store, nullptr, measurement, time, time, &motion, callbacks, utcCalendar()});
        view = installed.view;
        driver = std::move(installed.driver);
        host = std::make_unique<PanelHost>(settings, view);
        // The shell sizes the panel before it opens.
        host->resize(PomodoroPanelView::kPanelWidth, int(measurement.panelHeight(store->state().session.has_value())));
        // Shown last, with its size already set. From here the panel counts as presented, so a
        // layout switch is offered as a resize instead of being made at once.
        host->show();
    }

    // The window presents the layout switch: new content, then the end of the resize.
    void finishResizes() {
        // The loop holds references into resizes, so neither call may lead to another recorded
        // resize while it runs. With nothing recorded it does nothing, and tests can call it
        // without knowing whether a switch took place.
        for (const PomodoroPanelResize& resize : resizes) {
            host->resize(PomodoroPanelView::kPanelWidth, int(std::ceil(resize.height)));
            resize.update();
            resize.completion();
        }
        // Emptied so that a later call does not play a finished switch again.
        resizes.clear();
    }

    static PomodoroState lengths(qint64 focus, qint64 rest) {
        PomodoroState state;
        state.focus = PomodoroDuration::selecting(focus);
        state.rest = PomodoroDuration::selecting(rest);
        state.hasSelections = true;
        return state;
    }
};

// Pins the idle panel's positions as well as its texts. The numbers are in the view's coordinates
// and follow from the idle layout's regions: 197 for the upper part, then 158, then the footer at
// 355.
TEST_F(PomodoroPanelViewTest, IdleShowsTheLengthsAndOnlyTheStartButton) {
    open(lengths(25, 5));
    // The footer measures 48.5, and a window has whole points only, so it takes 49.
    EXPECT_EQ(host->height(), 355 + 49);
    EXPECT_EQ(view->headerTitle()->text(), QStringLiteral("番茄钟"));
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("准备专注"));
    EXPECT_EQ(view->subtitleLabel()->text(), QStringLiteral("时长"));
    EXPECT_EQ(view->timeReadout()->text(), QStringLiteral("25:00"));
    EXPECT_EQ(view->timeReadout()->accessibleName(), QStringLiteral("专注时长 25:00"));
    EXPECT_FALSE(view->firstActionButton()->isVisible());
    EXPECT_TRUE(view->secondActionButton()->isEnabled());
    EXPECT_EQ(view->secondActionButton()->title(), QStringLiteral("开始"));
    EXPECT_EQ(view->secondActionButton()->accessibleName(), QStringLiteral("开始专注"));
    EXPECT_FALSE(view->stopRingingButton()->isVisible());
    EXPECT_TRUE(view->choices()->isVisible());
    EXPECT_FALSE(view->summaryLabel()->isVisible());

    // Fixed regions: the title 20 below the header, the timer row, the duration area, the footer.
    EXPECT_EQ(view->titleLabel()->geometry(), QRect(20, 67, 304, 24));
    EXPECT_EQ(view->timeReadout()->y(), 121);
    // QRect::right() is the last column inside, so 323 means the button ends flush with the
    // content: 20 + 304 - 1.
    EXPECT_EQ(view->secondActionButton()->geometry().right(), 323);
    EXPECT_EQ(view->durationArea()->geometry(), QRect(20, 197, 304, 158));
    EXPECT_EQ(view->today()->y(), 355);
    EXPECT_EQ(view->today()->measuredHeight(), 48.5);

    // Both selectors with 56.25-point chips, the headings and a hidden hint.
    DurationSelector* focus = view->choices()->selector(PomodoroKind::focus);
    EXPECT_EQ(focus->selection().minutes, 25);
    EXPECT_EQ(DurationSelector::chipRects(4, 56.25, 304).front().width(), 56.25);
    EXPECT_EQ(view->choices()->heading(PomodoroKind::rest)->text(), QStringLiteral("休息时长（分钟）"));
    EXPECT_FALSE(view->choices()->hint(PomodoroKind::focus)->isVisible());

    QTest::mouseClick(view->settingsButton(), Qt::LeftButton);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(view->settingsButton()->label(), QStringLiteral("番茄钟设置"));
}

TEST_F(PomodoroPanelViewTest, StartingShrinksThePanelToTheRunningLayout) {
    open(lengths(25, 5));
    // A click on the button of a visible panel takes the animated way, so the store is already
    // running while the view still draws the idle layout.
    QTest::mouseClick(view->secondActionButton(), Qt::LeftButton);
    ASSERT_TRUE(store->state().session);
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_TRUE(view->choices()->isVisible()) << "the old layout stays until the window shows the new one";
    // The one button turns from start into end. Ignoring the mouse during the switch keeps a
    // second click from ending the focus that the first one began.
    EXPECT_TRUE(view->secondActionButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    finishResizes();

    EXPECT_EQ(host->height(), 222 + 49);
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("正在专注"));
    EXPECT_EQ(view->subtitleLabel()->text(), QStringLiteral("剩余时间"));
    EXPECT_TRUE(view->firstActionButton()->isVisible());
    EXPECT_EQ(view->firstActionButton()->title(), QStringLiteral("暂停"));
    EXPECT_EQ(view->secondActionButton()->title(), QStringLiteral("结束"));
    EXPECT_FALSE(view->secondActionButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(view->choices()->isVisible());
    EXPECT_TRUE(view->summaryLabel()->isVisible());
    EXPECT_EQ(view->summaryLabel()->text(), QStringLiteral("专注 25 分钟 · 休息 5 分钟"));
    // The running regions add up as the idle ones do: 187 + 35 = 222, where the footer starts.
    EXPECT_EQ(view->durationArea()->geometry(), QRect(20, 187, 304, 35));
    EXPECT_EQ(view->today()->y(), 222);

    // 1500 - 61 = 1439 seconds are left, which is 23 minutes and 59 seconds.
    time.advance(61);
    EXPECT_EQ(view->timeReadout()->text(), QStringLiteral("23:59"));
    QTest::mouseClick(view->firstActionButton(), Qt::LeftButton);
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("专注已暂停"));
    EXPECT_EQ(view->firstActionButton()->title(), QStringLiteral("继续"));
}

TEST_F(PomodoroPanelViewTest, AClosedPanelRedrawsNothingForAMinuteAndShowsTheCountdownAtOnceWhenOpened) {
    open(lengths(25, 5));
    QTest::mouseClick(view->secondActionButton(), Qt::LeftButton);
    finishResizes();
    // Hidden only after the switch has been played, so no pending resize can cause a refresh that
    // the count would catch.
    host->hide();
    const int refreshes = view->refreshCount();

    time.advance(60);  // the store ticks every second for the menu bar
    EXPECT_EQ(view->refreshCount(), refreshes) << "a closed panel redrew the countdown";

    // No time passes between show() and the checks, so the texts must be brought up to date by the
    // showing itself and not by the next tick.
    host->show();
    EXPECT_EQ(view->timeReadout()->text(), QStringLiteral("24:00"));
    EXPECT_EQ(view->timeReadout()->accessibleName(), QStringLiteral("剩余时间 24:00"));
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("正在专注"));
    EXPECT_GT(view->refreshCount(), refreshes);

    // Open, it follows every second again.
    const int shown = view->refreshCount();
    // Counts 23:59, 23:58, 23:57: the last digit is 10 minus the second.
    for (int second = 1; second <= 3; ++second) {
        time.advance(1);
        EXPECT_EQ(view->timeReadout()->text(), QStringLiteral("23:5%1").arg(10 - second));
    }
    // At least one refresh for each second; a tick may cause more than one, so the number is not
    // fixed.
    EXPECT_GE(view->refreshCount(), shown + 3);
}

TEST_F(PomodoroPanelViewTest, AFocusEndingWhileClosedKeepsTodaysSectionAndItsHeightForTheNextOpening) {
    // A focus of one minute, so that it can end and be counted while the panel is closed.
    open(lengths(1, 5));
    QTest::mouseClick(view->secondActionButton(), Qt::LeftButton);
    finishResizes();
    host->hide();

    // The focus ends at 60 seconds and the 61st already belongs to the rest, which leaves 300 - 1
    // = 299 seconds, shown as 04:59 on opening.
    time.advance(61);  // the focus ends and the rest begins
    EXPECT_EQ(view->today()->disclosure()->totals(), QStringLiteral("1 分钟 · 1 次"));
    // The panel is sized from this measurement before it opens, as open() does, so the footer has
    // to be measured even while the panel is hidden.
    EXPECT_EQ(measurement.footerHeight, view->today()->measuredHeight());

    host->show();
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("正在休息"));
    EXPECT_EQ(view->timeReadout()->text(), QStringLiteral("04:59"));
}

TEST_F(PomodoroPanelViewTest, TheEarlyStopQuestionGuardsAFocus) {
    open(lengths(25, 5));
    // Started on the store and not by the button, so the panel has to follow a session it did not
    // begin itself.
    store->startFocus(time.now());
    finishResizes();
    time.advance(120);
    QTest::mouseClick(view->secondActionButton(), Qt::LeftButton);
    ASSERT_TRUE(view->stopQuestion());
    EXPECT_TRUE(view->stopQuestion()->isVisible());
    EXPECT_EQ(view->stopQuestion()->titleLabel()->text(), QStringLiteral("提前结束本次专注？"));
    EXPECT_EQ(view->stopQuestion()->confirmButton()->text(), QStringLiteral("结束专注"));

    // The key goes to the question and must stop there: it takes the question away, but neither
    // ends the focus nor reaches the panel, where Escape would ask to close.
    QTest::keyClick(view->stopQuestion(), Qt::Key_Escape);
    EXPECT_FALSE(view->stopQuestion());
    EXPECT_TRUE(store->state().session) << "Escape answers 取消";
    EXPECT_EQ(closes, 0);

    QTest::mouseClick(view->secondActionButton(), Qt::LeftButton);
    ASSERT_TRUE(view->stopQuestion());
    QTest::mouseClick(view->stopQuestion()->confirmButton(), Qt::LeftButton);
    EXPECT_FALSE(store->state().session);
    EXPECT_FALSE(view->stopQuestion());
}

// Behind the early-stop question a screen reader meets only the question, and neither a
// key nor an accessibility press reaches the controls until it is answered; then all is
// back and the focus is on the button that asked.
TEST_F(PomodoroPanelViewTest, BehindTheEarlyStopQuestionNothingIsMetOrTakesInput) {
    open(lengths(25, 5));
    store->startFocus(time.now());
    finishResizes();
    time.advance(120);
    // One text gathers what the four covered controls could change: the pause button the title,
    // the disclosure the expanded state, the settings button its count and the end button the
    // session. A press that gets through the question therefore shows up as a different text.
    const auto effects = [this] {
        return view->titleLabel()->text().toStdString() + " expanded " + std::to_string(view->controller().isExpanded()) +
               " settings " + std::to_string(settingsOpened) + " session " + std::to_string(store->state().session.has_value());
    };
    const std::vector<QuestionCoverCase> cases = {
        {"stop early", QStringLiteral("提前结束本次专注？"),
         [this] { QTest::keyClick(view->secondActionButton(), Qt::Key_Space); },
         [this] { return static_cast<QWidget*>(view->stopQuestion()); },
         [this] {
             // The controls to be covered while the question stands. The button that opens it is
             // among them, so asking twice is ruled out too.
             return std::vector<QWidget*>{view->settingsButton(), view->firstActionButton(),
                                          view->secondActionButton(), view->today()->disclosure()};
         },
         effects, [this] { QTest::keyClick(view->window()->focusWidget(), Qt::Key_Escape); }},
    };
    // The button passed here is the one that asked, and the one the focus has to come back to.
    for (const QuestionCoverCase& question : cases) {
        expectQuestionCoversPanel(view, view->secondActionButton(), question);
    }
    EXPECT_FALSE(view->stopQuestion());
}

// The question reads in Light and in Dark, in both languages: its two capsules'
// labels stand at 4.5:1 at least from the capsule, as drawn.
TEST_F(PomodoroPanelViewTest, TheEarlyStopQuestionReadsInBothAppearances) {
    open(lengths(25, 5));
    store->startFocus(time.now());
    finishResizes();
    QTest::mouseClick(view->secondActionButton(), Qt::LeftButton);
    ASSERT_TRUE(view->stopQuestion());
    // The question stays open through all four combinations, so language and appearance must reach
    // a card that is already drawn. The picture is taken anew for each.
    for (const bool english : {false, true}) {
        for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
            SCOPED_TRACE(std::string(english ? "english " : "chinese ") + (appearance == AppAppearance::dark ? "dark" : "light"));
            settings.setEnglish(english);
            settings.setAppearance(appearance);
            const QImage shot = host->grab().toImage();
            for (QAbstractButton* button : {static_cast<QAbstractButton*>(view->stopQuestion()->cancelButton()),
                                            static_cast<QAbstractButton*>(view->stopQuestion()->confirmButton())}) {
                // The size holds in both languages, so the longer English words must not widen a
                // capsule or push it out of the card.
                EXPECT_EQ(button->size(), QSize(114, 32));
                EXPECT_TRUE(view->stopQuestion()->cardRect().contains(button->geometry()));
                // Mapped to the host because the picture shows the host. Taking 12 off each side
                // and 6 off top and bottom leaves 90 by 20 of the 114 by 32, which keeps the round
                // ends and what lies behind them out of the measurement.
                const QRect area = QRect(button->mapTo(host.get(), QPoint(0, 0)), button->size()).adjusted(12, 6, -12, -6);
                EXPECT_GE(shownContrast(shot, area), 4.5) << button->text().toStdString();
            }
        }
    }
    // The loops end on English, so that is the language the question shows here.
    EXPECT_EQ(view->stopQuestion()->cancelButton()->text(), QStringLiteral("Cancel"));
}

// The selected chip's minutes read at 4.5:1 on its capsule in both appearances, in the
// accent's blue (its hue kept).
TEST_F(PomodoroPanelViewTest, TheSelectedChipReadsInBothAppearances) {
    open(lengths(25, 5));
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        settings.setAppearance(appearance);
        const ColorScheme scheme = appearance == AppAppearance::dark ? ColorScheme::dark : ColorScheme::light;
        const QImage shot = host->grab().toImage();
        QAbstractButton* selected = nullptr;
        // The chips are found by their checked state and not by position, so the order of the
        // selector's children does not matter.
        for (QAbstractButton* chip : view->choices()->selector(PomodoroKind::focus)->findChildren<QAbstractButton*>()) {
            if (chip->isChecked()) selected = chip;
        }
        ASSERT_NE(selected, nullptr);
        const double ratio = shot.devicePixelRatio();
        // The picture is in device pixels and the chip in points, hence the factor. Six points are
        // left off on each side so that the capsule's edge does not count as ink or as background.
        const QRect area(selected->mapTo(host.get(), QPoint(6, 6)) * ratio, (selected->size() - QSize(12, 12)) * ratio);
        const ShownInk shown = shownInk(shot, area, 6);
        EXPECT_GE(shown.contrast, 4.5) << "drawn in " << shown.ink.name().toStdString() << " on " << commonestColor(colorCounts(shot, area)).name().toStdString();
        // The hue runs from 0 to 1, so 0.03 allows about 11 degrees: enough for a blue made darker
        // or lighter for contrast, too little for another colour. A grey has a hue of -1 and
        // fails.
        EXPECT_NEAR(shown.ink.hslHueF(), VisualStyle::palette(scheme).blue.hslHueF(), 0.03) << shown.ink.name().toStdString();
    }
}

TEST_F(PomodoroPanelViewTest, TheStopRingingControlShowsWhileAReminderRings) {
    open(lengths(25, 5));
    store->startFocus(time.now());
    finishResizes();
    // The 25 minutes begun at 10:00 are over. The reminder alone must bring up the control, since
    // no sound is played in this test.
    advanceTo(utc(10, 25));
    ASSERT_TRUE(store->completionReminder());
    PomodoroStopRingingButton* button = view->stopRingingButton();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->objectName(), QStringLiteral("pomodoro.stop-reminder"));
    EXPECT_EQ(button->size(), QSize(96, 32));
    // right() + 1 is the first column after the button, so the gap to the settings button is 8
    // points.
    EXPECT_EQ(button->geometry().right() + 1, view->settingsButton()->x() - 8);
    EXPECT_EQ(button->toolTip(), QStringLiteral("停止声音和菜单栏提醒，不影响当前计时"));
    // A blue capsule 28 high: blue just inside its straight edge, clear above it.
    const double ratio = 2;
    // Drawn at a fixed scale of 2 on a clear picture, so the pixels looked at are the same on any
    // screen.
    QImage picture(QSize(96, 32) * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background. With it, the points outside the capsule
    // would be painted and the check for a clear edge could not hold.
    button->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // The blue deepened for its white words, within a step of rounding.
    const QColor fill = picture.pixelColor(int(48 * ratio), int(3 * ratio));
    // The expected colour is worked out by the same contrast rule from the light palette, not
    // written down as a number, so a changed accent does not break the test.
    const QColor blue = legibleInk(VisualStyle::palette(ColorScheme::light).blue, Qt::white, kSmallTextRatio);
    for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue}) EXPECT_NEAR((fill.*channel)(), (blue.*channel)(), 1);
    // The capsule is 28 high in a button of 32, so it starts 2 points down: the point at y = 3
    // lies inside it and the one at y = 1 above it.
    EXPECT_EQ(qAlpha(picture.pixel(int(48 * ratio), int(1 * ratio))), 0);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(store->completionReminder());
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(store->state().session) << "the rest goes on";
}

TEST_F(PomodoroPanelViewTest, TodaysRecordsGrowTheFooter) {
    PomodoroState state = lengths(25, 5);
    // Four records of 59, 119, 179 and 239 seconds, the newest first. Together they last 596
    // seconds, shown as 9 minutes, and records 0 and 2 count as completed.
    for (int index = 0; index < 4; ++index) {
        const Date end = utc(8, 10 * index + 5);
        state.records.prepend(focusRecord(index % 2 == 0, end, {{end.addingSeconds(-(60.0 * index + 59)), end}}));
    }
    open(state);
    PomodoroTodaySection* today = view->today();
    EXPECT_EQ(today->disclosure()->text(), QStringLiteral("今日专注"));
    EXPECT_EQ(today->disclosure()->totals(), QStringLiteral("9 分钟 · 2 次"));
    EXPECT_EQ(today->disclosure()->height(), 48);

    QTest::mouseClick(today->disclosure(), Qt::LeftButton);
    // The oldest record, 59 seconds long, drops out of the list though it counts in the totals.
    // The rows are then records 3, 2 and 1, so the outcomes read early, completed, early.
    ASSERT_EQ(today->content().rows.size(), 3) << "the three newest";
    EXPECT_EQ(today->content().rows[0].outcome, QStringLiteral("提前结束"));
    EXPECT_EQ(today->content().rows[0].length, QStringLiteral("3 分钟"));  // 239 s
    EXPECT_EQ(today->content().rows[1].outcome, QStringLiteral("专注完成"));
    EXPECT_EQ(today->content().rows[2].length, QStringLiteral("1 分钟"));  // 119 s
    // Written with the machine's own locale, as the row is, because the short time looks different
    // from one system to another.
    EXPECT_EQ(today->content().rows[0].time, QLocale::system().toString(QTime(8, 35), QLocale::ShortFormat));
    // The labels are looked up afresh each time: collapsing the list deletes its rows.
    const auto shows = [today](const QString& text) {
        // Only visible labels count, since findChildren() also returns hidden ones.
        const QList<QLabel*> labels = today->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(),
                           [&text](QLabel* label) { return label->isVisible() && label->text() == text; });
    };
    EXPECT_TRUE(shows(QStringLiteral("专注完成")));
    const double expanded = today->measuredHeight();
    // Only a lower bound of 119.5, because the height of the rows' text depends on the font.
    EXPECT_GT(expanded, 48.5 + 3 * 12 + 2 * 10 + 16 - 1);
    EXPECT_EQ(measurement.footerHeight, expanded);
    // No finishResizes() is needed: a growing footer is reported as a plain height and applied at
    // once, without a layout switch.
    EXPECT_EQ(host->height(), int(std::ceil(355 + expanded))) << "the panel grows by the list";

    QTest::mouseClick(today->disclosure(), Qt::LeftButton);
    EXPECT_EQ(host->height(), 355 + 49);
    EXPECT_FALSE(shows(QStringLiteral("专注完成")));
}

TEST_F(PomodoroPanelViewTest, ShortRecordsAndAnEmptyDay) {
    PomodoroState state = lengths(25, 5);
    // From 8:59:01 to 9:00:00 is 59 seconds, one short of a minute. The record was stopped early
    // as well, so it gets a row but adds neither a minute nor a completion.
    state.records.prepend(focusRecord(false, utc(9, 0), {{utc(8, 59, 1), utc(9, 0)}}));
    open(state);
    QTest::mouseClick(view->today()->disclosure(), Qt::LeftButton);
    ASSERT_EQ(view->today()->content().rows.size(), 1);
    EXPECT_EQ(view->today()->content().rows[0].length, QStringLiteral("不足 1 分钟"));
    EXPECT_EQ(view->today()->disclosure()->totals(), QStringLiteral("0 分钟 · 0 次"));

    // A second panel on a day without records. The view is a new one, so its parts are fetched
    // again and not kept from above.
    open(lengths(25, 5));
    QTest::mouseClick(view->today()->disclosure(), Qt::LeftButton);
    const QList<QLabel*> labels = view->today()->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->isVisible() && label->text() == QStringLiteral("今天还没有专注记录");
    }));
}

TEST_F(PomodoroPanelViewTest, AnUnreadableFileShowsTheToastAndDisablesTheControls) {
    // Written before open(), which is then called without a state so that the damaged text is what
    // the store reads.
    writeText("{");
    open();
    ASSERT_TRUE(view->errorToast());
    EXPECT_EQ(view->errorToast()->messageLabel()->displayedText(), QStringLiteral("无法读取番茄钟数据"));
    EXPECT_TRUE(view->errorToast()->actionButton()->isHidden());
    // The toast shows a short message, while accessibility gets the store's full error text.
    EXPECT_EQ(view->errorToast()->accessibilityText(), *store->error());
    EXPECT_FALSE(view->secondActionButton()->isEnabled());
    EXPECT_FALSE(view->choices()->selector(PomodoroKind::focus)->isEnabled());

    QTest::mouseClick(view->errorToast()->dismissButton(), Qt::LeftButton);
    EXPECT_FALSE(store->error());
    // The error is gone from the store at once, but the toast may take longer to leave. Time and
    // pending events are given a chance first, and afterwards it may be either gone or just
    // hidden.
    time.advance(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->errorToast() && view->errorToast()->isVisible());
}

TEST_F(PomodoroPanelViewTest, AFailedSettingsSaveOffersRetry) {
    open(lengths(25, 5));
    // Broken only after the panel has loaded, so reading went well and the next save is the first
    // thing to fail.
    breakDisk();
    // Made before the click, so that a window the toast might open on its own counts as new.
    StrayWindows strays;
    // The second chip of the rest selector stands for 10 minutes, the value the store must hold
    // once the retry has gone through.
    QTest::mouseClick(view->choices()->selector(PomodoroKind::rest)->findChildren<QAbstractButton*>().at(1),
                      Qt::LeftButton);
    ASSERT_TRUE(store->hasSettingsRetry());
    ASSERT_TRUE(view->errorToast());
    EXPECT_TRUE(strays.shown().isEmpty()) << "the toast showed windows of its own: " << strays.describe().toStdString();
    EXPECT_EQ(view->errorToast()->messageLabel()->displayedText(), QStringLiteral("番茄钟设置未能保存"));
    EXPECT_FALSE(view->errorToast()->actionButton()->isHidden());
    repairDisk();
    QTest::mouseClick(view->errorToast()->actionButton(), Qt::LeftButton);
    EXPECT_FALSE(store->error());
    EXPECT_EQ(store->state().rest.minutes, 10);
}

TEST_F(PomodoroPanelViewTest, EscapeClosesAndHidingCommitsTheDraft) {
    open(lengths(25, 5));
    // Typed through the controller and not the field, so the test does not depend on the window
    // having the keyboard focus.
    driver->beginCustom(PomodoroKind::focus);
    driver->editCustom(QStringLiteral("42"), PomodoroKind::focus);
    EXPECT_TRUE(view->choices()->hint(PomodoroKind::focus)->isVisible());
    // The large time follows the draft while it is being typed, before anything is committed.
    EXPECT_EQ(view->timeReadout()->text(), QStringLiteral("42:00"));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(closes, 0) << "the first Escape cancels the entry";
    EXPECT_FALSE(store->state().focus.draft);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);

    driver->beginCustom(PomodoroKind::rest);
    driver->editCustom(QStringLiteral("7"), PomodoroKind::rest);
    // Hiding the window is enough to commit; no call to the controller is made here. The Escape
    // above shows the opposite case, where the entry is thrown away.
    host->hide();
    EXPECT_EQ(store->state().rest.minutes, 7);
    EXPECT_FALSE(store->state().rest.draft);
}

TEST_F(PomodoroPanelViewTest, EnglishTexts) {
    settings.setEnglish(true);
    open(lengths(25, 5));
    EXPECT_EQ(view->headerTitle()->text(), QStringLiteral("Pomodoro"));
    EXPECT_EQ(view->subtitleLabel()->text(), QStringLiteral("Duration"));
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("准备专注")) << "the title is Chinese in both languages";
    EXPECT_EQ(view->today()->disclosure()->text(), QStringLiteral("Focus today"));
    EXPECT_EQ(view->today()->disclosure()->totals(), QStringLiteral("0 min · 0 done"));
    EXPECT_EQ(view->choices()->hint(PomodoroKind::rest)->text(), QStringLiteral("Whole minutes, 1–480"));

    // Switched while the panel is open, so the labels have to change in place and not only when
    // they are built.
    settings.setEnglish(false);
    EXPECT_EQ(view->headerTitle()->text(), QStringLiteral("番茄钟"));
    EXPECT_EQ(view->today()->disclosure()->text(), QStringLiteral("今日专注"));
}

// A screen reader names what the keyboard is at as the panel opens and at every Tab
// stop after, idle and running, in both languages: the panel itself is no stop.
TEST_F(PomodoroPanelViewTest, TheOpeningFocusAndEveryTabStopHaveANameInBothLanguages) {
    for (const bool english : {false, true}) {
        for (const bool running : {false, true}) {
            SCOPED_TRACE(std::string(english ? "english " : "chinese ") + (running ? "running" : "idle"));
            settings.setEnglish(english);
            // Each of the four combinations gets a fresh panel, so the focus left by the last walk
            // cannot influence the next one.
            open(lengths(25, 5));
            if (running) {
                // Started from its button; where a click leaves the focus is the panel window's
                // matter as the panel opens again.
                view->secondActionButton()->click();
                finishResizes();
                ASSERT_TRUE(store->state().session.has_value());
                // Hidden again so that the stop below is the one a running panel takes on opening,
                // and not the one left over from the click.
                host->hide();
            }
            // Taken before the walk, because walking through the stops moves the focus.
            const TabStop opening = openingStop(host.get());
            EXPECT_FALSE(opening.name.trimmed().isEmpty()) << "as the panel opens: " << opening.describe().toStdString();
            const std::vector<TabStop> stops = walkTabs(host.get(), 14);
            EXPECT_EQ(unnamedStops(stops), QString()) << describeStops(stops).toStdString();
            // The panel itself would be a stop with nothing to operate, so it must not turn up
            // among them.
            EXPECT_EQ(stopsOn(stops, view), 0) << describeStops(stops).toStdString();
        }
    }
    settings.setEnglish(false);
}

}  // namespace

namespace {

// Destroys in the order opposite to TearDown(): the driver first, then the window is hidden and
// deleted. Hiding would normally reach the controller, so a link to it that outlived the driver
// would show up here as a call on a deleted object.
TEST_F(PomodoroPanelViewTest, AWindowClosedAfterItsDriverWasDroppedTellsNobody) {
    open(lengths(25, 5));
    driver->beginCustom(PomodoroKind::focus);
    driver.reset();
    host->hide();
    EXPECT_TRUE(store->state().focus.draft) << "no call reached the dropped controller";
    host.reset();
}

}  // namespace

namespace {

TEST_F(PomodoroPanelViewTest, TypingACustomLengthAndReturn) {
    open(lengths(25, 5));
    // A field gets the keyboard focus only in an active window, and offscreen nobody else
    // activates it.
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    DurationSelector* focus = view->choices()->selector(PomodoroKind::focus);
    QTest::mouseClick(focus->customSegment(), Qt::LeftButton);
    // An entry begins with an empty draft, which is not the same as no draft: the first means that
    // the field is open, the second that it is closed.
    ASSERT_EQ(store->state().focus.draft, QString());
    EXPECT_EQ(driver->editing(), PomodoroKind::focus);
    EXPECT_TRUE(view->choices()->hint(PomodoroKind::focus)->isVisible());
    ASSERT_TRUE(focus->customInput()->isVisible());
    EXPECT_TRUE(focus->customFieldHasFocus()) << "the field takes the keyboard focus";

    QTest::keyClicks(focus->customInput(), QStringLiteral("481"));
    EXPECT_EQ(store->state().focus.draft, QStringLiteral("481"));
    EXPECT_FALSE(view->secondActionButton()->isEnabled());
    QTest::keyClick(focus->customInput(), Qt::Key_Return);
    EXPECT_EQ(store->state().focus.draft, QStringLiteral("481")) << "Return cannot commit it";

    // Taking off the last digit turns 481 into 48, which lies within 1 to 480, so the start button
    // comes back before anything is committed.
    QTest::keyClick(focus->customInput(), Qt::Key_Backspace);
    EXPECT_TRUE(view->secondActionButton()->isEnabled());
    QTest::keyClick(focus->customInput(), Qt::Key_Return);
    EXPECT_FALSE(store->state().focus.draft);
    EXPECT_EQ(store->state().focus.minutes, 48);
    EXPECT_FALSE(driver->editing());
    EXPECT_EQ(view->timeReadout()->text(), QStringLiteral("48:00"));

    // Moving into the other kind's field commits the first one's draft.
    QTest::mouseClick(focus->customSegment(), Qt::LeftButton);
    // The field opens again with the committed 48: Backspace leaves 4 and the typed 5 makes it 45.
    QTest::keyClick(focus->customInput(), Qt::Key_Backspace);
    QTest::keyClicks(focus->customInput(), QStringLiteral("5"));
    DurationSelector* rest = view->choices()->selector(PomodoroKind::rest);
    QTest::mouseClick(rest->customSegment(), Qt::LeftButton);
    EXPECT_EQ(store->state().focus.minutes, 45);
    EXPECT_FALSE(store->state().focus.draft);
    EXPECT_EQ(driver->editing(), PomodoroKind::rest);
    EXPECT_TRUE(rest->customFieldHasFocus());
}

// Every page of the panel as drawn, in Light and in Dark: each part that shows words
// reads at 4.5:1 at least on what is drawn behind it, each control that shows only a
// glyph at 3:1.
class PomodoroPagesReadTest : public PomodoroPanelViewTest,
                              public ::testing::WithParamInterface<std::tuple<int, AppAppearance>> {
public:
    // One page to measure. The name becomes part of a test's name, so it must be unique and made
    // of letters, digits and underscores. The function gets the running test as an argument
    // because the list is shared by all of them.
    struct Page {
        const char* name;
        std::function<void(PomodoroPagesReadTest&)> open;
    };
    // Static and built on first use, because the suite is instantiated from the list's size before
    // any test object exists. The functions take this class and not its base, since protected
    // members of the base can be reached only through the derived type.
    static const std::vector<Page>& pages() {
        static const std::vector<Page> all = {
            {"idle", [](PomodoroPagesReadTest& t) { t.open(lengths(25, 5)); }},
            {"running",
             [](PomodoroPagesReadTest& t) {
                 t.open(lengths(25, 5));
                 t.store->startFocus(t.time.now());
                 // The switch has to be played, or the picture would still show the idle layout
                 // with a session already running.
                 t.finishResizes();
             }},
            {"question",
             [](PomodoroPagesReadTest& t) {
                 t.open(lengths(25, 5));
                 t.store->startFocus(t.time.now());
                 t.finishResizes();
                 QTest::mouseClick(t.view->secondActionButton(), Qt::LeftButton);
             }},
            {"ringing",
             [](PomodoroPagesReadTest& t) {
                 t.open(lengths(25, 5));
                 t.store->startFocus(t.time.now());
                 t.finishResizes();
                 // The end of the focus raises the reminder, so the page shows the control for
                 // stopping the ringing together with a running rest.
                 t.advanceTo(utc(10, 25));
                 t.finishResizes();
             }},
            {"records",
             [](PomodoroPagesReadTest& t) {
                 PomodoroState state = lengths(25, 5);
                 // Lengths of 59, 119 and 179 seconds, the middle one stopped early, put both
                 // outcomes and the text for less than a minute on the page. Three records are as
                 // many as the list shows.
                 for (int index = 0; index < 3; ++index) {
                     const Date end = utc(8, 10 * index + 5);
                     state.records.prepend(focusRecord(index % 2 == 0, end, {{end.addingSeconds(-(60.0 * index + 59)), end}}));
                 }
                 t.open(state);
                 QTest::mouseClick(t.view->today()->disclosure(), Qt::LeftButton);
             }},
            {"empty_day",
             [](PomodoroPagesReadTest& t) {
                 t.open(lengths(25, 5));
                 QTest::mouseClick(t.view->today()->disclosure(), Qt::LeftButton);
             }},
            {"error_toast",
             [](PomodoroPagesReadTest& t) {
                 t.writeText("{");
                 t.open();
             }},
        };
        return all;
    }

protected:
    // The page of the test's parameters, open in its panel in its appearance.
    void openPage() {
        // Set before the page opens, so that it is drawn in this appearance from the start.
        settings.setAppearance(std::get<1>(GetParam()));
        pages()[std::get<0>(GetParam())].open(*this);
        // A picture taken before the window is exposed could miss parts that are laid out or
        // painted only then; the pending events are run for the same reason.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        QCoreApplication::processEvents();
    }
};

TEST_P(PomodoroPagesReadTest, EveryPartWithWordsReads) {
    openPage();
    const QImage shot = host->grab().toImage();
    QStringList read;
    for (const ShownWords& words : shownWords(shot, *host, *view)) {
        EXPECT_GE(words.contrast, 4.5) << words.words.toStdString() << " in " << words.ink.name().toStdString();
        read << words.words;
    }
    // Without this check a page on which nothing was found would pass, as the loop above would
    // have nothing to compare.
    EXPECT_FALSE(read.isEmpty()) << "no words measured on the page";
}

// Each control that shows a glyph and no words stands out at 3:1 at least from what is
// drawn behind it.
TEST_P(PomodoroPagesReadTest, EveryGlyphControlStandsOut) {
    // Left out before the page is opened, because the check at the end demands at least one glyph
    // and the covered panel offers none to measure.
    if (std::string(pages()[std::get<0>(GetParam())].name) == "question") GTEST_SKIP() << "the question covers every control";
    openPage();
    const std::vector<ShownGlyph> glyphs = shownGlyphs(host->grab().toImage(), *host, *view);
    EXPECT_EQ(faintGlyphs(glyphs), "");
    EXPECT_FALSE(glyphs.empty()) << "no glyph measured on the page";
}

// Seven pages in two appearances give 14 runs of each test above. The range follows the size of
// the list, so a page added there is measured without a change here.
INSTANTIATE_TEST_SUITE_P(PagesAndAppearances, PomodoroPagesReadTest,
                         ::testing::Combine(::testing::Range(0, int(PomodoroPagesReadTest::pages().size())),
                                            ::testing::Values(AppAppearance::light, AppAppearance::dark)),
                         [](const auto& info) {
                             // Gives names such as idle_light and empty_day_dark, so a failure
                             // tells the page and the appearance instead of two numbers.
                             return std::string(PomodoroPagesReadTest::pages()[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) == AppAppearance::dark ? "_dark" : "_light");
                         });

}  // namespace
