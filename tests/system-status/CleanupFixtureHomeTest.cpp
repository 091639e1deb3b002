// Quick Clean on a whole fixture home built the way the world builds homes: the home
// folder reached through a link, cache folders that are links out of the home folder
// or onto the user's documents, links inside cleaned folders, files held open by
// other processes (one of them non-dumpable), locked files, a read-only folder, recent
// files, and our own log folder made after the cleaner. A scan and a clean remove the
// old files they may and leave every other file byte-identical; nothing outside the
// home folder changes.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "system-status/cleanup/SystemCleanupRules.h"
#include "tests/system-status/CleanupFixture.h"

namespace quillon {
namespace {

using test::CleanupFixture;
using test::HoldingChild;

// A file's content, read without moving its access time (a read would make an old
// file recent, and so keep it).
QByteArray contentOf(const QString& path) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NOATIME | O_CLOEXEC);
    if (fd < 0) return "unreadable";
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// Every file below `root` (links not followed) with a digest of its content, or of its
// target for a link.
std::map<std::string, QByteArray> contents(const std::string& root) {
    std::map<std::string, QByteArray> result;
    QDirIterator it(QString::fromStdString(root), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray digest;
        if (info.isSymLink()) {
            digest = "link:" + info.symLinkTarget().toUtf8();
        } else if (info.isFile()) {
            digest = QCryptographicHash::hash(contentOf(info.filePath()), QCryptographicHash::Sha256);
        } else {
            digest = "folder";
        }
        result[info.filePath().toStdString()] = digest;
    }
    return result;
}

class CleanupFixtureHomeTest : public ::testing::TestWithParam<bool> {
protected:
    CleanupFixture fixture;
    std::string home(const std::string& relative) const { return fixture.path("home/" + relative); }

