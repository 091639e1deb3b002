// The countdown set-up page's chooser: the 1–480 minute rule, the preview and the
// chooser's transitions.
#include <gtest/gtest.h>

#include "todo-panel/model/TodoCountdownSelection.h"

namespace quillon {
namespace {

// One input and the minutes it should give; `nullopt` means the text is refused.
struct ParseCase {
    const char* text;
    std::optional<int> minutes;
};

class CountdownParse : public ::testing::TestWithParam<ParseCase> {};

// The text is decoded from UTF-8, so full-width and Arabic-Indic digits reach the parser as real
// characters. The raw text is printed on failure to identify the case.
TEST_P(CountdownParse, AcceptsWholeMinutesFromOneTo480) {
    EXPECT_EQ(TodoCountdownSelection::parse(QString::fromUtf8(GetParam().text)), GetParam().minutes)
        << GetParam().text;
}

// Whitespace around the number is dropped, but a space inside it, a sign, a fraction, a unit or a
// non-ASCII digit refuses the whole text. Leading zeros do not count towards size: 28 digits
// ending in 42 give 42, while a 30-digit number too large for an int is refused instead of
// wrapping round.
INSTANTIATE_TEST_SUITE_P(Cases, CountdownParse,
                         ::testing::Values(ParseCase{"", std::nullopt}, ParseCase{"   \n", std::nullopt},
                                           ParseCase{"0", std::nullopt}, ParseCase{"1", 1}, ParseCase{"480", 480},
                                           ParseCase{"481", std::nullopt}, ParseCase{" 30\n", 30},
                                           ParseCase{"\t30 ", 30}, ParseCase{"007", 7}, ParseCase{"000", std::nullopt},
                                           ParseCase{"+30", std::nullopt}, ParseCase{"-30", std::nullopt},
                                           ParseCase{"3 0", std::nullopt}, ParseCase{"30分", std::nullopt},
                                           ParseCase{"３０", std::nullopt}, ParseCase{"٣٠", std::nullopt},
                                           ParseCase{"123456789012345678901234567890", std::nullopt},
                                           ParseCase{"0000000000000000000000000042", 42},
                                           ParseCase{"3.5", std::nullopt}));

TEST(CountdownSelection, StartsAtTwentyFiveWithoutCustomValue) {
    const TodoCountdownSelection selection;
    EXPECT_EQ(selection.minutes, 25);
    EXPECT_FALSE(selection.customMinutes);
    EXPECT_FALSE(selection.customSelected);
    EXPECT_FALSE(selection.draft);
    EXPECT_EQ(selection.preview(), QStringLiteral("25:00"));
}

// The fields are minutes, custom value, whether custom is selected, and draft. 25 is a preset and
// leaves the custom value unset; 30 is not, so it becomes both the chosen minutes and the selected
// custom value.
TEST(CountdownSelection, SeedsAPresetOrACustomValue) {
    EXPECT_EQ(TodoCountdownSelection::seeded(25), (TodoCountdownSelection{25, std::nullopt, false, std::nullopt}));
    EXPECT_EQ(TodoCountdownSelection::seeded(30), (TodoCountdownSelection{30, 30, true, std::nullopt}));
}

// The preview pads minutes to two digits and does not turn them into hours: 5 gives 05:00 and 120
// gives 120:00. An invalid draft falls back to the chosen 5 minutes.
TEST(CountdownSelection, PreviewShowsTheValueBeingEditedWhenValid) {
    TodoCountdownSelection selection = TodoCountdownSelection::seeded(5);
    EXPECT_EQ(selection.preview(), QStringLiteral("05:00"));
    selection.begin();
    selection.writeDraft(QStringLiteral("120"));
    EXPECT_EQ(selection.preview(), QStringLiteral("120:00"));
    selection.writeDraft(QStringLiteral("abc"));
    EXPECT_EQ(selection.preview(), QStringLiteral("05:00"));  // the chosen minutes stay in view
    selection.writeDraft(QStringLiteral("480"));
    EXPECT_EQ(selection.preview(), QStringLiteral("480:00"));
}

TEST(CountdownSelection, AnEmptyDraftDisablesStartWithTheQuietHint) {
    TodoCountdownSelection selection;
    // With no custom value to edit, `begin()` opens an empty draft. That differs from having no
    // draft: it blocks start and brings up a hint, though 25 minutes are still chosen.
    selection.begin();
    ASSERT_EQ(selection.draft, QString());
    EXPECT_FALSE(selection.startEnabled());
    EXPECT_EQ(selection.preview(), QStringLiteral("25:00"));
    ASSERT_TRUE(selection.hint());
    EXPECT_EQ(selection.hint()->key, QStringLiteral("1–480 分钟"));
    EXPECT_FALSE(selection.hint()->isError);

    // Text that is present but out of range turns the quiet hint into an error, and `commit()`
    // reports the refusal by returning false.
    selection.writeDraft(QStringLiteral("0"));
    EXPECT_FALSE(selection.startEnabled());
    EXPECT_EQ(selection.hint()->key, QStringLiteral("请输入 1–480 分钟的整数"));
    EXPECT_TRUE(selection.hint()->isError);
    EXPECT_FALSE(selection.commit());
    EXPECT_EQ(selection.draft, QStringLiteral("0"));  // refused: the field keeps its text

    // The hint stays up for a valid draft but is no longer an error. `currentValue()` reads the
    // draft here, although the chosen minutes change at `commit()`.
    selection.writeDraft(QStringLiteral("90"));
    EXPECT_TRUE(selection.startEnabled());
    EXPECT_FALSE(selection.hint()->isError);
    EXPECT_EQ(selection.currentValue(), 90);  // start uses it even before Return
}

TEST(CountdownSelection, NoHintWithoutADraft) {
    EXPECT_FALSE(TodoCountdownSelection().hint());
}

// Without `begin()` there is no draft to write to, so the first write is ignored. Longer text is
// cut to its first eight characters, not refused: 1234567890 becomes 12345678.
TEST(CountdownSelection, DraftKeepsEightCharactersAndOnlyWhileEditing) {
    TodoCountdownSelection selection;
    selection.writeDraft(QStringLiteral("12"));
    EXPECT_FALSE(selection.draft);
    selection.begin();
    selection.writeDraft(QStringLiteral("1234567890"));
    EXPECT_EQ(selection.draft, QStringLiteral("12345678"));
}

// `commit()` parses " 42 " to 42, stores it as both minutes and custom value, selects custom and
// closes the draft. The next `begin()` fills the field from that stored value.
TEST(CountdownSelection, ReturnMakesAValidDraftTheCustomChoice) {
    TodoCountdownSelection selection;
    selection.begin();
    selection.writeDraft(QStringLiteral(" 42 "));
    ASSERT_TRUE(selection.commit());
    EXPECT_EQ(selection, (TodoCountdownSelection{42, 42, true, std::nullopt}));
    selection.begin();
    EXPECT_EQ(selection.draft, QStringLiteral("42"));  // the custom chip edits the last custom value
}

TEST(CountdownSelection, APresetDropsTheDraftAndKeepsTheCustomValue) {
    TodoCountdownSelection selection = TodoCountdownSelection::seeded(30);
    selection.begin();
    selection.writeDraft(QStringLiteral("99"));
    // 45 is a preset: it becomes the choice, the unsaved 99 is lost, and 30 stays stored as the
    // custom value for later.
    selection.select(45);
    EXPECT_EQ(selection, (TodoCountdownSelection{45, 30, false, std::nullopt}));
    selection.select(50);  // not a preset
    EXPECT_EQ(selection.minutes, 45);
}

// Comparing with a freshly seeded value checks all the fields at once: minutes, custom value and
// selection are as they were before editing began.
TEST(CountdownSelection, EscapeDropsOnlyTheDraft) {
    TodoCountdownSelection selection = TodoCountdownSelection::seeded(30);
    selection.begin();
    selection.writeDraft(QStringLiteral("77"));
    selection.cancel();
    EXPECT_EQ(selection, TodoCountdownSelection::seeded(30));
}

// Seeding does not clamp: 600 is kept and previewed as it is. The range check therefore has to
// cover the chosen minutes too, not just a typed draft.
TEST(CountdownSelection, AChosenLengthOutsideTheRangeCannotStart) {
    TodoCountdownSelection selection = TodoCountdownSelection::seeded(600);
    EXPECT_FALSE(selection.startEnabled());
    EXPECT_EQ(selection.preview(), QStringLiteral("600:00"));
}

}  // namespace
}  // namespace quillon
