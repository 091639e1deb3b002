// The motto item as the delegate wires it: the motto view draws the item's picture
// (glyph and motto text) instead of the plain module icon, sized by the motto and
// redrawn when the motto changes.
#include "mottos/store/MottoStore.h"
#include "tests/shell/AppTestSupport.h"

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

}  // namespace
