// The settings window's frame: the page history with Back and Forward (buttons and
// Ctrl+[ / Ctrl+]), the sidebar in its fixed order, the window title, a language
// change redrawing in place, and the error banner's precedence.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "tests/support/ShownContrast.h"
#include "tests/support/TabWalk.h"
#include "tests/windows/SettingsTestSupport.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "ui-kit/style/Contrast.h"
#include "windows/settings/SettingsErrorBanner.h"

namespace quillon::testing {
namespace {

class SettingsFrameTest : public SettingsTest {
protected:
    // Rows that cannot be selected are skipped, so a title's place in this list need not be its
    // row number in the sidebar.
    QStringList sidebarTitles() const {
        QStringList titles;
        for (int row = 0; row < view->sidebar()->count(); ++row) {
            if (view->sidebar()->item(row)->flags() & Qt::ItemIsSelectable) titles << view->sidebar()->item(row)->text();
        }
        return titles;
    }
    // Clicks a row as a user would, by its title in the language now shown. The title must match
    // exactly one row, which also guards found[0]. The click goes to the viewport because
    // visualItemRect() answers in the viewport's coordinates. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void clickSidebar(const QString& title) {
        const QList<QListWidgetItem*> found = view->sidebar()->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        QTest::mouseClick(view->sidebar()->viewport(), Qt::LeftButton, {},
                          view->sidebar()->visualItemRect(found[0]).center());
        settle();
    }
};

// The window opens straight on a page other than General, and General must not turn up as an
// earlier entry to go back to.
TEST_F(SettingsFrameTest, AFreshWindowOnAPageShowsItSelectedWithNoHistory) {
    open(SettingsModule::systemStatus);
    EXPECT_EQ(view->currentPage(), SettingsModule::systemStatus);
    EXPECT_EQ(view->sidebar()->currentItem()->text(), QStringLiteral("系统状态"));
    EXPECT_FALSE(view->backButton()->isEnabled());
    EXPECT_FALSE(view->forwardButton()->isEnabled());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("系统状态"));
    EXPECT_FALSE(view->returnToWelcomeButton()->isVisible());
}

