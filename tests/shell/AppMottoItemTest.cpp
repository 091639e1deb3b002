// The motto item as the delegate wires it: the motto view draws the item's picture
// (glyph and motto text) instead of the plain module icon, sized by the motto and
// redrawn when the motto changes.
#include <algorithm>

#include "mottos/store/MottoStore.h"
#include "tests/shell/AppTestSupport.h"
#include "tests/support/QStringPrinter.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

class AppMottoItemTest : public AppTest {
protected:
    bool addMotto(const QString& text) {
        app->mottos().beginEditing(std::nullopt);
        app->mottos().updateDraft(text);
        const bool saved = app->mottos().saveDraft();
        settle();
        return saved;
    }
    double mottoLength() { return item(SettingsModule::motto)->length(); }
};

TEST_F(AppMottoItemTest, TheItemShowsTheMottoAndGrowsWithIt) {
    launch();
    ASSERT_NE(item(SettingsModule::motto), nullptr);
    ASSERT_NE(item(SettingsModule::motto)->button(), nullptr);
    const double before = mottoLength();

    ASSERT_TRUE(addMotto(QStringLiteral("Stay curious and keep going")));
    const double withMotto = mottoLength();
    EXPECT_GT(withMotto, before + 40);  // the text is drawn next to the glyph
    const StatusImage picture = item(SettingsModule::motto)->button()->image();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(item(SettingsModule::motto)->button()->title().text.isEmpty());  // no title: text is in the picture

    ASSERT_TRUE(addMotto(QStringLiteral("Hi")));
    // Vertical mode sizes the item by the widest motto shown: it does not shrink.
    EXPECT_GE(mottoLength(), withMotto - 0.5);
}

// What the item says of itself follows the motto it shows: the motto as its tooltip and,
// for a screen reader, "座右铭：" and the motto; with nothing to show, the way to open it.
TEST_F(AppMottoItemTest, TheTooltipAndTheAccessibilityLabelFollowTheMotto) {
    launch();
    StatusButton* button = item(SettingsModule::motto)->button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("打开座右铭"));
    EXPECT_EQ(button->accessibilityLabel(), QStringLiteral("座右铭，暂无菜单栏展示内容"));

    ASSERT_TRUE(addMotto(QStringLiteral("Stay curious")));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Stay curious"));
    EXPECT_EQ(button->accessibilityLabel(), QStringLiteral("座右铭：Stay curious"));

    ASSERT_TRUE(addMotto(QStringLiteral("Keep going")));
    const QString shown = app->mottos().menuText();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(button->toolTip(), shown);
    EXPECT_EQ(button->accessibilityLabel(), QStringLiteral("座右铭：") + shown);

    // Rebuilding the items (a new order) keeps the motto's words, not the plain module texts.
    changePreferences([](Preferences& value) { std::reverse(value.moduleOrder.begin(), value.moduleOrder.end()); });
    button = item(SettingsModule::motto)->button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), app->mottos().menuText());

    while (!app->mottos().snapshot().active().isEmpty()) {
        app->mottos().deleteItem(app->mottos().snapshot().active().first());
        settle();
    }
    EXPECT_EQ(button->toolTip(), QStringLiteral("打开座右铭"));
    EXPECT_EQ(button->accessibilityLabel(), QStringLiteral("座右铭，暂无菜单栏展示内容"));
}

}  // namespace
