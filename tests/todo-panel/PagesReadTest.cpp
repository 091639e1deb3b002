// Every page of the to-do panel as the app installs and draws it, in Light and in
// Dark: each part that shows words reads at 4.5:1 at least on what is drawn behind it,
// each control that shows only a glyph at 3:1.
#include <QTest>
#include <functional>
#include <string>

#include "FakeTextMeasure.h"
#include "platform/motion/FakeReducedMotion.h"
#include "tests/shell/AppTestSupport.h"
#include "tests/support/ShownGlyphs.h"
#include "tests/support/ShownWords.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "todo-panel/card/TodoControlGlyph.h"
#include "todo-panel/card/TodoCurrentDisplayIcon.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/frame/TodoPanelInstall.h"

namespace quillon::testing {
namespace {

struct Page {
    const char* name;
    QStringList todos;       // on the list before the app starts
    int completed;           // of them, done before the panel opens
    std::function<void(AppStore&, TodoPanelController&)> open;
    QStringList words;       // words the page must show among those measured
};

const Page kPages[] = {
    {"first use", {}, 0, [](AppStore&, TodoPanelController&) {}, {}},
    {"list", {"写周报", "买菜"}, 0, [](AppStore&, TodoPanelController&) {}, {}},
    {"sorting", {"写周报", "买菜"}, 0, [](AppStore&, TodoPanelController& panel) { panel.startSorting(); }, {}},
    {"archive", {"写周报", "买菜"}, 1, [](AppStore&, TodoPanelController& panel) { panel.showArchive(); }, {}},
    {"empty archive", {"写周报"}, 0, [](AppStore&, TodoPanelController& panel) { panel.showArchive(); },
     {QStringLiteral("尚无已完成的待办")}},
    {"countdown",
     {"写周报"},
     0,
     [](AppStore& store, TodoPanelController& panel) {
         panel.requestTimer(TodoTimerIntent::configureCountdown(store.snapshot().active.first().id));
     },
     {}},
    {"question",
     {"写周报"},
     0,
     [](AppStore& store, TodoPanelController& panel) {
         panel.setPending(PendingAction::deleteItem(store.snapshot().active.first().id));
     },
     {}},
    {"toast", {"写周报", "买菜"}, 0,
     [](AppStore& store, TodoPanelController&) { store.complete(store.snapshot().active.first()); }, {}},
};

class TodoPagesReadTest : public AppTest, public ::testing::WithParamInterface<std::tuple<int, AppAppearance>> {
protected:
    void launchWithPanel() {
        AppServices withPanel = services({QStringLiteral("quillon-todo")});
        withPanel.makeTodoPanelView = todoPanelViewFactory(&motion, measure);
        app = std::make_unique<QuillonTodoApp>(std::move(withPanel));
        app->startRunning();
        settle();
    }
    void seed(const QStringList& titles, int completed) {
        QDir().mkpath(dataFolder());
        AppStore seeded(dataFolder() + QStringLiteral("/tasks.sqlite"), false, *log, time, time);
        for (const QString& title : titles) ASSERT_TRUE(seeded.add(title));
        for (int i = 0; i < completed; ++i) seeded.complete(seeded.snapshot().active.first());
    }

    PopoverView* openPage();
    void closePanel(PopoverView& view);

    FakeReducedMotion motion;
    FakeTextMeasure measure;
};

// The page of the test's parameters, open in the panel in its appearance and at rest.
PopoverView* TodoPagesReadTest::openPage() {
    const Page& page = kPages[std::get<0>(GetParam())];
    seed(page.todos, page.completed);
    launchWithPanel();
    changePreferences([&](Preferences& preferences) { preferences.appearance = std::get<1>(GetParam()); });
    item(SettingsModule::todo)->fakeButton()->click();
    settle();
    auto* view = todoPanel().window()->findChild<PopoverView*>(QStringLiteral("todo-panel"));
    if (!view) return nullptr;
    page.open(app->store(), view->controller());
    // Whatever slides in (a toast) has come to rest.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        time.advance(0.05);
        settle();
        return !view->toast() || view->toast()->opacity() >= 1;
    }));
    return view;
}

// The panel closes before the app goes, as the user leaves it.
void TodoPagesReadTest::closePanel(PopoverView& view) {
    view.controller().cancelPending();
    app->closeTodoPanel();
    settle();
}

TEST_P(TodoPagesReadTest, EveryPartWithWordsReads) {
    PopoverView* view = openPage();
    ASSERT_TRUE(view);
    QWidget& window = *todoPanel().window();
    const QImage shot = window.grab().toImage();
    QStringList read;
    for (const test::ShownWords& words : test::shownWords(shot, window, *view, {&PanelSortGrip::staticMetaObject, &TodoCurrentDisplayIcon::staticMetaObject,
                                                                       &PanelToastButton::staticMetaObject})) {
        EXPECT_GE(words.contrast, 4.5) << words.words.toStdString() << " in " << words.ink.name().toStdString();
        read << words.words;
    }
    for (const QString& expected : kPages[std::get<0>(GetParam())].words) EXPECT_TRUE(read.contains(expected)) << expected.toStdString() << " among " << read.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(read.isEmpty()) << "no words measured on the page";
    closePanel(*view);
}

// Each control that shows a glyph and no words (grips, the checkbox rings, the more,
// add and close glyphs) stands out at 3:1 at least from what is drawn behind it.
TEST_P(TodoPagesReadTest, EveryGlyphControlStandsOut) {
    if (std::string(kPages[std::get<0>(GetParam())].name) == "question") GTEST_SKIP() << "the question covers every control";
    PopoverView* view = openPage();
    ASSERT_TRUE(view);
    QWidget& window = *todoPanel().window();
    const std::vector<test::ShownGlyph> glyphs =
        test::shownGlyphs(window.grab().toImage(), window, *view,
                          {&PanelSortGrip::staticMetaObject, &TodoControlGlyph::staticMetaObject,
                           &TodoCurrentDisplayIcon::staticMetaObject});
    EXPECT_EQ(test::faintGlyphs(glyphs), "");
    EXPECT_FALSE(glyphs.empty()) << "no glyph measured on the page";
    closePanel(*view);
}

INSTANTIATE_TEST_SUITE_P(PagesAndAppearances, TodoPagesReadTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kPages))),
                                            ::testing::Values(AppAppearance::light, AppAppearance::dark)),
                         [](const auto& info) {
                             std::string name = kPages[std::get<0>(info.param)].name;
                             for (char& c : name) if (c == ' ') c = '_';
                             return name + (std::get<1>(info.param) == AppAppearance::dark ? "_dark" : "_light");
                         });

}  // namespace
}  // namespace quillon::testing
