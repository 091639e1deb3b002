/*
 * Checks what the system cleanup may remove, from the verdict on a single file up to the full
 * production rule list. The eligibility tests use made-up FileStatus values and paths and need no
 * real files, while the folder-opening and production tests build real folders and links in a
 * CleanupFixture. Process matching is tried first on plain strings, then through the terms that
 * the production rules carry. Ages are measured from one fixed moment, and each refusal is meant
 * to have a single cause.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "system-status/cleanup/SystemCleanupActivity.h"
#include "system-status/cleanup/SystemCleanupRules.h"
#include "tests/system-status/CleanupFixture.h"

namespace quillon {
namespace {

using Kind = SystemCacheCleaner::Rule::Kind;
using test::kDay;

// Fixed rather than read from the clock, so the ages are the same in each run.
const Date kNow = Date::fromUnix(2'000'000'000);

// The baseline that qualifies for removal: a regular, non-empty file with one link. Tests change
// one field of it at a time, so a refusal points to that field. A new eligibility condition has to
// be met here too, or the refusal tests would pass for the wrong reason.
FileStatus oldFile(std::uint32_t owner) {
    FileStatus status;
    status.type = FileStatus::Type::regular;
    status.owner = owner;
    status.links = 1;
    status.size = 1;
    // Eight days back is one day past the seven-day minimum age in rule(). The modification time
    // follows, so neither time makes the file look recent.
    status.accessedSeconds = static_cast<std::int64_t>(kNow.toUnix() - 8 * kDay);
    status.modifiedSeconds = status.accessedSeconds;
    return status;
}

class EligibilityTest : public ::testing::Test {
protected:
    // The user matches the owner 501 that the tests give to oldFile(). The excluded root lies
    // outside /r/cache, so it plays no part in tests that use the default root.
    SystemCacheCleaner cleaner = [] {
        SystemCacheCleaner c;
        c.user = 501;
        c.excludedRoots = {"/a/b"};
        return c;
    }();
    // The empty last field is the list of process terms; these tests judge files, not running
    // programs.
    SystemCacheCleaner::Rule rule(Kind kind, std::string root = "/r/cache") const { return {root, kind, 7 * kDay, {}}; }
    // Owner, age and root are held at passing values, so the answer depends on the name and the
    // kind alone.
    bool eligible(const std::string& name, Kind kind = Kind::cache) const {
        return cleaner.eligible(oldFile(501), "/r/cache/" + name, rule(kind), kNow);
    }
};

TEST_F(EligibilityTest, OnlyOldPlainFilesOfTheUserQualify) {
    // Shows that the baseline passes; without this, the refusals below would prove nothing.
    EXPECT_TRUE(eligible("f_000123"));
    FileStatus status = oldFile(501);
    // Only the access time moves, and the modification time stays eight days old. Six days is
    // under the minimum of seven, so a recent read is enough to keep a file.
    status.accessedSeconds = static_cast<std::int64_t>(kNow.toUnix() - 6 * kDay);  // read 6 days ago
    EXPECT_FALSE(cleaner.eligible(status, "/r/cache/x", rule(Kind::cache), kNow));

    // Each case starts from a fresh baseline, so exactly one property differs from a removable
    // file.
    const auto changed = [](auto change) {
        FileStatus s = oldFile(501);
        change(s);
        return s;
    };
    // Removing one of two links would free no space, and an empty file has none to give. The other
    // cases cover a foreign owner, types other than a regular file, and the immutable or
    // append-only flag.
    const FileStatus refused[] = {
        changed([](FileStatus& s) { s.links = 2; }),
        changed([](FileStatus& s) { s.size = 0; }),
        changed([](FileStatus& s) { s.owner = 502; }),
        changed([](FileStatus& s) { s.type = FileStatus::Type::symlink; }),
        changed([](FileStatus& s) { s.type = FileStatus::Type::directory; }),
        changed([](FileStatus& s) { s.immutableOrAppendOnly = true; }),
    };
    for (const auto& s : refused) EXPECT_FALSE(cleaner.eligible(s, "/r/cache/x", rule(Kind::cache), kNow));
}

TEST_F(EligibilityTest, DatabasesLocksCookiesAndStoreFilesAreNeverRemoved) {
    // The upper-case endings check that letter case does not matter. The numbered .log, MANIFEST
    // and CURRENT names are those of a LevelDB store, whose log holds data despite its ending.
    for (const char* name : {"Cookies", "History", "Login Data", "LOCK", "x.sqlite-wal", "y.db-shm", "z-journal",
                             "a.DB", "b.part", "c.CRDOWNLOAD", "d.keychain-db", "e.sqlite3", "000123.log",
                             "MANIFEST-000001", "CURRENT"}) {
        // The refusal must win over a kind that would otherwise accept the name: x.log qualifies
        // as a log in the next test, but 000123.log must not.
        for (Kind kind : {Kind::cache, Kind::download, Kind::log, Kind::temporary}) {
            EXPECT_FALSE(eligible(name, kind)) << name;
        }
    }
}

TEST_F(EligibilityTest, EachKindKeepsToItsOwnFiles) {
    for (const char* name : {"a.tmp", "b.TEMP", "c.cache"}) EXPECT_TRUE(eligible(name, Kind::temporary)) << name;
    EXPECT_FALSE(eligible("d.txt", Kind::temporary));
    // A rotated log such as z.log.3 still counts, although its last ending is a number.
    for (const char* name : {"x.log", "y.ips", "z.log.3"}) EXPECT_TRUE(eligible(name, Kind::log)) << name;
    for (const char* name : {"w.txt", "events.jsonl"}) EXPECT_FALSE(eligible(name, Kind::log)) << name;

    // Icons must be PNG files directly in the root: x.png passes, while the same name one folder
    // down is refused.
    const auto icons = rule(Kind::websiteIcon, "/r/icons");
    EXPECT_TRUE(cleaner.eligible(oldFile(501), "/r/icons/x.png", icons, kNow));
    EXPECT_FALSE(cleaner.eligible(oldFile(501), "/r/icons/sub/x.png", icons, kNow));
    EXPECT_FALSE(cleaner.eligible(oldFile(501), "/r/icons/x.jpg", icons, kNow));
}

// Exclusion works on whole path components. /a/bc begins with the characters of /a/b but is a
// sibling, so a plain prefix comparison would wrongly exclude it.
TEST_F(EligibilityTest, ExcludedRootsCoverTheirWholeTreeAndNothingBeside) {
    EXPECT_TRUE(cleaner.isExcluded("/a/b"));
    EXPECT_TRUE(cleaner.isExcluded("/a/b/c"));
    EXPECT_FALSE(cleaner.isExcluded("/a/bc"));
    EXPECT_FALSE(cleaner.isExcluded("/a"));
    // The file is an old log and the rule's root /a is not excluded itself, so the refusal can
    // only come from the excluded folder inside that root.
    EXPECT_FALSE(cleaner.eligible(oldFile(501), "/a/b/x.log", rule(Kind::log, "/a"), kNow));
}

TEST(SafeFolderOpening, RefusesSymlinksAnywhereAndRelativeOrDottedPaths) {
    test::CleanupFixture fixture;
    fixture.folder("real/inner");
    ASSERT_EQ(::symlink(fixture.path("real").c_str(), fixture.path("link").c_str()), 0);

    // On success the caller owns the descriptor and has to close it.
    auto opened = SystemCacheCleaner::openDirectory(fixture.path("real/inner"));
    ASSERT_TRUE(opened);
    ::close(*opened);
    // O_NOFOLLOW on a single open guards only the last component, so a link higher up needs its
    // own case.
    EXPECT_FALSE(SystemCacheCleaner::openDirectory(fixture.path("link/inner")));  // symlinked parent
    EXPECT_FALSE(SystemCacheCleaner::openDirectory(fixture.path("link")));
    // Cleared before each call, so an errno left by an earlier call cannot satisfy the check.
    errno = 0;
    EXPECT_FALSE(SystemCacheCleaner::openDirectory("relative/path"));
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    // This path leads to an existing folder, so EINVAL shows that its form is refused, not that
    // the lookup failed.
    EXPECT_FALSE(SystemCacheCleaner::openDirectory(fixture.path("real/../real")));
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_FALSE(SystemCacheCleaner::openDirectory(fixture.path("missing")));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(SystemCacheCleaner::isAccessDenied(EACCES));
    EXPECT_TRUE(SystemCacheCleaner::isAccessDenied(EPERM));
    EXPECT_FALSE(SystemCacheCleaner::isAccessDenied(ENOENT));
}

TEST(SystemCleanupActivity, ShortTermsMatchWholePathComponentsOnly) {
    struct Case {
        const char* text;
        const char* term;
        bool matches;
    };
    // In these cases a term still matches when a digit or hyphen follows it (pip3, firefox-esr),
    // but not when a letter does (pipewire, nodejs-helper) or when letters come before it
    // (vscode-server). Terms with slashes match a run of folders inside the path.
    const Case cases[] = {
        {"/usr/bin/python3.11", "python", true},
        {"/usr/bin/pipewire", "pip", false},
        {"/home/u/.local/bin/pip", "pip", true},
        {"/usr/bin/pip3", "pip", true},
        {"/usr/lib/firefox-esr/firefox-esr", "firefox", true},
        {"/usr/bin/nodejs-helper", "node", false},
        {"/opt/google/chrome/chrome", "/opt/google/chrome", true},
        {"/usr/share/code/code", "/share/code/", true},
        {"/usr/bin/vscode-server", "code", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemCleanupActivity::matches(c.text, c.term), c.matches) << c.text;

    SystemCleanupActivity activity = SystemCleanupActivity::uninspected();
    activity.processPaths = {{"/opt/google/chrome/chrome", "--type=gpu-process"}};
    // One matching term is enough: the first matches nothing, the second matches the executable's
    // folder. A rule without terms, as in the next check, is not held back by the same process.
    EXPECT_TRUE(activity.isRunning({"/x", Kind::cache, 0, {"nothing", "/opt/google/chrome"}}));
    EXPECT_FALSE(activity.isRunning({"/x", Kind::log, 0, {}}));
}

class ProductionRulesTest : public ::testing::Test {
protected:
    test::CleanupFixture fixture;
    // Keeps the base folders inside the fixture and away from the real home. It only puts the
    // names together; each test makes the folders it needs.
    CleanupPlaces places() const {
        CleanupPlaces p;
        p.home = fixture.path("home");
        p.cacheHome = fixture.path("home/.cache");
        p.configHome = fixture.path("home/.config");
        p.stateHome = fixture.path("home/.local/state");
        p.temporary = fixture.path("tmp");
        p.library = LibraryFolders{fixture.path("home/.local/share").c_str(), p.stateHome.c_str(), p.cacheHome.c_str()};
        return p;
    }
    // Strips the fixture root and the slash after it, so expectations do not depend on where the
    // fixture lies. Each rule root must be below the fixture root. Order is kept, and the tests
    // compare it.
    std::vector<std::string> roots(const std::vector<SystemCacheCleaner::Rule>& rules) const {
        std::vector<std::string> result;
        for (const auto& rule : rules) result.push_back(rule.root.substr(fixture.root().size() + 1));
        return result;
    }
};

TEST_F(ProductionRulesTest, OnlyExistingFoldersReachedWithoutALinkBecomeRules) {
    // Code/User is made but missing from the expected list: only the Cache folder beside it may
    // become a rule. The folders under outside and home/Documents are there as link targets.
    for (const char* folder : {"home/.cache/mozilla/firefox", "home/.config/Code/Cache", "home/.config/Code/User",
                               "home/.local/state", "tmp", "home/.npm/_cacache", "outside/chrome",
                               "outside/brave/Brave-Browser", "home/Documents",
                               "home/.cache/QuillonTodo/WebsiteIcons"}) {
        fixture.folder(folder);
    }
    // Roots that are links (out of the home folder, or onto the user's documents) and a
    // root whose path passes through a link are never followed: they yield no rule.
    ASSERT_EQ(::symlink(fixture.path("outside/chrome").c_str(), fixture.path("home/.cache/google-chrome").c_str()), 0);
    ASSERT_EQ(::symlink(fixture.path("home/Documents").c_str(), fixture.path("home/.cache/pip").c_str()), 0);
    ASSERT_EQ(::symlink(fixture.path("outside/brave").c_str(), fixture.path("home/.cache/BraveSoftware").c_str()), 0);

    const auto rules = SystemCleanupRules::production(places());
    EXPECT_EQ(roots(rules), (std::vector<std::string>{"home/.cache/mozilla/firefox", "home/.config/Code/Cache",
                                                      "home/.npm/_cacache", "home/.local/state", "tmp",
                                                      "home/.cache/QuillonTodo/WebsiteIcons"}));
    // The indexes follow the order checked above, so a new or moved rule shifts them. Download
    // caches wait 30 days, other caches 7.
    EXPECT_EQ(rules[0].kind, Kind::cache);
    EXPECT_EQ(rules[0].minimumAge, 7 * kDay);
    EXPECT_EQ(rules[2].kind, Kind::download);
    EXPECT_EQ(rules[2].minimumAge, 30 * kDay);
    EXPECT_EQ(rules[3].kind, Kind::log);
    EXPECT_EQ(rules[4].kind, Kind::temporary);
    EXPECT_EQ(rules[5].kind, Kind::websiteIcon);
    // With no terms, the temporary folder is cleaned whichever programs run.
    EXPECT_TRUE(rules[4].runningProcessTerms.empty());
    EXPECT_FALSE(rules[0].runningProcessTerms.empty());
}

// The home folder itself may be reached through a link (/home/u -> /data/u): it is
// resolved. A base folder below it that is a link (~/.cache pointing elsewhere) is not.
TEST_F(ProductionRulesTest, TheHomeFolderIsResolvedAndNothingBelowIt) {
    // The folder under elsewhere is real, so a Code/Cache rule would appear if the .config link
    // were followed.
    for (const char* folder : {"home/.cache", "home/.npm/_cacache", "elsewhere/.config/Code/Cache"}) {
        fixture.folder(folder);
    }
    ASSERT_EQ(::symlink(fixture.path("home").c_str(), fixture.path("home-link").c_str()), 0);
    ASSERT_EQ(::symlink(fixture.path("elsewhere/.config").c_str(), fixture.path("home/.config").c_str()), 0);
    auto p = places();
    p.home = fixture.path("home-link");
    p.cacheHome = fixture.path("home-link/.cache");
    p.configHome = fixture.path("home-link/.config");
    // The root comes back under home, not home-link, which shows that the link was resolved before
    // the rules were built.
    EXPECT_EQ(roots(SystemCleanupRules::production(p)), std::vector<std::string>{"home/.npm/_cacache"});
}

// Only the package managers themselves leave their download caches alone, not every
// Python or Node program.
TEST_F(ProductionRulesTest, PackageManagerRulesFollowTheToolsNotTheirInterpreters) {
    for (const char* folder : {"home/.cache/pip", "home/.cache/yarn", "home/.npm/_cacache", "home/.cache/Homebrew/downloads"}) {
        fixture.folder(folder);
    }
    const auto rules = SystemCleanupRules::production(places());
    const auto rule = [&](const std::string& relative) {
        for (const auto& r : rules)
            if (r.root == fixture.path(relative)) return r;
        // ADD_FAILURE can be used in a lambda that returns a value, where ASSERT cannot. Without
        // it, a missing rule would come back with no terms and quietly satisfy the cases that
        // expect false.
        ADD_FAILURE() << relative;
        return SystemCacheCleaner::Rule{};
    };
    struct Case {
        std::vector<std::string> process;  // as the inspector reports it
        bool pip, yarn, npm, brew;
    };
    // An interpreter alone holds nothing back; the tool has to show in a script path, a title or
    // the joined command line. With python3 -m pip, the name stands only in the last string, and
    // pipx in the same place must not match. The last case is told from the plain ruby one by its
    // Homebrew path.
    const Case cases[] = {
        {{"/usr/bin/python3.11", "python3", "manage.py", "python3 manage.py runserver"}, false, false, false, false},
        {{"/usr/bin/node", "node", "server.js", "node server.js"}, false, false, false, false},
        {{"/usr/bin/ruby3.1", "ruby", "app.rb", "ruby app.rb"}, false, false, false, false},
        {{"/usr/bin/pipewire", "/usr/bin/pipewire"}, false, false, false, false},
        {{"/usr/bin/python3.11", "/usr/bin/python3", "/usr/bin/pip", "/usr/bin/python3 /usr/bin/pip install"},
         true, false, false, false},
        {{"/usr/bin/python3.11", "python3", "-m", "python3 -m pip"}, true, false, false, false},
        {{"/usr/bin/python3.11", "python3", "-m", "python3 -m pipx"}, false, false, false, false},
        {{"/usr/bin/node", "node", "/usr/share/yarn/bin/yarn.js", "node /usr/share/yarn/bin/yarn.js install"},
         false, true, false, false},
        {{"/usr/bin/node", "npm install"}, false, false, true, false},
        {{"/usr/bin/node", "node", "/usr/lib/node_modules/npm/bin/npm-cli.js", "node /usr/lib/node_modules/npm/bin/npm-cli.js ci"},
         false, false, true, false},
        {{"/home/linuxbrew/.linuxbrew/homebrew/vendor/portable-ruby/3.3.0/bin/ruby", "ruby", "-w1"},
         false, false, false, true},
    };
    for (const auto& c : cases) {
        SystemCleanupActivity activity = SystemCleanupActivity::uninspected();
        // One process, described by several strings. Testing it against all four rules also shows
        // that one tool does not hold back another's cache.
        activity.processPaths = {c.process};
        EXPECT_EQ(activity.isRunning(rule("home/.cache/pip")), c.pip) << c.process[0];
        EXPECT_EQ(activity.isRunning(rule("home/.cache/yarn")), c.yarn) << c.process[0];
        EXPECT_EQ(activity.isRunning(rule("home/.npm/_cacache")), c.npm) << c.process[0];
        EXPECT_EQ(activity.isRunning(rule("home/.cache/Homebrew/downloads")), c.brew) << c.process[0];
    }
}

TEST_F(ProductionRulesTest, OurOwnFoldersOfBothChannelsAreExcluded) {
    auto p = places();
    // places() leaves the channel at its default, whose result is compared with the release list.
    const auto release = SystemCleanupRules::excludedRoots(p);
    p.channel = AppEnvironment::Channel::development;
    const auto development = SystemCleanupRules::excludedRoots(p);
    const std::vector<std::string> common{"home/.local/share/QuillonTodo", "home/.local/state/Quillon",
                                          "home/.local/share/QuillonTodo-Development",
                                          "home/.local/state/Quillon-Development"};
    // Data and state folders of both channels are excluded, but only the other channel's cache.
    // The running channel's own cache stays open, as its WebsiteIcons folder has a cleanup rule.
    auto expectedRelease = common;
    expectedRelease.push_back("home/.cache/QuillonTodo-Development");
    auto expectedDevelopment = common;
    expectedDevelopment.push_back("home/.cache/QuillonTodo");
    const auto relative = [&](std::vector<std::string> paths) {
        for (auto& path : paths) path = path.substr(fixture.root().size() + 1);
        return paths;
    };
    EXPECT_EQ(relative(release), expectedRelease);
    EXPECT_EQ(relative(development), expectedDevelopment);

    // Named through a linked home folder, the folders (made or not) resolve to the real one.
    fixture.folder("home/.local/state");
    ASSERT_EQ(::symlink(fixture.path("home").c_str(), fixture.path("home-link").c_str()), 0);
    // Starting over also undoes the switch to the development channel, so the release list applies
    // again.
    p = places();
    p.library = LibraryFolders{fixture.path("home-link/.local/share").c_str(),
                               fixture.path("home-link/.local/state").c_str(), fixture.path("home-link/.cache").c_str()};
    // home-link/.local/share does not exist, yet must come out as home/.local/share. Exclusion
    // compares path text, so an entry spelled through the link would not cover files found under
    // the real home.
    EXPECT_EQ(relative(SystemCleanupRules::excludedRoots(p)), expectedRelease);
}

}  // namespace
}  // namespace quillon
