/*
 * Drives the choice of focus and rest lengths through presets, the custom editor and the
 * preferences, and checks the resulting state, the saved file and the events. An editor is open
 * while its draft holds a value, even an empty one, and closed when the draft is unset. Typing
 * needs an open editor, and committing either takes the number, returns to the last preset for an
 * empty draft, or leaves an unusable draft in place. Once a session exists the selection and
 * editor calls tested here have no effect.
 */
#include "tests/pomodoro/PomodoroFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

class PomodoroStoreSettingsTest : public PomodoroStoreFixture {
protected:
    // Member initialisers run after the base fixture is built, so makeStore() can already use its
    // clock, log and path.
    std::unique_ptr<PomodoroStore> store = makeStore();

    // Reads through the current store on each call, so it still works after a test has replaced
    // the store.
    const PomodoroDuration& focus() { return store->state().focus; }
    const PomodoroDuration& rest() { return store->state().rest; }
    // Leaves a custom focus of `minutes` selected, typed after the preset `preset`.
    void selectCustomFocus(qint64 preset, qint64 minutes) {
        // The order matters: the preset has to be selected first to become the remembered one, and
        // editCustom ignores text until beginCustom has opened the editor.
        store->select(preset, PomodoroKind::focus);
        store->beginCustom(PomodoroKind::focus);
        store->editCustom(QString::number(minutes), PomodoroKind::focus);
        store->commitCustom(PomodoroKind::focus);
    }
};

TEST_F(PomodoroStoreSettingsTest, OnlyPresetsCanBeSelectedAndTheCustomValueIsKept) {
    store->select(30, PomodoroKind::focus);
    EXPECT_EQ(store->state(), PomodoroState()) << "30 is not a focus preset";
    EXPECT_EQ(events(), std::vector<std::string>{"load.succeeded"});

    selectCustomFocus(45, 40);
    ASSERT_TRUE(focus().customSelected);
    store->select(25, PomodoroKind::focus);
    EXPECT_EQ(focus().minutes, 25);
    EXPECT_FALSE(focus().customSelected);
    // Going back to a preset clears customSelected but keeps 40, so the custom value is still
    // there for later.
    EXPECT_EQ(focus().customMinutes, 40);
    EXPECT_EQ(focus().lastPresetMinutes, 25);
    EXPECT_TRUE(store->state().hasSelections);
    EXPECT_EQ(savedState(), store->state());
}

TEST_F(PomodoroStoreSettingsTest, TheEditorOpensOnAPresetAndReturnsToItWhenCancelledOrCleared) {
    store->select(45, PomodoroKind::focus);
    store->beginCustom(PomodoroKind::focus);
    EXPECT_EQ(focus().draft, QString());
    EXPECT_EQ(focus().lastPresetMinutes, 45);
    store->cancelCustom(PomodoroKind::focus);
    EXPECT_FALSE(focus().draft);
    EXPECT_EQ(focus().minutes, 45);

    // Commits without typing. The empty draft counts as a cancel, so the preset 45 stays and no
    // custom value is stored.
    store->beginCustom(PomodoroKind::focus);
    store->commitCustom(PomodoroKind::focus);
    EXPECT_FALSE(focus().draft);
    EXPECT_EQ(focus().minutes, 45);
    EXPECT_FALSE(focus().customMinutes);
}

TEST_F(PomodoroStoreSettingsTest, ACustomValueIsEditedFromItsLastValueAndClearingItGoesBack) {
    selectCustomFocus(45, 90);
    EXPECT_EQ(focus().minutes, 90);
    store->beginCustom(PomodoroKind::focus);
    EXPECT_EQ(focus().draft, QStringLiteral("90"));
    EXPECT_EQ(focus().lastPresetMinutes, 45) << "a custom selection does not overwrite the remembered preset";
    // Clearing the text of a custom selection falls back to lastPresetMinutes, here 45, and not to
    // the 90 that was selected.
    store->editCustom(QString(), PomodoroKind::focus);
    store->commitCustom(PomodoroKind::focus);
    EXPECT_EQ(focus().minutes, 45);
    EXPECT_FALSE(focus().customSelected);
}

