/*
 * Takes a motto draft through its life in the store: beginEditing opens it, updateDraft and
 * setCompositionText change it, and saveDraft or cancelDraft ends it. A successful save closes the
 * draft, while a refused or failed one keeps it and leaves a message. The tests start the store
 * from a snapshot or a document on disk, then compare its state, what was stored and the logged
 * events.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "tests/mottos/MottoStoreFixture.h"

using namespace quillon;
using namespace quillon::test;
using Strings = std::vector<std::string>;

namespace {

// The wording is compared in full, so a changed text in the store has to be changed here too.
const QString kEmptyText = QStringLiteral("请输入座右铭");
const QString kTooLongText = QStringLiteral("最多 30 个字符，请缩短内容");
const QString kMissingText = QStringLiteral("这句座右铭已不存在，请重新打开面板");

using MottoDraftTest = MottoStoreFixture;

}  // namespace

TEST_F(MottoDraftTest, ANewMottoJoinsTheChosenRegionAndBecomesCurrentWhenItIsTheFirst) {
    start();
    EXPECT_TRUE(store->showsEmptyState());
    store->beginEditing(std::nullopt);
    // An open draft with no text is an empty string, whereas no draft at all is an empty optional,
    // as checked after the save.
    EXPECT_EQ(store->draft(), "");
    EXPECT_EQ(store->draftRegion(), MottoRegion::displayed);
    EXPECT_FALSE(store->editingID());
    EXPECT_TRUE(store->showsFocusedComposer());
    EXPECT_FALSE(store->showsEmptyState());

    // The spaces and line break around the text are trimmed by the save, not while typing.
    store->updateDraft(QStringLiteral("  keep going\n"));
    EXPECT_TRUE(store->canSaveDraft());
    EXPECT_TRUE(store->saveDraft());
    EXPECT_EQ(listed(), (Strings{"keep going"}));
    EXPECT_EQ(currentText(), "keep going");
    EXPECT_EQ(store->menuText(), "keep going");
    EXPECT_FALSE(store->draft());
    EXPECT_FALSE(store->draftRegion());
    const MottoItem saved = item("keep going");
    EXPECT_EQ(saved.createdAt, time.now());
    EXPECT_FALSE(saved.isArchived());
    // The stored state must equal the one in memory, so the save has reached storage by the time
    // saveDraft returns.
    EXPECT_EQ(stored(), store->snapshot());
    EXPECT_EQ(last("saveDraft().saved").level, "info");
}

TEST_F(MottoDraftTest, WithNewMottosHiddenADraftGoesToTheEndOfTheHiddenRegion) {
    MottoSnapshot snapshot = snapshotOf({motto(1, "A"), motto(2, "X", MottoRegion::hidden)});
    // The setting decides the region when the draft is opened, so it has to be in the snapshot
    // before the store starts.
    snapshot.showNewMottosInMenuBar = false;
    startWith(snapshot);
    store->beginEditing(std::nullopt);
    EXPECT_EQ(store->draftRegion(), MottoRegion::hidden);
    store->updateDraft(QStringLiteral("Y"));
    EXPECT_TRUE(store->saveDraft());
    EXPECT_EQ(listed(MottoRegion::hidden), (Strings{"X", "Y"}));
    // The new motto went to the hidden region, so the menu bar text stays as it was.
    EXPECT_EQ(store->menuText(), "A");
}

TEST_F(MottoDraftTest, EditingKeepsIdRegionTimeAndPositionAndSavesEvenWithoutAChange) {
    startWith(snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "C")}));
    const MottoItem b = item("B");
    store->beginEditing(b);
    EXPECT_EQ(store->draft(), "B");
    EXPECT_EQ(store->editingID(), b.id);
    EXPECT_EQ(store->draftRegion(), MottoRegion::displayed);
    EXPECT_FALSE(store->showsFocusedComposer()) << "with mottos listed the composer stays inline";

    EXPECT_TRUE(store->saveDraft());
    EXPECT_EQ(last("saveDraft().saved").level, "info") << "an unchanged text still runs the gate";

    store->beginEditing(item("B"));
    store->updateDraft(QStringLiteral("Bee"));
    EXPECT_TRUE(store->saveDraft());
    EXPECT_EQ(listed(), (Strings{"A", "Bee", "C"}));
    // Comparing a copy with only the text replaced also covers the id, region and creation time.
    // The position is covered by the list above, where "Bee" stands between "A" and "C".
    MottoItem expected = b;
    expected.text = QStringLiteral("Bee");
    EXPECT_EQ(item("Bee"), expected);
}

TEST_F(MottoDraftTest, OnlyOneDraftAtATime) {
    startWith(snapshotOf({motto(1, "A"), motto(2, "B")}));
    store->beginEditing(std::nullopt);
    store->updateDraft(QStringLiteral("new"));
    // Ignored, as a draft is already open: the typed text stays, and the editing id stays empty
    // because that draft is for a new motto.
    store->beginEditing(item("B"));
    EXPECT_EQ(store->draft(), "new");
    EXPECT_FALSE(store->editingID());

    store->cancelDraft();
    EXPECT_FALSE(store->draft());
    store->updateDraft(QStringLiteral("ignored"));
    EXPECT_FALSE(store->draft()) << "no draft, nothing to update";
    EXPECT_FALSE(store->saveDraft());
}

TEST_F(MottoDraftTest, RefusedTextsSetTheNoticeWithoutTheGate) {
    startWith(snapshotOf({motto(1, "A")}));
    store->beginEditing(std::nullopt);
    // Not empty as typed, but nothing is left after trimming, so it is refused as empty.
    store->updateDraft(QStringLiteral(" \n "));
    EXPECT_FALSE(store->canSaveDraft());
    EXPECT_FALSE(store->saveDraft());
    EXPECT_EQ(store->draftNotice(), kEmptyText);
    EXPECT_EQ(store->draftMessage(), kEmptyText);

    // 30 characters and one trailing space count as 31 as typed.
    const QString thirty(30, QChar(u'a'));
    // The limit is checked on the untrimmed text. Trimming would bring it down to 30 and let it
    // through, but the save has to agree with the message shown while typing.
    store->updateDraft(thirty + u' ');
    EXPECT_FALSE(store->draftNotice()) << "typing clears the notice";
    EXPECT_EQ(store->draftMessage(), kTooLongText) << "shown before any save";
    EXPECT_FALSE(store->canSaveDraft());
    EXPECT_FALSE(store->saveDraft());
    EXPECT_EQ(store->draftNotice(), kTooLongText);

    store->updateDraft(thirty);
    EXPECT_FALSE(store->draftMessage());
    EXPECT_TRUE(store->canSaveDraft());
    // Both refusals above were decided before anything was logged, so the load is still the only
    // event.
    EXPECT_EQ(events(), (Strings{"load.succeeded"}));
}

// One character that runs on for a million units counts one, yet is far too long to
// save: it is warned about like any long text, and the save refused.
TEST_F(MottoDraftTest, OneEndlessCharacterIsTooLong) {
    startWith(snapshotOf({motto(1, "A")}));
    store->beginEditing(std::nullopt);
    // One letter and 999,999 combining accents make 1,000,000 UTF-16 units that read as a single
    // character, so a limit on characters alone would let it pass.
    store->updateDraft(QLatin1Char('e') + QString(999999, QChar(0x0301)));
    EXPECT_EQ(store->draftMessage(), kTooLongText);
    EXPECT_FALSE(store->canSaveDraft());
    EXPECT_FALSE(store->saveDraft());
    EXPECT_EQ(store->draftNotice(), kTooLongText);
    EXPECT_EQ(store->snapshot().items.size(), 1);
}

TEST_F(MottoDraftTest, AnOpenCompositionBlocksSavingAndIsWhatCanSaveJudges) {
    startWith(snapshotOf({motto(1, "A")}));
    store->beginEditing(std::nullopt);
    store->updateDraft(QStringLiteral("ok"));
    // The composition holds text an input method has not yet committed. canSaveDraft judges it in
    // place of the draft, and its three characters are within the limit, yet saveDraft refuses
    // while it is open.
    store->setCompositionText(QStringLiteral("ok\u3000"));
    EXPECT_TRUE(store->canSaveDraft());
    EXPECT_FALSE(store->saveDraft()) << "the Return that ends a composition never saves";
    EXPECT_EQ(store->draft(), "ok");

    // 31 characters are one too many, although the draft beneath is still the short "ok". Once the
    // composition is cleared, that draft counts again and can be saved.
    store->setCompositionText(QString(31, QChar(u'z')));
    EXPECT_FALSE(store->canSaveDraft());
    store->setCompositionText(std::nullopt);
    EXPECT_TRUE(store->saveDraft());
    EXPECT_FALSE(store->compositionText());
}

TEST_F(MottoDraftTest, AnEditOfAMottoThatWasArchivedMeanwhileFailsAndKeepsTheDraft) {
    startWith(snapshotOf({motto(1, "A"), motto(2, "B")}));
    const MottoItem b = item("B");
    store->beginEditing(b);
    // Archived while its draft is open, so the motto being edited is no longer there to change
    // when the save comes. The typed text is kept, so the user does not lose it.
    store->archive(b);
    store->updateDraft(QStringLiteral("changed"));
    EXPECT_FALSE(store->saveDraft());
    EXPECT_EQ(store->error(), kMissingText);
    EXPECT_EQ(store->draftMessage(), kMissingText);
    EXPECT_EQ(store->draft(), "changed");
    EXPECT_EQ(last("saveDraft().failed").fields.at("error"), "invalid_motto_operation");

    store->updateDraft(QStringLiteral("changed again"));
    EXPECT_FALSE(store->error()) << "typing clears the error of a writable store";
}

TEST_F(MottoDraftTest, AReadOnlyStoreKeepsItsLoadErrorAndBlocksTheSave) {
    // An empty object does not load as a motto document, which leaves the store read-only with its
    // load error set.
    writeDocument("{}");
    start();
    const auto loadError = store->error();
    ASSERT_TRUE(loadError);
    EXPECT_FALSE(store->showsEmptyState()) << "an error shows instead of the empty state";

    store->beginEditing(std::nullopt);
    store->updateDraft(QStringLiteral("text"));
    EXPECT_FALSE(store->saveDraft());
    EXPECT_EQ(store->draft(), "text");
    EXPECT_EQ(last("saveDraft().blocked").fields.at("error"), "read_only");
    store->cancelDraft();
    // Neither typing, the blocked save nor cancelling may clear the load error, unlike the error
    // of a writable store. The file must also keep its bytes, so that the unreadable document is
    // not overwritten.
    EXPECT_EQ(store->error(), loadError);
    EXPECT_EQ(readFile(path), "{}");
}

TEST_F(MottoDraftTest, EmptyStateAndFocusedComposerFollowThePage) {
    // The last argument is the archive date, so the store holds a motto but lists none.
    startWith(snapshotOf({motto(1, "gone", MottoRegion::displayed, Date(9))}));
    EXPECT_TRUE(store->showsEmptyState()) << "every motto archived";
    store->setArchivePage(true);
    EXPECT_FALSE(store->showsEmptyState());
    // The draft opens on the archive page, where the focused composer stays hidden. Going back
    // shows it without opening the draft again, so the page affects only what is shown.
    store->beginEditing(std::nullopt);
    EXPECT_FALSE(store->showsFocusedComposer());
    store->setArchivePage(false);
    EXPECT_TRUE(store->showsFocusedComposer());
}