TEST_F(SettingsFrameTest, HistoryFollowsTheSidebarAndBackAndForwardByMouseAndKeys) {
    open();
    clickSidebar(QStringLiteral("菜单栏"));
    clickSidebar(QStringLiteral("番茄钟"));
    EXPECT_EQ(view->currentPage(), SettingsModule::pomodoro);
    // Selecting the current page again changes nothing.
    clickSidebar(QStringLiteral("番茄钟"));
    // The entries are General, Menu Bar and Pomodoro; the second click on Pomodoro added none.
    EXPECT_EQ(view->history().pages().size(), 3u);

    QTest::mouseClick(view->backButton(), Qt::LeftButton);
    EXPECT_EQ(view->currentPage(), SettingsModule::menuBar);
    // Qt matches a window's shortcuts only while that window is active, so the view is made active
    // before the first key click.
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    QTest::keyClick(view.get(), Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(view->currentPage(), SettingsModule::general);
    EXPECT_FALSE(view->backButton()->isEnabled());
    EXPECT_TRUE(view->forwardButton()->isEnabled());
    QTest::keyClick(view.get(), Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_EQ(view->currentPage(), SettingsModule::menuBar);
    QTest::mouseClick(view->forwardButton(), Qt::LeftButton);
    EXPECT_EQ(view->currentPage(), SettingsModule::pomodoro);
    // Two steps back from Pomodoro pass Menu Bar and end at General, which leaves two forward
    // entries for the next click to drop.
    QTest::keyClick(view.get(), Qt::Key_BracketLeft, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(view->currentPage(), SettingsModule::general);

    // A new page drops the forward entries.
    clickSidebar(QStringLiteral("关于"));
    EXPECT_EQ(view->history().pages(), (std::vector<SettingsModule>{SettingsModule::general, SettingsModule::about}));
    EXPECT_FALSE(view->forwardButton()->isEnabled());
    EXPECT_EQ(view->page()->module(), SettingsModule::about);
    settle();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("关于"));
    QStringList changed;
    for (const LogEntry& entry : entries(QStringLiteral("page.changed"))) changed << entry.fields.at(QStringLiteral("module"));
    // Only moves to a new page through the sidebar are logged. The page the window opened on, the
    // repeated click on Pomodoro and the steps with Back and Forward leave no entry.
    EXPECT_EQ(changed, (QStringList{QStringLiteral("menuBar"), QStringLiteral("pomodoro"), QStringLiteral("about")}));
}

TEST_F(SettingsFrameTest, TheSidebarKeepsItsFixedOrderWhateverTheBarShows) {
    makeStores();
    ASSERT_TRUE(preferences->update(
        [](Preferences& value) {
            // This order leaves out General, Menu Bar and About and turns the others round, and
            // To-Do is hidden as well. The sidebar must still list all eight pages in its own
            // order.
            value.moduleOrder = {SettingsModule::systemStatus, SettingsModule::motto, SettingsModule::todo,
                                 SettingsModule::quickLaunch, SettingsModule::pomodoro};
            value.hiddenModules = {SettingsModule::todo};
        },
        QStringLiteral("test")));
    open();
    EXPECT_EQ(sidebarTitles(), (QStringList{"通用", "菜单栏", "待办提醒", "番茄钟", "座右铭", "快捷启动", "系统状态", "关于"}));
}

TEST_F(SettingsFrameTest, ALanguageChangeRedrawsEverythingOnTheSamePage) {
    open(SettingsModule::general);
    // Going to Menu Bar and back makes a history of three entries, as a page visited again is
    // entered again. The same count after the language change shows that the redraw neither
    // cleared the history nor added to it.
    clickSidebar(QStringLiteral("菜单栏"));
    clickSidebar(QStringLiteral("通用"));
    choose(picker(QStringLiteral("语言")), QStringLiteral("English"));
    settle();
    EXPECT_EQ(preferencesJson()["language"], "english");
    EXPECT_EQ(view->currentPage(), SettingsModule::general);
    EXPECT_EQ(view->history().pages().size(), 3u);
    EXPECT_EQ(sidebarTitles(), (QStringList{"General", "Menu Bar", "To-Do Reminders", "Pomodoro", "Motto", "Quick Launch",
                                            "System Status", "About"}));
    EXPECT_EQ(view->backButton()->toolTip(), QStringLiteral("Back"));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("General"));
    // Pickers are found by their label, so from here on the English labels have to be used.
    ASSERT_TRUE(picker(QStringLiteral("Appearance")));
    EXPECT_EQ(picker(QStringLiteral("Language"))->currentText(), QStringLiteral("English"));
}

TEST_F(SettingsFrameTest, DisabledControlsLookDisabledInBothAppearances) {
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        // Declared before open() and kept to the end of the pass, so that the window is both built
        // and drawn in this appearance.
        const SharedAppearance shown(appearance);
        open(SettingsModule::motto);  // no mottos yet: the rotation interval cannot be chosen
        QComboBox* interval = find<QComboBox>(QStringLiteral("motto-rotation-interval"));
        QComboBox* mode = find<QComboBox>(QStringLiteral("motto-display-mode"));
        // Both pickers come from the same page in the same state, which makes the enabled one a
        // fair measure for the disabled one.
        ASSERT_TRUE(interval && mode);
        keepShot(view.get(), appearance == AppAppearance::dark ? QStringLiteral("motto-dark") : QStringLiteral("motto-light"));
        ASSERT_FALSE(interval->isEnabled());
        ASSERT_TRUE(mode->isEnabled());
        // The disabled picker must have less than 0.6 of the enabled one's contrast: if the mode
        // picker measures 10, the interval picker has to stay below 6.
        EXPECT_LT(inkContrast(interval) * 10, inkContrast(mode) * 6)
            << inkContrast(interval) << " against " << inkContrast(mode);
    }
}

// The selected sidebar row's title reads at 4.5:1 on its highlight in both appearances,
// the highlight in the accent's hue, with the window active and inactive.
TEST_F(SettingsFrameTest, TheSelectedSidebarRowReadsInBothAppearances) {
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        const SharedAppearance shown(appearance);
        open(SettingsModule::motto);
        QListWidget* sidebar = view->sidebar();
        const QRect row = sidebar->visualItemRect(sidebar->currentItem());
        ASSERT_FALSE(row.isEmpty());
        const QImage shot = sidebar->viewport()->grab().toImage();
        const double ratio = shot.devicePixelRatio();
        // The row is in logical pixels and the picture in device pixels. At a ratio of 2, a row at
        // y 40 that is 28 high is found at y 80 and is 56 high.
        const QRect area(row.topLeft() * ratio, row.size() * ratio);
        const test::ShownInk ink = test::shownInk(shot, area, 6);
        // The highlight covers far more of the row than the letters do, so the commonest colour is
        // the ground the title stands on.
        const QColor ground = test::commonestColor(test::colorCounts(shot, area));
        EXPECT_GE(ink.contrast, 4.5) << ink.ink.name().toStdString() << " on " << ground.name().toStdString();
        // Hues run from 0 to 1, so 0.03 allows about 11 degrees on the colour wheel.
        EXPECT_NEAR(ground.hslHueF(), settingsStyle::accent().hslHueF(), 0.03) << ground.name().toStdString();
        // The picture shows the window in one state only, so the colours for active and inactive
        // windows are also compared in the palette.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_GE(contrastRatio(sidebar->palette().color(group, QPalette::HighlightedText),
                                    sidebar->palette().color(group, QPalette::Highlight)),
                      4.5);
        }
    }
}

