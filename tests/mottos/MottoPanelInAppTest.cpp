// The motto panel as the app hosts it: the entry point's factory builds it on the
// delegate's motto store, a click on the motto item opens it under the item at the
// motto view's height, and a motto written in it reaches the store and the item.
#include <QPlainTextEdit>
#include <QTextEdit>

#include "motto-panel/MottoPanelFactory.h"
#include "motto-panel/MottoPopoverView.h"
#include "mottos/store/MottoStore.h"
#include "tests/shell/AppTestSupport.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

class MottoPanelInAppTest : public AppTest {
protected:
    void launchWithMottoPanel() {
        AppServices withPanel = services({QStringLiteral("quillon-todo")});
        withPanel.makeMottoPanelView = mottoPanelViewFactory(nullptr);
        app = std::make_unique<QuillonTodoApp>(std::move(withPanel));
        app->startRunning();
        settle();
    }
    RecordingPanel& mottoPanel() { return *panels.at(SettingsModule::motto); }
};

TEST_F(MottoPanelInAppTest, TheMottoItemOpensThePanelWithTheMottoView) {
    launchWithMottoPanel();
    ASSERT_TRUE(panels.count(SettingsModule::motto));
    // The view and its rows are built when the panel is first shown.
    EXPECT_EQ(mottoPanel().content(), nullptr);

    item(SettingsModule::motto)->fakeButton()->click();
    settle();
    ASSERT_NE(mottoPanel().content(), nullptr);
    EXPECT_NE(mottoPanel().content()->findChild<MottoPopoverView*>(), nullptr);
    EXPECT_TRUE(mottoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.opened")).last(), QStringLiteral("click"));
    EXPECT_EQ(mottoPanel().contentSize().width(), 404);
    EXPECT_EQ(mottoPanel().contentSize().height(), app->mottoSizing().openingHeight());

    // The panel follows the store: a motto written elsewhere shows up in it.
    app->mottos().beginEditing(std::nullopt);
    app->mottos().updateDraft(QStringLiteral("Keep going"));
    ASSERT_TRUE(app->mottos().saveDraft());
    settle();
    bool shown = false;
    for (QWidget* widget : mottoPanel().content()->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->property("text").toString() == QStringLiteral("Keep going")) shown = true;
        if (auto* edit = qobject_cast<QTextEdit*>(widget); edit && edit->toPlainText() == QStringLiteral("Keep going")) shown = true;
    }
    EXPECT_TRUE(shown);
}

TEST_F(MottoPanelInAppTest, WithoutTheFactoryTheMottoItemOpensNothing) {
    launch();
    EXPECT_FALSE(panels.count(SettingsModule::motto));
    item(SettingsModule::motto)->fakeButton()->click();
    settle();
    EXPECT_TRUE(reasons(QStringLiteral("panel.opened")).isEmpty());
}

}  // namespace