TEST_F(PomodoroStoreSettingsTest, DraftsAreCutToEightCharactersAndOnlyOpenEditorsTakeThem) {
    store->editCustom(QStringLiteral("12"), PomodoroKind::rest);
    EXPECT_FALSE(rest().draft) << "typing into a closed editor changes nothing";
    store->beginCustom(PomodoroKind::rest);
    store->editCustom(QStringLiteral("1234567890"), PomodoroKind::rest);
    EXPECT_EQ(rest().draft, QStringLiteral("12345678"));
    // Each letter is an e plus a combining accent, two QChars that show as one character. Nine are
    // typed and eight kept, which gives the 16 QChars checked below; a cut by QChar would keep
    // only four letters.
    store->editCustom(QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"), PomodoroKind::rest);
    EXPECT_EQ(rest().draft, QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"))
        << "characters as the user sees them";
    store->beginCustom(PomodoroKind::rest);
    EXPECT_EQ(rest().draft->size(), 16) << "opening an open editor keeps its draft";
}

TEST_F(PomodoroStoreSettingsTest, AnUnusableDraftIsNeitherCommittedNorLostWhenThePanelCloses) {
    store->beginCustom(PomodoroKind::focus);
    // 600 is more than a duration may be, while the 8 typed for rest is usable. With both editors
    // open, one close has to treat them differently.
    store->editCustom(QStringLiteral("600"), PomodoroKind::focus);
    store->beginCustom(PomodoroKind::rest);
    store->editCustom(QStringLiteral("8"), PomodoroKind::rest);
    const auto before = events().size();
    store->commitCustom(PomodoroKind::focus);
    EXPECT_EQ(focus().draft, QStringLiteral("600"));
    EXPECT_EQ(events().size(), before) << "a failed guard records nothing";

    store->closeEditor();
    EXPECT_EQ(focus().draft, QStringLiteral("600"));
    // No focus preset was selected in this test, so the length is still the default 15.
    EXPECT_EQ(focus().minutes, 15);
    EXPECT_FALSE(rest().draft);
    EXPECT_EQ(rest().minutes, 8);
    EXPECT_TRUE(rest().customSelected);
    EXPECT_EQ(savedState(), store->state());
    EXPECT_EQ(events().back(), "closeEditor().saved");

    // The refused 600 still holds the focus editor open, so it has to be cancelled before
    // closeEditor() can find nothing to do.
    store->cancelCustom(PomodoroKind::focus);
    const auto closed = events().size();
    store->closeEditor();
    EXPECT_EQ(events().size(), closed) << "no editor open: nothing to do";
}

TEST_F(PomodoroStoreSettingsTest, NothingChangesWhileASessionExists) {
    // The rest editor is opened before the start, so that cancelCustom and closeEditor would have
    // a draft to act on if they were let through.
    store->beginCustom(PomodoroKind::rest);
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    const PomodoroState running = store->state();
    store->select(25, PomodoroKind::focus);
    store->beginCustom(PomodoroKind::focus);
    store->cancelCustom(PomodoroKind::rest);
    store->closeEditor();
    EXPECT_EQ(store->state(), running);
    // The start is still the last event: the ignored calls record neither a save nor a refusal.
    EXPECT_EQ(events().back(), "startFocus(at:).saved");
}

TEST_F(PomodoroStoreSettingsTest, ThePreferencesSeedTheSelectionsOnceAndLaterChangesReplaceThem) {
    store->configureDefaults(30, 5);
    // 30 is not a focus preset, so it is seeded as a selected custom value with no remembered
    // preset and no open editor.
    EXPECT_EQ(focus(), (PomodoroDuration{30, 30, true, std::nullopt, std::nullopt}));
    EXPECT_EQ(rest(), PomodoroDuration::selecting(5));
    EXPECT_TRUE(store->state().hasSelections);
    EXPECT_EQ(events().back(), "configureDefaults(focus:rest:replacingSelections:).saved");

    // Destroys the old store before the new one is built. Assigning makeStore() directly would
    // have both alive for a moment.
    store.reset();
    store = makeStore();
    store->configureDefaults(45, 10);
    EXPECT_EQ(focus().minutes, 30) << "a later start does not apply them again";

    // Gives rest a remembered preset and an open editor, so that setDefault has both to clear.
    store->select(20, PomodoroKind::rest);
    store->beginCustom(PomodoroKind::rest);
    store->setDefault(10, PomodoroKind::rest);
    EXPECT_EQ(rest(), PomodoroDuration::selecting(10)) << "editor closed, remembered preset forgotten";
    store->setDefault(481, PomodoroKind::rest);
    store->setDefault(0, PomodoroKind::focus);
    EXPECT_EQ(rest().minutes, 10);
    EXPECT_EQ(focus().minutes, 30);

    // The third argument lets the new values replace the selections although hasSelections is
    // already set.
    store->configureDefaults(45, 20, true);
    EXPECT_EQ(focus(), PomodoroDuration::selecting(45));
    EXPECT_EQ(rest(), PomodoroDuration::selecting(20));
}

TEST_F(PomodoroStoreSettingsTest, DefaultsOutOfRangeAreIgnored) {
    // Each call pairs one bad value with a good one. The pair is dropped as a whole, so
    // hasSelections stays false and nothing is saved.
    store->configureDefaults(0, 5);
    store->configureDefaults(25, 481);
    EXPECT_FALSE(store->state().hasSelections);
    EXPECT_EQ(events(), std::vector<std::string>{"load.succeeded"});
}

}  // namespace
