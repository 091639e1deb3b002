/*
 * Runs the cleaner's two steps against real files: plan() scans the rule roots and lists
 * candidates, and clean() takes that plan and removes what still qualifies. Most tests alter the
 * disk, the locks or the process list between the two calls, because a plan may be stale by the
 * time it is used. What clean() declines counts as skipped, not failed, and problems met while
 * scanning travel with the plan into the result. The fixture supplies the files and the clock, and
 * the inspector is shared with the cleaner, so a test can change what it reports at any moment.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "tests/system-status/CleanupFixture.h"

namespace quillon {
namespace {

using Issue = SystemCacheCleaner::Issue;
using Kind = SystemCacheCleaner::Rule::Kind;

// Keeps the plan's own order, so comparisons with an expected vector check the order of the
// candidates as well as their presence.
std::vector<std::string> paths(const SystemCacheCleaner::Plan& plan) {
    std::vector<std::string> result;
    for (const auto& candidate : plan.candidates) result.push_back(candidate.path);
    return result;
}

class CleanupTest : public ::testing::Test {
protected:
    // The order of these members matters: the cleaner is built from the fixture and the inspector,
    // and members are initialised in the order they are declared.
    test::CleanupFixture fixture;
    std::shared_ptr<FakeProcessInspector> inspector = std::make_shared<FakeProcessInspector>();
    SystemCacheCleaner cleaner = fixture.cleaner(inspector);
};

TEST_F(CleanupTest, RemovesOldPlainFilesAndLeavesEverythingElse) {
    // Only these first two files qualify. Each of the others breaks one condition: too recent,
    // empty, a protected name, a second hard link, or a place outside the root.
    const auto old = fixture.file("cache/old.bin", 10, 8);
    const auto deep = fixture.file("cache/a/b/old2.bin", 20, 40);
    const auto recent = fixture.file("cache/recent.bin", 5, 1);
    const auto empty = fixture.file("cache/empty.bin", 0, 8);
    const auto cookies = fixture.file("cache/Cookies", 5, 8);
    const auto linked = fixture.file("cache/linked.bin", 5, 8);
    // The hard link raises the file's link count to 2. Removing one name would then free no space,
    // so neither name may become a candidate although size and age would fit.
    ASSERT_EQ(::link(linked.c_str(), fixture.path("cache/linked-too.bin").c_str()), 0);
    const auto outside = fixture.file("elsewhere/old.bin", 5, 8);

    const auto plan = cleaner.plan(fixture.now());
    EXPECT_EQ(paths(plan), (std::vector<std::string>{deep, old}));
    // 20 bytes from the nested file and 10 from the top one; the kept files must add nothing.
    EXPECT_EQ(plan.totalSize(), 30u);
    EXPECT_EQ(plan.candidates[1].ruleIndex, 0);
    EXPECT_FALSE(plan.incomplete);
    EXPECT_TRUE(plan.issues.empty());

    const auto result = cleaner.clean(plan, fixture.now());
    EXPECT_EQ(result.bytes, 30u);
    EXPECT_EQ(result.files, 2);
    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(result.skipped, 0);
    EXPECT_FALSE(result.incomplete);
    EXPECT_FALSE(test::CleanupFixture::exists(old));
    EXPECT_FALSE(test::CleanupFixture::exists(deep));
    EXPECT_TRUE(test::CleanupFixture::exists(fixture.path("cache/a/b")));  // folders stay
    for (const auto& kept : {recent, empty, cookies, linked, outside}) EXPECT_TRUE(test::CleanupFixture::exists(kept));
}

TEST_F(CleanupTest, NeverFollowsSymlinksOutOfTheCleanedFolder) {
    // Both targets are old enough to qualify, so only the refusal to follow links keeps them. One
    // link points to a folder and the other straight to a file, since a scan meets the two in
    // different ways.
    const auto outsideFolderFile = fixture.file("outside/dir/victim.bin", 10, 30);
    const auto outsideFile = fixture.file("outside/file.bin", 10, 30);
    ASSERT_EQ(::symlink(fixture.path("outside/dir").c_str(), fixture.path("cache/dir-link").c_str()), 0);
    ASSERT_EQ(::symlink(outsideFile.c_str(), fixture.path("cache/file-link.bin").c_str()), 0);

    const auto plan = cleaner.plan(fixture.now());
    EXPECT_TRUE(plan.candidates.empty());
    cleaner.clean(plan, fixture.now());
    EXPECT_TRUE(test::CleanupFixture::exists(outsideFolderFile));
    EXPECT_TRUE(test::CleanupFixture::exists(outsideFile));
}

TEST_F(CleanupTest, AnythingThatChangedSinceTheScanStays) {
    // Five candidates, each altered in a different way after the scan: size, content, inode, file
    // type, and the folder on its path. The two files under outside are what a careless removal
    // would reach through the links.
    const auto grown = fixture.file("cache/grown.bin", 10, 8);
    const auto touched = fixture.file("cache/touched.bin", 10, 8);
    const auto replaced = fixture.file("cache/replaced.bin", 10, 8);
    const auto nowLink = fixture.file("cache/now-a-link.bin", 10, 8);
    const auto inMovedFolder = fixture.file("cache/folder/moved.bin", 10, 8);
    const auto outside = fixture.file("outside/now-a-link.bin", 10, 30);
    const auto outsideTwin = fixture.file("outside/folder/moved.bin", 10, 8);
    const auto plan = cleaner.plan(fixture.now());
    ASSERT_EQ(plan.candidates.size(), 5u);

    {  // same size, new content: the change time moves
        std::FILE* file = std::fopen(touched.c_str(), "r+");
        std::fputs("y", file);
        std::fclose(file);
        // Puts the age back to 8, so neither size nor modification time gives the rewrite away.
        // The change time cannot be set back this way, as setting a file's times itself moves it.
        fixture.age(touched, 8);
    }
    fixture.file("cache/grown.bin", 11, 8);
    ASSERT_EQ(::unlink(replaced.c_str()), 0);
    fixture.file("cache/replaced.bin", 10, 8);  // another inode
    ASSERT_EQ(::unlink(nowLink.c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), nowLink.c_str()), 0);
    // The candidate's path now leads through a link to a twin with the same name, size and age.
    // Checking the last path component alone would not notice, so the folders on the way have to
    // be checked too.
    ASSERT_EQ(::rename(fixture.path("cache/folder").c_str(), fixture.path("cache/folder-away").c_str()), 0);
    ASSERT_EQ(::symlink(fixture.path("outside/folder").c_str(), fixture.path("cache/folder").c_str()), 0);

    const auto result = cleaner.clean(plan, fixture.now());
    EXPECT_EQ(result.files, 0);
    EXPECT_EQ(result.skipped, 5);
    EXPECT_EQ(result.failed, 0);
    // The replaced link itself is not listed; its target is. The moved file is looked up under the
    // folder's new name, because its old path now reaches the twin.
    for (const auto& kept : {grown, touched, replaced, outside, outsideTwin, fixture.path("cache/folder-away/moved.bin")}) {
        EXPECT_TRUE(test::CleanupFixture::exists(kept)) << kept;
    }
    (void)inMovedFolder;
}

// Covers three kinds of lock: flock, the process-owned record lock, and the record lock owned by
// an open file description. On Linux a flock does not conflict with the fcntl kinds, so testing
// for one does not reveal the others.
TEST_F(CleanupTest, LockedFilesStay) {
    const auto flocked = fixture.file("cache/flocked.bin", 10, 8);
    const auto recordLocked = fixture.file("cache/record-locked.bin", 10, 8);
    const auto descriptionLocked = fixture.file("cache/ofd-locked.bin", 10, 8);
    const auto free = fixture.file("cache/free.bin", 10, 8);
    const auto plan = cleaner.plan(fixture.now());
    ASSERT_EQ(plan.candidates.size(), 4u);

    const int a = ::open(flocked.c_str(), O_RDONLY | O_CLOEXEC);
    // A shared lock is enough to keep the file. LOCK_NB makes the call fail at once instead of
    // hanging the test.
    ASSERT_EQ(::flock(a, LOCK_SH | LOCK_NB), 0);
    const int b = ::open(recordLocked.c_str(), O_RDWR | O_CLOEXEC);
    // The struct keyword is needed because the function flock hides the type of the same name.
    // Zeroed start and length cover the whole file, as length 0 means up to its end.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // This lock belongs to the process, and the cleaner runs in the same process, so another plain
    // F_SETLK from here would be granted rather than refused. A request made for an open file
    // description does conflict with it.
    ASSERT_EQ(::fcntl(b, F_SETLK, &lock), 0);  // as SQLite locks its files
    const int c = ::open(descriptionLocked.c_str(), O_RDWR | O_CLOEXEC);
    // The zero initialisation also matters for l_pid, which must be 0 in the F_OFD commands or the
    // call fails with EINVAL.
    struct flock ofd {};
    ofd.l_type = F_RDLCK;
    ofd.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(c, F_OFD_SETLK, &ofd), 0);

    // The descriptors stay open across this call, since closing them would release the locks.
    const auto result = cleaner.clean(plan, fixture.now());
    ::close(a);
    ::close(b);
    ::close(c);
    EXPECT_EQ(result.files, 1);
    EXPECT_EQ(result.skipped, 3);
    EXPECT_FALSE(test::CleanupFixture::exists(free));
    for (const auto& kept : {flocked, recordLocked, descriptionLocked}) EXPECT_TRUE(test::CleanupFixture::exists(kept));
}

TEST_F(CleanupTest, FilesOpenInAProcessStay) {
    // Swaps the fake for the real inspector, which has to find the descriptors that this test
    // process itself holds.
    cleaner.inspector = std::make_shared<LinuxProcessInspector>();
    const auto openAtScan = fixture.file("cache/open-at-scan.bin", 10, 8);
    const auto openLater = fixture.file("cache/open-later.bin", 10, 8);
    const int early = ::open(openAtScan.c_str(), O_RDONLY | O_CLOEXEC);
    const auto plan = cleaner.plan(fixture.now());
    EXPECT_EQ(paths(plan), std::vector<std::string>{openLater});
    // Opened after the scan, so the file is already in the plan and only a new look during clean()
    // can save it. The file opened earlier never got into the plan, which is why just one is
    // counted as skipped.
    const int late = ::open(openLater.c_str(), O_RDONLY | O_CLOEXEC);
    const auto result = cleaner.clean(plan, fixture.now());
    ::close(early);
    ::close(late);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(result.files, 0);
    EXPECT_TRUE(test::CleanupFixture::exists(openAtScan));
    EXPECT_TRUE(test::CleanupFixture::exists(openLater));
}

// The process snapshot cannot see into a non-dumpable process of the same user; the
// inspector here sees no open file at all, so only the write lease taken right before
// the unlink stands between these files and their removal.
TEST_F(CleanupTest, FilesOpenInProcessesWhoseDescriptorsCannotBeReadStay) {
    const auto plainHeld = fixture.file("cache/plain-held.bin", 10, 8);
    const auto hiddenHeld = fixture.file("cache/hidden-held.bin", 10, 8);
    const auto free = fixture.file("cache/free.bin", 10, 8);
    // The two children differ only in the last argument. Both are locals that live to the end of
    // the test, so they still hold their files while clean() runs.
    const test::HoldingChild plain(plainHeld, test::HoldingChild::Hold::open, true);
    const test::HoldingChild hidden(hiddenHeld, test::HoldingChild::Hold::open, false);
    // Without this wait for both children, the removal could run before a file is open and the
    // test would depend on timing.
    ASSERT_TRUE(plain.ready());
    ASSERT_TRUE(hidden.ready());

    const auto plan = cleaner.plan(fixture.now());
    ASSERT_EQ(plan.candidates.size(), 3u);  // the blind snapshot lists them all
    const auto result = cleaner.clean(plan, fixture.now());
    EXPECT_EQ(result.files, 1);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(result.failed, 0);
    EXPECT_FALSE(test::CleanupFixture::exists(free));
    EXPECT_TRUE(test::CleanupFixture::exists(plainHeld));
    EXPECT_TRUE(test::CleanupFixture::exists(hiddenHeld));
}

// Decided on the folder's permission bits, so that it holds for the superuser too.
TEST_F(CleanupTest, AReadOnlyFolderKeepsItsFiles) {
    const auto readOnly = fixture.file("cache/read-only/old.bin", 10, 8);
    const auto madeReadOnly = fixture.file("cache/made-read-only/old.bin", 10, 8);
    ASSERT_EQ(::chmod(fixture.path("cache/read-only").c_str(), 0555), 0);
    const auto plan = cleaner.plan(fixture.now());
    EXPECT_EQ(paths(plan), std::vector<std::string>{madeReadOnly});

    // Deleting a file needs write permission on its folder, not on the file. The first folder is
    // already ruled out by the scan; this one changes afterwards, so clean() has to look at the
    // mode again and skip its file.
    ASSERT_EQ(::chmod(fixture.path("cache/made-read-only").c_str(), 0555), 0);  // after the scan
    const auto result = cleaner.clean(plan, fixture.now());
    ::chmod(fixture.path("cache/read-only").c_str(), 0700);
    ::chmod(fixture.path("cache/made-read-only").c_str(), 0700);
    EXPECT_EQ(result.files, 0);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_TRUE(test::CleanupFixture::exists(readOnly));
    EXPECT_TRUE(test::CleanupFixture::exists(madeReadOnly));
}

// A root that is a link, or whose folder became one after the rules were made, yields
// nothing and is no failure.
TEST_F(CleanupTest, ARootThatIsALinkYieldsNothing) {
    const auto outside = fixture.file("outside/old.bin", 10, 30);
    cleaner.rules.push_back({fixture.path("cache-link"), Kind::cache, 7 * test::kDay, {}});
    cleaner.rules.push_back({fixture.path("cache-link/inner"), Kind::cache, 7 * test::kDay, {}});
    // The link is made after the rules that name it, so the check cannot rest on what the path was
    // when the rule was added.
    ASSERT_EQ(::symlink(fixture.path("outside").c_str(), fixture.path("cache-link").c_str()), 0);
    fixture.folder("outside/inner");
    const auto plan = cleaner.plan(fixture.now());
    EXPECT_TRUE(plan.candidates.empty());
    EXPECT_EQ(plan.skipped, 0);
    EXPECT_TRUE(plan.issues.empty());
    EXPECT_TRUE(test::CleanupFixture::exists(outside));
}

// Exclusions are compared on resolved paths: an excluded folder named through a link,
// which did not exist when the cleaner was made, still keeps its files once it exists.
TEST_F(CleanupTest, ExclusionsHoldForResolvedPathsAndFoldersMadeLater) {
    ASSERT_EQ(::symlink(fixture.path("cache").c_str(), fixture.path("cache-alias").c_str()), 0);
    cleaner.excludedRoots = {fixture.path("cache-alias/ours")};
    // The cache is still empty here. This scan runs while the excluded folder does not exist, and
    // it must not fix the exclusion to an unresolved path for later scans.
    const auto plan = cleaner.plan(fixture.now());
    EXPECT_TRUE(plan.candidates.empty());
    const auto ours = fixture.file("cache/ours/old.bin", 10, 8);  // made after the cleaner
    const auto other = fixture.file("cache/other.bin", 10, 8);
    const auto later = cleaner.plan(fixture.now());
    EXPECT_EQ(paths(later), std::vector<std::string>{other});

    // The copy has its own exclusion list, so clearing it leaves the original cleaner's list in
    // place. The copy's plan holds both files, and the original removes just the one outside the
    // excluded folder.
    SystemCacheCleaner unaware = cleaner;  // the removal tests the exclusion again
    unaware.excludedRoots.clear();
    const auto wide = unaware.plan(fixture.now());
    ASSERT_EQ(wide.candidates.size(), 2u);
    EXPECT_EQ(cleaner.clean(wide, fixture.now()).files, 1);
    EXPECT_TRUE(test::CleanupFixture::exists(ours));
    EXPECT_FALSE(test::CleanupFixture::exists(other));
}

TEST_F(CleanupTest, VanishedFilesAndForeignRuleIndexesAreSkippedNotFailed) {
    const auto gone = fixture.file("cache/gone.bin", 10, 8);
    auto plan = cleaner.plan(fixture.now());
    ASSERT_EQ(plan.candidates.size(), 1u);
    ASSERT_EQ(::unlink(gone.c_str()), 0);
    // Copies of a genuine candidate with rule indexes that do not belong to it. An index of -1
    // must be turned down before it is used to look up a rule. With the vanished file this makes
    // three skipped entries.
    auto foreign = plan.candidates[0];
    foreign.ruleIndex = 1;
    plan.candidates.push_back(foreign);
    foreign.ruleIndex = -1;
    plan.candidates.push_back(foreign);
    const auto result = cleaner.clean(plan, fixture.now());
    EXPECT_EQ(result.skipped, 3);
    EXPECT_EQ(result.failed, 0);
}

TEST_F(CleanupTest, MissingRootsAreQuietAndUnreadableOnesAreReported) {
    cleaner.rules.push_back({fixture.path("missing"), Kind::cache, 0, {}});
    auto plan = cleaner.plan(fixture.now());
    EXPECT_EQ(plan.skipped, 0);
    EXPECT_TRUE(plan.issues.empty());

    // The skip returns from the test here, so the missing-root half above has already been checked
    // for the superuser as well.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    fixture.folder("locked");
    ::chmod(fixture.path("locked").c_str(), 0);
    cleaner.rules.push_back({fixture.path("locked"), Kind::cache, 0, {}});
    plan = cleaner.plan(fixture.now());
    ::chmod(fixture.path("locked").c_str(), 0700);
    // The missing root is still among the rules, so a count of 1 shows that only the unreadable
    // one is counted.
    EXPECT_EQ(plan.skipped, 1);
    EXPECT_EQ(plan.issues, std::set{Issue::accessDenied});
    // The folder is readable again by now; the result is incomplete because the plan's issue is
    // carried over.
    EXPECT_TRUE(cleaner.clean(plan, fixture.now()).incomplete);
}

TEST_F(CleanupTest, ARunningAppKeepsItsRuleAlone) {
    // The term is matched against the process path set below. A running app is an ordinary state,
    // so its rule is passed over without an issue or a skipped count.
    cleaner.rules[0].runningProcessTerms = {"firefox"};
    const auto file = fixture.file("cache/page.bin", 10, 8);
    inspector->activity.processes = {{"/usr/lib/firefox/firefox"}};
    auto plan = cleaner.plan(fixture.now());
    EXPECT_TRUE(plan.candidates.empty());
    EXPECT_TRUE(plan.issues.empty());
    EXPECT_EQ(plan.skipped, 0);

    inspector->activity.processes.clear();
    plan = cleaner.plan(fixture.now());
    ASSERT_EQ(plan.candidates.size(), 1u);
    // The plan was made while the app was not running, so clean() must ask the inspector again
    // instead of relying on the scan.
    inspector->activity.processes = {{"/usr/lib/firefox/firefox"}};  // started before the removal
    EXPECT_EQ(cleaner.clean(plan, fixture.now()).skipped, 1);
    EXPECT_TRUE(test::CleanupFixture::exists(file));
}

// Failing to list processes is not the same as listing none: nobody can tell whether a file is in
// use, so both steps must refuse to act. The scan counts one skipped, while clean() reports no
// skipped files and marks the result incomplete.
TEST_F(CleanupTest, WithoutTheProcessListNothingIsRemoved) {
    const auto file = fixture.file("cache/page.bin", 10, 8);
    inspector->activity.available = false;
    const auto blind = cleaner.plan(fixture.now());
    EXPECT_TRUE(blind.candidates.empty());
    EXPECT_EQ(blind.skipped, 1);
    EXPECT_EQ(blind.issues, std::set{Issue::inspectionUnavailable});

    inspector->activity.available = true;
    const auto plan = cleaner.plan(fixture.now());
    ASSERT_EQ(plan.candidates.size(), 1u);
    inspector->activity.available = false;
    const auto result = cleaner.clean(plan, fixture.now());
    EXPECT_EQ(result.files, 0);
    EXPECT_EQ(result.skipped, 0);
    EXPECT_TRUE(result.incomplete);
    EXPECT_TRUE(result.issues.count(Issue::inspectionUnavailable));
    EXPECT_TRUE(test::CleanupFixture::exists(file));
}

TEST_F(CleanupTest, TheEntryLimitAndCancellationEndTheScanEarly) {
    for (int i = 0; i < 4; ++i) fixture.file("cache/f" + std::to_string(i) + ".bin", 10, 8);
    cleaner.maximumEntries = 3;
    const auto limited = cleaner.plan(fixture.now());
    EXPECT_EQ(limited.candidates.size(), 3u);  // the fourth entry is not examined
    EXPECT_TRUE(limited.incomplete);
    // A limited plan is still usable: its three files go, and the result keeps the scanLimited
    // issue so that the caller knows more may remain.
    const auto result = cleaner.clean(limited, fixture.now());
    EXPECT_EQ(result.files, 3);
    EXPECT_TRUE(result.incomplete);
    EXPECT_TRUE(result.issues.count(Issue::scanLimited));

    auto cancelled = std::make_shared<std::atomic<bool>>(true);
    const auto none = cleaner.plan(fixture.now(), cancelled);
    EXPECT_TRUE(none.candidates.empty());
    EXPECT_TRUE(none.incomplete);
    // One of the four files is left. The inner scan runs without the flag and can list it, so it
    // is clean() that stops on the flag, reporting the same issue as the entry limit.
    const auto stopped = cleaner.clean(cleaner.plan(fixture.now()), fixture.now(), cancelled);
    EXPECT_EQ(stopped.files, 0);
    EXPECT_TRUE(stopped.issues.count(Issue::scanLimited));
}

TEST_F(CleanupTest, ExcludedFoldersDeepFoldersAndForeignFilesAreNotEntered) {
    const auto excluded = fixture.file("cache/keep/old.bin", 10, 8);
    cleaner.excludedRoots = {fixture.path("cache/keep")};
    std::string level16 = "cache";
    // Sixteen folders below the root is the deepest level still searched. The file there is found,
    // and the one in a seventeenth folder is not.
    for (int i = 0; i < 16; ++i) level16 += "/d";
    const auto reachable = fixture.file(level16 + "/found.bin", 10, 8);
    const auto tooDeep = fixture.file(level16 + "/d/hidden.bin", 10, 8);
    std::string foreign;
    // Only the superuser can give a file to another user. In other runs the string stays empty and
    // the last check is left out.
    if (::geteuid() == 0) {
        foreign = fixture.file("cache/foreign.bin", 10, 8);
        ASSERT_EQ(::chown(foreign.c_str(), 4242, 4242), 0);
        fixture.age(foreign, 8);
    }
    const auto plan = cleaner.plan(fixture.now());
    EXPECT_EQ(paths(plan), std::vector<std::string>{reachable});
    cleaner.clean(plan, fixture.now());
    EXPECT_TRUE(test::CleanupFixture::exists(excluded));
    EXPECT_TRUE(test::CleanupFixture::exists(tooDeep));
    if (!foreign.empty()) {
        EXPECT_TRUE(test::CleanupFixture::exists(foreign));
    }
}

TEST_F(CleanupTest, NestedRootsListAFileOnce) {
    // The file lies under both roots, so both rules reach it. Listing it twice would count its
    // size twice.
    cleaner = fixture.cleaner(inspector, {{"cache", Kind::cache}, {"cache/inner", Kind::cache}});
    fixture.file("cache/inner/x.bin", 10, 8);
    EXPECT_EQ(cleaner.plan(fixture.now()).candidates.size(), 1u);
}

TEST_F(CleanupTest, WebsiteIconsAreRemovedFromTheTopLevelOnly) {
    // The trailing slash is deliberate: a root written that way must work like one without it.
    // Ages 8 and 6 put the limit between them, and the nested file is old enough, so its depth
    // alone keeps it.
    cleaner = SystemCacheCleaner::singleRoot(fixture.path("icons") + "/", inspector);
    const auto old = fixture.file("icons/abc.png", 10, 8);
    const auto nested = fixture.file("icons/sub/def.png", 10, 8);
    const auto fresh = fixture.file("icons/ghi.png", 10, 6);
    const auto result = cleaner.clean(cleaner.plan(fixture.now()), fixture.now());
    EXPECT_EQ(result.files, 1);
    EXPECT_FALSE(test::CleanupFixture::exists(old));
    EXPECT_TRUE(test::CleanupFixture::exists(nested));
    EXPECT_TRUE(test::CleanupFixture::exists(fresh));
}

}  // namespace
}  // namespace quillon