// The selected row's white title as drawn, on every page in both languages and both
// appearances, also while the sidebar has the keyboard focus (the style then lays a
// light focus frame over the highlight): its fully covered pixels read at 4.5:1 on the
// highlight around them, with room to spare as the row menus have.
TEST_F(SettingsFrameTest, TheSelectedSidebarTitleReadsAsDrawnOnEveryPage) {
    const std::vector<SettingsModule> pages{SettingsModule::general, SettingsModule::menuBar,  SettingsModule::todo,
                                            SettingsModule::pomodoro, SettingsModule::motto,  SettingsModule::quickLaunch,
                                            SettingsModule::systemStatus, SettingsModule::about};
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        const SharedAppearance shown(appearance);
        // Drops the window of the previous appearance, so that the next one is built afresh in the
        // new one.
        view.reset();
        open(SettingsModule::general);
        view->activateWindow();
        QApplication::setActiveWindow(view.get());
        for (const AppLanguage language : {AppLanguage::chinese, AppLanguage::english}) {
            // The same window stays open for both languages, so the English titles are measured
            // after a redraw in place.
            preferences->update([language](Preferences& value) { value.language = language; }, QStringLiteral("test"));
            settle();
            for (const SettingsModule page : pages) {
                // With two appearances, two languages, eight pages and two focus states, 64
                // pictures are measured.
                for (const bool focused : {false, true}) {
                    view->navigate(page);
                    QListWidget* sidebar = view->sidebar();
                    if (focused) {
                        // The focus is given as the Tab key would give it, since a style may draw
                        // keyboard focus differently from focus taken by a click.
                        sidebar->setFocus(Qt::TabFocusReason);
                    } else {
                        sidebar->clearFocus();
                    }
                    settle();
                    const QString title = sidebar->currentItem()->text();
                    SCOPED_TRACE(std::string(appearance == AppAppearance::dark ? "dark " : "light ") +
                                 title.toStdString() + (focused ? " focused" : ""));
                    // Without this check, a window that never took the focus would have the same
                    // unfocused drawing measured twice. The sidebar can have the focus only while
                    // its window is active, hence the activation above.
                    ASSERT_EQ(sidebar->hasFocus(), focused);
                    const QImage shot = sidebar->viewport()->grab().toImage();
                    const double scale = shot.devicePixelRatio();
                    // The title, clear of the badge at the row's start.
                    const QRect row = sidebar->visualItemRect(sidebar->currentItem());
                    // The badge has colours of its own that could pass for the strongest ink. With
                    // icons 20 wide and a row starting at 0, the measured area begins at 28, or at
                    // 56 in a picture of scale 2.
                    const int titleStart = sidebar->iconSize().width() + 8;
                    const QRect area(QPoint(int((row.left() + titleStart) * scale), int(row.top() * scale)),
                                     QSize(int((row.width() - titleStart) * scale), int(row.height() * scale)));
                    // A stroke's worth of its strongest pixels, not one stray pixel.
                    const test::ShownInk ink = test::shownInk(shot, area, 6);
                    const QColor ground = test::commonestColor(test::colorCounts(shot, area));
                    EXPECT_GE(ink.contrast, 4.5) << ink.ink.name().toStdString() << " on " << ground.name().toStdString() << ": " << ink.contrast;
                    // Contrast alone would also accept dark letters on a light ground. qGray runs
                    // from 0 to 255, so a value above 200 admits only light ink.
                    EXPECT_GT(qGray(ink.ink.rgb()), 200) << "the title is drawn white";
                    EXPECT_NEAR(ground.hslHueF(), settingsStyle::accent().hslHueF(), 0.03) << ground.name().toStdString();
                }
            }
        }
    }
}