    CleanupPlaces places() const {
        CleanupPlaces p;
        const std::string linked = fixture.path("home-link");
        p.home = linked;
        p.cacheHome = linked + "/.cache";
        p.configHome = linked + "/.config";
        p.stateHome = linked + "/.local/state";
        p.temporary = linked + "/tmp";
        p.library = LibraryFolders{(linked + "/.local/share").c_str(), p.stateHome.c_str(), p.cacheHome.c_str()};
        return p;
    }
};

TEST_P(CleanupFixtureHomeTest, RemovesOnlyWhatItMayAndNothingOutsideTheHomeFolder) {
    const bool inspectorSeesOpenFiles = GetParam();
    fixture.folder("home");
    ASSERT_EQ(::symlink(fixture.path("home").c_str(), fixture.path("home-link").c_str()), 0);

    // Outside the home folder: reached by links, never to be touched.
    fixture.file("outside/chrome/Cache/old.bin", 100, 60);
    fixture.file("outside/brave/Brave-Browser/old.bin", 100, 60);
    const auto outsideFile = fixture.file("outside/file.bin", 100, 60);
    fixture.file("outside/dir/old.bin", 100, 60);
    // The user's documents, reached by a link named like a cache.
    fixture.file("home/Documents/report.txt", 100, 60);
    fixture.folder("home/.cache");
    ASSERT_EQ(::symlink(fixture.path("outside/chrome").c_str(), home(".cache/google-chrome").c_str()), 0);
    ASSERT_EQ(::symlink(fixture.path("outside/brave").c_str(), home(".cache/BraveSoftware").c_str()), 0);
    ASSERT_EQ(::symlink(home("Documents").c_str(), home(".cache/pip").c_str()), 0);

    // A real browser cache with links inside, files in use, locked files, a read-only
    // folder and recent files.
    const std::string firefox = "home/.cache/mozilla/firefox/";
    const auto old = fixture.file(firefox + "cache2/old.bin", 100, 60);
    fixture.file(firefox + "cache2/recent.bin", 100, 1);
    ASSERT_EQ(::symlink(fixture.path("outside/dir").c_str(), fixture.path(firefox + "dir-link").c_str()), 0);
    ASSERT_EQ(::symlink(outsideFile.c_str(), fixture.path(firefox + "file-link.bin").c_str()), 0);
    const auto plainHeld = fixture.file(firefox + "held-plain.bin", 100, 60);
    const auto hiddenHeld = fixture.file(firefox + "held-non-dumpable.bin", 100, 60);
    const auto flocked = fixture.file(firefox + "flocked.bin", 100, 60);
    const auto recordLocked = fixture.file(firefox + "record-locked.bin", 100, 60);
    fixture.file(firefox + "read-only/old.bin", 100, 60);
    ASSERT_EQ(::chmod(fixture.path(firefox + "read-only").c_str(), 0555), 0);
    const auto log = fixture.file("home/.local/state/app.log", 100, 60);
    const auto blob = fixture.file("home/.npm/_cacache/content-v2/blob", 100, 60);
    // A temporary folder in the home folder is used only when tagged as a cache.
    const auto temporary = fixture.file("home/tmp/build.tmp", 100, 60);
    fixture.file("home/tmp/notes.txt", 100, 60);
    test::writeFile(QString::fromStdString(home("tmp/CACHEDIR.TAG")), "Signature: 8a477f597d28d172789f06886806bc55\n");

    const CleanupPlaces p = places();
    SystemCacheCleaner cleaner;
    cleaner.rules = SystemCleanupRules::production(p);
    cleaner.excludedRoots = SystemCleanupRules::excludedRoots(p);
    cleaner.user = ::getuid();
    // Whatever else runs on this machine, no rule is held back by a running program here.
    for (auto& rule : cleaner.rules) rule.runningProcessTerms.clear();
    if (inspectorSeesOpenFiles) {
        cleaner.inspector = std::make_shared<LinuxProcessInspector>();
    } else {
        // As for a user who cannot read a non-dumpable process's descriptors: nothing seen.
        cleaner.inspector = std::make_shared<FakeProcessInspector>();
    }
    // Our own log folder appears after the cleaner was made.
    fixture.file("home/.local/state/Quillon/crash.log", 100, 60);

    const HoldingChild plain(plainHeld, HoldingChild::Hold::open, true);
    const HoldingChild hidden(hiddenHeld, HoldingChild::Hold::open, false);
    const HoldingChild flock(flocked, HoldingChild::Hold::flock, true);
    const HoldingChild record(recordLocked, HoldingChild::Hold::recordLock, true);
    for (const auto* child : {&plain, &hidden, &flock, &record}) ASSERT_TRUE(child->ready());

    const auto before = contents(fixture.root());
    const auto plan = cleaner.plan(fixture.now());
    const auto result = cleaner.clean(plan, fixture.now());
    const auto after = contents(fixture.root());
    ::chmod(fixture.path(firefox + "read-only").c_str(), 0700);

    const std::set<std::string> removed{old, log, blob, temporary};
    EXPECT_EQ(result.files, 4);
    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(result.bytes, 400u);
    for (const auto& path : removed) EXPECT_FALSE(after.count(path)) << path;
    for (const auto& [path, digest] : before) {
        if (removed.count(path)) continue;
        const auto now = after.find(path);
        ASSERT_NE(now, after.end()) << "removed: " << path;
        EXPECT_EQ(now->second, digest) << "changed: " << path;
    }
    EXPECT_EQ(after.size(), before.size() - removed.size());
}

// A temporary, state or cache folder set to the home folder (or to a folder above it, or
// to one holding the user's own folders) must not turn the user's old files into
// clutter: such a base yields no rule, a rule root that holds them by other signs (a
// copy of a home folder) is passed over and counted as skipped, and the other rules
// still clean their own folders.
TEST(CleanupPersonalRootTest, ARootHoldingTheUsersOwnFilesYieldsNothing) {
    struct Case {
        const char* name;
        int skipped;  // rules passed over at the scan
        std::function<void(CleanupPlaces&, const std::string& home, const CleanupFixture&)> point;
    };
    const std::vector<Case> cases{
        {"TMPDIR is home", 0, [](CleanupPlaces& p, const std::string& home, const CleanupFixture&) { p.temporary = home; }},
        {"TMPDIR is home/", 0, [](CleanupPlaces& p, const std::string& home, const CleanupFixture&) { p.temporary = home + "/"; }},
        {"XDG_STATE_HOME is home", 0, [](CleanupPlaces& p, const std::string& home, const CleanupFixture&) { p.stateHome = home; }},
        {"XDG_CACHE_HOME is home", 0,
         [](CleanupPlaces& p, const std::string& home, const CleanupFixture&) {
             p.cacheHome = home;
             p.library.cache = QString::fromStdString(home);
         }},
        {"TMPDIR above home", 0, [](CleanupPlaces& p, const std::string&, const CleanupFixture& f) { p.temporary = f.root(); }},
        {"TMPDIR holds the documents folder", 0,
         [](CleanupPlaces& p, const std::string&, const CleanupFixture& f) { p.temporary = f.path("data"); }},
        // Named like a temporary folder, so that only the scan's own guard stands in its way.
        {"TMPDIR is an old home copy", 1,
         [](CleanupPlaces& p, const std::string&, const CleanupFixture& f) { p.temporary = f.path("old-home.tmp"); }},
    };
    for (const auto& [name, skipped, point] : cases) {
        SCOPED_TRACE(name);
        CleanupFixture fixture;
        const std::string home = fixture.path("home");
        std::vector<std::string> personal{
            fixture.file("home/Documents/thesis.tmp", 100, 400),
            fixture.file("home/projects/app/cache.tmp", 100, 400),
            fixture.file("home/Documents/experiment-2023.log", 100, 400),
            fixture.file("home/notes.log", 100, 400),
            fixture.file("data/Documents/draft.tmp", 100, 400),
            fixture.file("old-home.tmp/Desktop/todo.tmp", 100, 400),
        };
        const auto blob = fixture.file("home/.npm/_cacache/content-v2/blob", 100, 60);
        const auto npmLog = fixture.file("home/.npm/_logs/debug-0.log", 100, 60);

        CleanupPlaces p;
        p.home = home;
        p.cacheHome = home + "/.cache";
        p.configHome = home + "/.config";
        p.stateHome = home + "/.local/state";
        p.temporary = fixture.path("tmp");
        p.library = LibraryFolders{QString::fromStdString(home + "/.local/share"), QString::fromStdString(p.stateHome),
                                   QString::fromStdString(p.cacheHome)};
        // The documents live outside the home folder, as user-dirs.dirs may say.
        p.userFolders = {home + "/Desktop", fixture.path("data/Documents")};
        point(p, home, fixture);

        SystemCacheCleaner cleaner = SystemCleanupRules::cleaner(p);
        cleaner.inspector = std::make_shared<FakeProcessInspector>();
        for (auto& rule : cleaner.rules) rule.runningProcessTerms.clear();
        const auto plan = cleaner.plan(fixture.now());
        const auto result = cleaner.clean(plan, fixture.now());

        for (const auto& path : personal) EXPECT_TRUE(CleanupFixture::exists(path)) << "removed: " << path;
        // The rules below the refused root still clean their own folders.
        EXPECT_FALSE(CleanupFixture::exists(blob));
        EXPECT_FALSE(CleanupFixture::exists(npmLog));
        EXPECT_EQ(result.files, 2);
        EXPECT_EQ(result.failed, 0);
        EXPECT_EQ(plan.skipped, skipped);
        EXPECT_TRUE(plan.issues.empty());
    }
}

TEST(CleanupPersonalRootTest, TheFileSystemRootIsNeverScanned) {
    CleanupFixture fixture;
    SystemCacheCleaner cleaner = fixture.cleaner(std::make_shared<FakeProcessInspector>());
    cleaner.rules.insert(cleaner.rules.begin(), {"/", SystemCacheCleaner::Rule::Kind::temporary, 0, {}});
    cleaner.home = fixture.path("home");
    fixture.file("cache/old.bin", 100, 60);
    const auto plan = cleaner.plan(fixture.now());
    ASSERT_EQ(plan.candidates.size(), 1u);
    EXPECT_EQ(plan.candidates.front().path, fixture.path("cache/old.bin"));
    EXPECT_EQ(plan.skipped, 1);
    EXPECT_FALSE(plan.incomplete);
}

INSTANTIATE_TEST_SUITE_P(Inspectors, CleanupFixtureHomeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ProcessFilesRead" : "ProcessFilesHidden"; });

}  // namespace
}  // namespace quillon
