/*
 * Covers how typed minutes are parsed and how commit() turns a draft into a selection. A draft has
 * three outcomes: blank text clears the custom value, a parsable number becomes the custom
 * selection, and anything else leaves the duration as it was. The preset list passed to commit()
 * decides which value a cleared selection falls back to.
 */
#include <gtest/gtest.h>

#include "pomodoro/model/PomodoroDuration.h"
#include "pomodoro/model/PomodoroKind.h"

using namespace quillon;

namespace {

struct ParseCase {
    const char16_t* text;
    std::optional<qint64> expected;
};

class PomodoroDurationParse : public ::testing::TestWithParam<ParseCase> {};

// Surrounding whitespace and leading zeros are accepted, but signs, fractions, inner spaces and
// digits outside ASCII are not. A number too large for the integer type gives no value, while a
// long run of zeros ending in 30 still parses, so the value counts and not the length.
TEST_P(PomodoroDurationParse, AcceptsOnlyPlainDigitsFromOneTo480) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(PomodoroDuration::parse(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, PomodoroDurationParse,
                         ::testing::Values(ParseCase{u" 25 \n", 25}, ParseCase{u"007", 7}, ParseCase{u"480", 480},
                                           ParseCase{u"1", 1}, ParseCase{u"0", std::nullopt},
                                           ParseCase{u"481", std::nullopt}, ParseCase{u"+5", std::nullopt},
                                           ParseCase{u"-5", std::nullopt}, ParseCase{u"2.5", std::nullopt},
                                           ParseCase{u"2 5", std::nullopt}, ParseCase{u"", std::nullopt},
                                           ParseCase{u"   ", std::nullopt}, ParseCase{u"２５", std::nullopt},
                                           ParseCase{u"٢٥", std::nullopt},
                                           ParseCase{u"99999999999999999999999", std::nullopt},
                                           ParseCase{u"0000000000000000000000030", 30}));

PomodoroDuration withDraft(std::optional<QString> draft) {
    PomodoroDuration duration = PomodoroDuration::selecting(25);
    duration.draft = std::move(draft);
    return duration;
}

// A draft holding a null QString is present but blank, which is as valid as having no draft.
TEST(PomodoroDurationTest, DraftIsValidWhenAbsentBlankOrParsable) {
    EXPECT_TRUE(withDraft(std::nullopt).isValid());
    EXPECT_TRUE(withDraft(QStringLiteral("   ")).isValid());
    EXPECT_TRUE(withDraft(QString()).isValid());
    EXPECT_TRUE(withDraft(QStringLiteral("90")).isValid());
    EXPECT_FALSE(withDraft(QStringLiteral("abc")).isValid());
    EXPECT_FALSE(withDraft(QStringLiteral("0")).isValid());
}

// The remembered preset is used only if it belongs to the list for this kind: 45 is a focus preset
// and is restored, 30 is not and gives the first one, 15. With nothing remembered, the first
// preset is taken as well.
TEST(PomodoroDurationTest, ClearingACustomSelectionReturnsToTheRememberedPresetOrTheFirst) {
    struct Case {
        std::optional<qint64> lastPreset;
        PomodoroKind kind;
        qint64 expected;
    };
    for (const Case& c : {Case{45, PomodoroKind::focus, 45}, Case{std::nullopt, PomodoroKind::focus, 15},
                          Case{30, PomodoroKind::focus, 15}, Case{std::nullopt, PomodoroKind::rest, 5},
                          Case{20, PomodoroKind::rest, 20}}) {
        PomodoroDuration duration;
        duration.minutes = 90;
        duration.customMinutes = 90;
        duration.customSelected = true;
        duration.lastPresetMinutes = c.lastPreset;
        duration.draft = QStringLiteral("  ");
        duration.commit(presets(c.kind));
        EXPECT_EQ(duration.minutes, c.expected);
        EXPECT_FALSE(duration.customSelected);
        EXPECT_FALSE(duration.customMinutes);
        EXPECT_FALSE(duration.draft);
        EXPECT_EQ(duration.lastPresetMinutes, c.lastPreset) << "the remembered preset is never changed by a commit";
    }
}

// Since customSelected is false, the selected 25 stays and only customMinutes and the draft are
// removed. The null QString still counts as a draft to commit.
TEST(PomodoroDurationTest, ClearingWhileAPresetIsSelectedOnlyDropsTheCustomValue) {
    PomodoroDuration duration;
    duration.minutes = 25;
    duration.customMinutes = 40;
    duration.lastPresetMinutes = 25;
    duration.draft = QString();
    duration.commit(presets(PomodoroKind::focus));
    PomodoroDuration expected = PomodoroDuration::selecting(25);
    expected.lastPresetMinutes = 25;
    EXPECT_EQ(duration, expected);
}

TEST(PomodoroDurationTest, CommittingAValueSelectsItAsCustomAndAnUnusableDraftChangesNothing) {
    PomodoroDuration duration = withDraft(QStringLiteral(" 90"));
    duration.commit(presets(PomodoroKind::focus));
    EXPECT_EQ(duration.minutes, 90);
    EXPECT_EQ(duration.customMinutes, 90);
    EXPECT_TRUE(duration.customSelected);
    EXPECT_FALSE(duration.draft);

    // 900 is above the limit of 480, so commit() must keep the draft as well as the selection.
    const PomodoroDuration unusable = withDraft(QStringLiteral("900"));
    PomodoroDuration committed = unusable;
    committed.commit(presets(PomodoroKind::focus));
    EXPECT_EQ(committed, unusable) << "the editor stays open with the draft";

    // With no draft at all, commit() has nothing to apply and must not treat this as clearing.
    PomodoroDuration closed = PomodoroDuration::selecting(25);
    closed.commit(presets(PomodoroKind::focus));
    EXPECT_EQ(closed, PomodoroDuration::selecting(25));
}

}  // namespace