// A screen reader names what the keyboard is at as the window opens and at every Tab
// stop after, on every page and in both languages: the page's scroll area is no stop,
// and the sidebar is met by a name.
TEST_F(SettingsFrameTest, TheOpeningFocusAndEveryTabStopHaveANameOnEveryPageInBothLanguages) {
    const std::vector<SettingsModule> pages{SettingsModule::general, SettingsModule::menuBar,  SettingsModule::todo,
                                            SettingsModule::pomodoro, SettingsModule::motto,  SettingsModule::quickLaunch,
                                            SettingsModule::systemStatus, SettingsModule::about};
    // The language is set before the first window opens, so the preferences store has to exist
    // already.
    makeStores();
    for (const AppLanguage language : {AppLanguage::chinese, AppLanguage::english}) {
        preferences->update([language](Preferences& value) { value.language = language; }, QStringLiteral("test"));
        for (const SettingsModule page : pages) {
            SCOPED_TRACE(std::string(language == AppLanguage::english ? "english " : "chinese ") +
                         caseName(page).toStdString());
            // Each page gets a new window, because the opening focus can be read only once per
            // window, before Tab has moved it.
            view.reset();
            open(page);
            // The host is declared inside the loop, so it is gone before the next pass resets the
            // view it was given.
            test::HostingWindow settingsWindow(view.get());
            // Read before the walk below, which moves the focus away from where the window put it.
            const test::TabStop opening = test::openingStop(settingsWindow.window());
            EXPECT_FALSE(opening.name.trimmed().isEmpty()) << "as the window opens: " << opening.describe().toStdString();
            const std::vector<test::TabStop> stops = test::walkTabs(settingsWindow.window(), 40);
            // An empty string means that no stop lacks a name; on a failure the whole walk is
            // printed, to show where the unnamed stop lies.
            EXPECT_EQ(test::unnamedStops(stops), QString()) << test::describeStops(stops).toStdString();
            // The walk passes through the sidebar, where taking the focus must not select another
            // row and so change the page.
            EXPECT_EQ(view->currentPage(), page) << "Tab only moves the focus";
        }
    }
}

TEST_F(SettingsFrameTest, LeavingTheDarkAppearanceRedrawsPickersButtonsAndTheScrollBarLight) {
    const SharedAppearance shown(AppAppearance::dark);
    open(SettingsModule::general);
    view->resize(960, 420);  // the page scrolls
    settle();
    // The appearance changes while the window is open, so this tests the repainting of controls
    // that already exist, not the building of new ones.
    StyleSettings::shared().setAppearance(AppAppearance::system);  // a light desktop
    settle();
    keepShot(view.get(), QStringLiteral("general-after-dark"));
    auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("settings-scroll"));
    ASSERT_TRUE(scroll && scroll->verticalScrollBar()->isVisible());
    QPushButton* button = nullptr;
    // The test for a null button keeps the first visible one; later candidates do not replace it.
    for (QPushButton* candidate : view->page()->findChildren<QPushButton*>())
        if (!button && candidate->isVisible()) button = candidate;
    const std::vector<std::pair<const char*, QWidget*>> controls{
        {"picker", picker(QStringLiteral("外观"))},
        {"button", button},
        {"scroll bar", scroll->verticalScrollBar()},
    };
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        // Stops before the grab if the page had no visible button or no picker with that label.
        ASSERT_TRUE(control);
        // Judged by the colour of the face, so that dark text or arrows on a light control do not
        // count against it. A control left in its dark colours would fall well below 180 of 255.
        const QColor face = faceColor(control->grab().toImage());
        EXPECT_GT(qGray(face.rgb()), 180) << face.name().toStdString();
    }
}

TEST_F(SettingsFrameTest, TheBannerShowsTheFirstErrorThatAppliesToThePage) {
    // A motto file that cannot be read makes the motto store read-only with its text.
    test::writeFile(mottosPath(), "{ not json");
    // The broken file is written before open(), so that the motto store meets it when it first
    // loads.
    open(SettingsModule::general);
    // The motto store's error already exists here, but it concerns the motto page alone and
    // General shows no banner.
    EXPECT_FALSE(view->banner()->isVisible());
    view->navigate(SettingsModule::motto);
    settle();
    ASSERT_TRUE(view->banner()->isVisible());
    ASSERT_TRUE(mottos->error());
    EXPECT_EQ(view->banner()->messageLabel()->text(), *mottos->error());
    // Retry is not offered for the motto file's error, whereas the preferences error below does
    // offer it.
    EXPECT_FALSE(view->banner()->retryButton()->isVisible());
    EXPECT_FALSE(view->banner()->exportButton()->isEnabled());  // no diagnostics export wired

    // A preferences error wins on every page, with Retry.
    QDir().mkpath(dataFolder());
    // A folder cannot be made where a file of that name exists, so the file goes first. With a
    // folder in its place, the preferences can no longer be read as a file, and reload() makes the
    // store notice.
    QFile::remove(preferencesPath());
    QDir().mkpath(preferencesPath());
    preferences->reload();
    settle();
    ASSERT_TRUE(preferences->error());
    // The motto page is still shown and both errors now hold, so this shows which one comes first.
    EXPECT_EQ(view->banner()->messageLabel()->text(), *preferences->error());
    EXPECT_TRUE(view->banner()->retryButton()->isVisible());
    view->navigate(SettingsModule::general);
    settle();
    // General showed no banner while only the motto file was broken, so what it shows now comes
    // from the preferences error.
    EXPECT_TRUE(view->banner()->isVisible());
}

}  // namespace
}  // namespace quillon::testing
