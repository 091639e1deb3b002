// Quick Clean on a fixture home whose XDG cache, config or state folder, or temporary
// folder, is set to a place that is not known to be what its rules take it for: the home
// folder, a folder above it, ~/.local, the data or settings folder, another base's
// folder, a sandbox, key or user folder or a folder inside one, a folder deep inside
// another, directly or through a link, a folder of the user's that nothing marks as what
// the base is (~/src, ~/tmp, a data disk), or a relative folder. The places are read from
// the real environment variables, and the cleaner scans and removes for real. Such a
// base yields no rule at all (a relative one is ignored for its default), so none of the
// user's old files goes; the other bases, and a base set to a folder of its own whose
// name says what it is (~/.mycache, a cache folder on tmpfs) or that holds a
// CACHEDIR.TAG (also on another file system), still get cleaned.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include "system-status/cleanup/SystemCleanupRules.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/system-status/CleanupFixture.h"

namespace quillon {
namespace {

using test::CleanupFixture;
using test::ScopedEnvironment;

enum class Base { cache, config, state, temporary };

const std::vector<std::pair<Base, const char*>> kBases{
    {Base::cache, "XDG_CACHE_HOME"},
    {Base::config, "XDG_CONFIG_HOME"},
    {Base::state, "XDG_STATE_HOME"},
    {Base::temporary, "TMPDIR"},
};

constexpr double kOld = 40;  // days: older than every rule's minimum age

// Old files a user keeps in a folder: clones named like the cache rules' folders, an
// editor folder named like an app's config folder, logs and temporary files. Put in
// every place a misset base may point at, so that any rule below it would find them.
const char* const kUsersFiles[] = {
    "chromium/.gclient",        "chromium/src/base/logging.cc", "pip/src/pip/__init__.py",
    "yarn/package.json",        "mozilla/firefox/notes.txt",    "Code/Cache/data_1",
    "Slack/GPUCache/export.md", "history.log",                  "draft.tmp",
};

// Places of the user's own files, relative to the fixture root.
const char* const kUsersPlaces[] = {
    "",  // above the home folder
    "home",
    "home/.local",
    "home/.local/share",
    "home/appdata",  // the data folder, when XDG_DATA_HOME names it
    "home/Documents",
    "home/Documents/inner",
    "home/Work",  // a user folder named only by user-dirs.dirs
    "home/Work/inner",
    "media",  // holds a user folder outside the home folder
    "media/Music/inner",
    "home/.var/app",  // sandboxed apps' own folders
    "home/snap",
    "home/.mozilla",
    "home/.ssh",
    "home/.gnupg",
    "home/projects",  // where a relative value would lead from the working folder
    "home/projects/build",
    "home/src",  // the user's folders directly in the home folder, named for nothing
    "home/tmp",  // a scratch folder of the user's, kept as long as the user likes
    "data",      // a data disk
};

// A browser's profile in the settings folder, named as the cache rules' folders are
// below the cache folder, with a log and a temporary file of its own: the settings
// folder's own cache rules never reach them.
const char* const kProfileFiles[] = {
    "google-chrome/Default/Bookmarks",  "google-chrome/Local State",
    "chromium/Default/Preferences",     "BraveSoftware/Brave-Browser/Default/Web Data",
    "chromium/Default/Sessions/Session_13350000000000000", "google-chrome/Default/Current Session",
    "pip/pip.conf",                     "yarn/global/package.json",
    "Code/logs/20250101T000000/main.log", "google-chrome/Default/Preferences.tmp",
};

// Old files in the folders the bases name by default, and in a folder of their own.
struct BaseFiles {
    Base base;
    std::vector<std::string> files;  // relative to the base folder
};
const std::vector<BaseFiles> kCleanedFiles{
    {Base::cache, {"chromium/Default/Cache/f_000001", "pip/http/a/blob"}},
    {Base::config, {"Code/Cache/data_0"}},
    {Base::state, {"app/events.log"}},
    {Base::temporary, {"build-1.tmp"}},
};
// The folders of their own, marked as caches by a CACHEDIR.TAG, where those files also
// lie, relative to the fixture root.
const char* const kOwnFolders[] = {"home/mine", "elsewhere"};
// What a base's own folder is named for.
std::string kindWord(Base base) {
    switch (base) {
    case Base::cache: return "cache";
    case Base::config: return "config";
    case Base::state: return "state";
    case Base::temporary: return "tmp";
    }
    return {};
}
// Folders of a base's own named for what they are (~/.mycache, /srv/cache, a cache on
// tmpfs), each holding that base's files only.
std::vector<std::string> namedFolders(Base base) {
    return {"home/.my" + kindWord(base), "named/" + kindWord(base), "tmpfs/" + kindWord(base)};
}
std::string defaultFolder(Base base) {
    switch (base) {
    case Base::cache: return "home/.cache";
    case Base::config: return "home/.config";
    case Base::state: return "home/.local/state";
    case Base::temporary: return "tmp";  // the test's own, never the machine's /tmp
    }
    return {};
}

// What becomes of a value: the base carries no rule and the log says why; the base is
// a folder of its own and cleans it; or the value is ignored, the log says why, and the
// default folder stands in.
enum class Outcome { refused, own, ignored };

struct Value {
    const char* name;
    // The variable's value, from the fixture; nothing leaves it unset (its default).
    std::function<std::optional<std::string>(const CleanupFixture&, Base)> value;
    Outcome outcome;
    // The place whose files the base then holds (relative to the fixture root), for a
    // value that is a folder of its own or ignored.
    std::function<std::string(Base)> ownFolder = nullptr;
    const char* dataHome = nullptr;  // XDG_DATA_HOME, relative to the fixture root
    // Known only from user-dirs.dirs, which is read from $XDG_CONFIG_HOME.
    bool userDirsNeeded = false;
    // The base for which the value is its own default folder: there it is a folder of its own.
    std::optional<Base> defaultOf = std::nullopt;
    // The outcome for each base, where it depends on the base.
    std::function<Outcome(Base)> outcomeFor = nullptr;
};

// The default folder of another base than `base`.
std::string anotherBasesFolder(Base base) { return defaultFolder(base == Base::cache ? Base::state : Base::cache); }

std::function<std::optional<std::string>(const CleanupFixture&, Base)> at(const std::string& relative) {
    return [relative](const CleanupFixture& f, Base) { return relative == "/" ? relative : f.path(relative); };
}

const std::vector<Value>& values() {
    const auto refused = Outcome::refused;
    static const std::vector<Value> list{
        {"the home folder", at("home"), refused},
        {"the home folder with a trailing slash", [](const CleanupFixture& f, Base) { return f.path("home") + "/"; }, refused},
        {"a link to the home folder", at("link-to-home"), refused},
        {"a folder above the home folder", [](const CleanupFixture& f, Base) { return f.root(); }, refused},
        {"the file system root", at("/"), refused},
        {"~/.local", at("home/.local"), refused},
        {"~/.local/share (the default data folder)", at("home/.local/share"), refused},
        {"the data folder", at("home/appdata"), refused, nullptr, "home/appdata"},
        {"Documents", at("home/Documents"), refused},
        {"a folder inside Documents", at("home/Documents/inner"), refused},
        {"a link to a folder inside Documents", at("link-into-documents"), refused},
        {"a user folder of user-dirs.dirs", at("home/Work"), refused, nullptr, nullptr, true},
        {"a folder inside it", at("home/Work/inner"), refused, nullptr, nullptr, true},
        {"a folder holding a user folder outside the home folder", at("media"), refused, nullptr, nullptr, true},
        {"a folder inside that user folder", at("media/Music/inner"), refused, nullptr, nullptr, true},
        {"~/.config (the browsers' profiles)", at("home/.config"), refused, [](Base) { return std::string("home/.config"); },
         nullptr, false, Base::config},
        {"~/.config/", [](const CleanupFixture& f, Base) { return f.path("home/.config") + "/"; }, refused,
         [](Base) { return std::string("home/.config"); }, nullptr, false, Base::config},
        {"another base's default folder", [](const CleanupFixture& f, Base base) { return f.path(anotherBasesFolder(base)); },
         refused},
        {"~/.var/app", at("home/.var/app"), refused},
        {"~/snap", at("home/snap"), refused},
        {"~/.mozilla", at("home/.mozilla"), refused},
        {"~/.ssh", at("home/.ssh"), refused},
        {"~/.gnupg", at("home/.gnupg"), refused},
        {"a folder deep inside another folder of the home folder", at("home/projects/build"), refused},

        {"unset (the default)",
         [](const CleanupFixture& f, Base base) -> std::optional<std::string> {
             if (base == Base::temporary) return f.path("tmp");
             return std::nullopt;
         },
         Outcome::own, [](Base base) { return defaultFolder(base); }},
        {"a tagged folder of its own in the home folder", at("home/mine"), Outcome::own, [](Base) { return std::string("home/mine"); }},
        {"a tagged folder of its own elsewhere", at("elsewhere"), Outcome::own, [](Base) { return std::string("elsewhere"); }},
        {"a link to a tagged folder of its own", at("link-to-mine"), Outcome::own, [](Base) { return std::string("home/mine"); }},
        {"a tagged folder of its own on another file system", at("other-fs"), Outcome::own,
         [](Base) { return std::string("other-fs"); }},
        // Named for what it is: ~/.mycache, ~/.mystate… A temporary folder in the home
        // folder is the user's scratch folder, whatever its name.
        {"a hidden folder named for its kind in the home folder",
         [](const CleanupFixture& f, Base base) -> std::optional<std::string> { return f.path(namedFolders(base)[0]); }, Outcome::own,
         [](Base base) { return namedFolders(base)[0]; }, nullptr, false, std::nullopt,
         [](Base base) { return base == Base::temporary ? Outcome::refused : Outcome::own; }},
        {"a folder named for its kind elsewhere",
         [](const CleanupFixture& f, Base base) -> std::optional<std::string> { return f.path(namedFolders(base)[1]); }, Outcome::own,
         [](Base base) { return namedFolders(base)[1]; }},
        {"a folder named for its kind on tmpfs",
         [](const CleanupFixture& f, Base base) -> std::optional<std::string> { return f.path(namedFolders(base)[2]); }, Outcome::own,
         [](Base base) { return namedFolders(base)[2]; }},
        // Folders of the user's that nothing marks as what the base is.
        {"~/src", at("home/src"), refused},
        {"~/tmp", at("home/tmp"), refused},
        {"a data disk", at("data"), refused},
        {"a folder named for another kind", [](const CleanupFixture& f, Base base) -> std::optional<std::string> {
             return f.path(namedFolders(base == Base::cache ? Base::state : Base::cache)[1]);
         }, refused},
        // The working folder is the home folder: "projects" would be ~/projects. The default
        // temporary folder is the machine's, which this test leaves alone.
        {"a relative folder", [](const CleanupFixture&, Base) { return std::string("projects"); }, Outcome::ignored,
         [](Base base) { return base == Base::temporary ? std::string() : defaultFolder(base); }},
    };
    return list;
}

// A home folder with the user's files in every place above, the bases' default folders
// and folders of their own with old files, user-dirs.dirs naming Work and a Music
// folder outside the home folder (and the desktop as the home folder itself, as
// xdg-user-dirs writes a folder the user removed), and the links the values use.
struct FixtureHome {
    CleanupFixture fixture;
    // A folder on another file system where the machine has one (/dev/shm, a tmpfs),
    // reached from the fixture through the links "other-fs" and "tmpfs".
    QTemporaryDir otherFileSystem{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quillon-XXXXXX")
                                                                             : QString()};
    std::vector<std::string> usersFiles;
    std::map<std::string, Base> cleanable;  // full path -> the base whose rules may remove it

    FixtureHome() {
        // "other-fs" is a folder of the other file system, "tmpfs" the folder holding it.
        QDir().mkpath(otherFileSystem.path() + QStringLiteral("/own"));
        EXPECT_EQ(::symlink((otherFileSystem.path().toStdString() + "/own").c_str(), fixture.path("other-fs").c_str()), 0);
        EXPECT_EQ(::symlink(otherFileSystem.path().toStdString().c_str(), fixture.path("tmpfs").c_str()), 0);
        for (const char* place : kUsersPlaces) {
            for (const char* file : kUsersFiles) {
                const std::string relative = std::string(place).empty() ? file : std::string(place) + "/" + file;
                usersFiles.push_back(fixture.file(relative, 100, kOld));
            }
        }
        usersFiles.push_back(fixture.file("home/.local/share/xorg/Xorg.0.log", 100, kOld));
        usersFiles.push_back(fixture.file("home/Documents/thesis.log", 100, kOld));
        for (const char* file : kProfileFiles) usersFiles.push_back(fixture.file(std::string("home/.config/") + file, 100, kOld));
        fixture.folder("home/Desktop");
        fixture.folder("media/Music");
        for (const auto& [base, files] : kCleanedFiles) {
            std::vector<std::string> folders{defaultFolder(base), "other-fs"};
            folders.insert(folders.end(), std::begin(kOwnFolders), std::end(kOwnFolders));
            const auto named = namedFolders(base);
            folders.insert(folders.end(), named.begin(), named.end());
            for (const auto& folder : folders) {
                for (const auto& file : files) cleanable[fixture.file(folder + "/" + file, 100, kOld)] = base;
            }
        }
        // The Cache Directory Tagging signature, as tools that make caches write it.
        for (const char* folder : {"home/mine", "elsewhere", "other-fs"}) {
            test::writeFile(QString::fromStdString(fixture.path(std::string(folder) + "/CACHEDIR.TAG")),
                            "Signature: 8a477f597d28d172789f06886806bc55\n# a cache\n");
        }
        // A tag that is no tag: a link to one, or another signature.
        test::writeFile(QString::fromStdString(fixture.path("data/CACHEDIR.TAG")), "Signature: 0000\n");
        EXPECT_EQ(::symlink(fixture.path("home/mine/CACHEDIR.TAG").c_str(), fixture.path("home/src/CACHEDIR.TAG").c_str()), 0);
        fixture.file("home/.npm/_cacache/content-v2/blob", 100, kOld);
        fixture.folder("home/.config");
        test::writeFile(QString::fromStdString(fixture.path("home/.config/user-dirs.dirs")),
                  QByteArray("XDG_DESKTOP_DIR=\"$HOME/\"\n"
                             "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                             "XDG_PICTURES_DIR=\"$HOME/Work\"\n"
                             "XDG_MUSIC_DIR=\"") +
                      QByteArray::fromStdString(fixture.path("media/Music")) + "\"\n");
        for (const auto& [link, target] : {std::pair{"link-to-home", "home"},
                                           {"link-into-documents", "home/Documents/inner"},
                                           {"link-to-mine", "home/mine"}}) {
            EXPECT_EQ(::symlink(fixture.path(target).c_str(), fixture.path(link).c_str()), 0) << link;
        }
    }

    // The places of this process's environment with HOME in the fixture, the XDG
    // variables unset but `variable` (and XDG_DATA_HOME when given), TMPDIR in the fixture.
    CleanupPlaces places(ScopedEnvironment& environment, const char* variable, const std::optional<std::string>& value,
                         const char* dataHome) const {
        environment.set("HOME", QByteArray::fromStdString(fixture.path("home")));
        // A relative value would be taken from here.
        QDir::setCurrent(QString::fromStdString(fixture.path("home")));
        for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            environment.set(name, QByteArray());
        }
        environment.set("TMPDIR", QByteArray::fromStdString(fixture.path("tmp")));
        if (dataHome) environment.set("XDG_DATA_HOME", QByteArray::fromStdString(fixture.path(dataHome)));
        if (value) environment.set(variable, QByteArray::fromStdString(*value));
        CleanupPlaces p = CleanupPlaces::current();
        // Our own folders as the app would find them under this environment.
        p.library = LibraryFolders::fromXdg();
        return p;
    }
};

std::vector<std::string> roots(const std::vector<SystemCacheCleaner::Rule>& rules) {
    std::vector<std::string> result;
    for (const auto& rule : rules) result.push_back(rule.root);
    return result;
}

TEST(CleanupMissetBaseTest, ABaseNotKnownToBeItsOwnYieldsNoRuleAndTheOthersStillClean) {
    const QString workingFolder = QDir::currentPath();
    const std::string machineTemporary = SystemCleanupRules::canonical("/tmp").value_or("/tmp");
    for (const auto& [base, variable] : kBases) {
        for (const auto& value : values()) {
            if (value.userDirsNeeded && base == Base::config) continue;  // user-dirs.dirs is not read then
            SCOPED_TRACE(std::string(variable) + " set to " + value.name);
            const Outcome outcome =
                value.defaultOf == base ? Outcome::own : value.outcomeFor ? value.outcomeFor(base) : value.outcome;
            FixtureHome home;
            ScopedEnvironment environment;
            const CleanupPlaces p =
                home.places(environment, variable, value.value(home.fixture, base), value.dataHome);

            if (outcome == Outcome::refused) {
                // No rule at all from this base: the same rules as with the variable
                // pointing at a folder that does not exist.
                ScopedEnvironment nowhere;
                const auto without = home.places(nowhere, variable, home.fixture.path("nowhere"), value.dataHome);
                EXPECT_EQ(roots(SystemCleanupRules::production(p)), roots(SystemCleanupRules::production(without)));
            }

            test::LogCapture log;
            SystemCacheCleaner cleaner = SystemCleanupRules::cleaner(p, &log.log);
            QDir::setCurrent(workingFolder);
            cleaner.inspector = std::make_shared<FakeProcessInspector>();
            for (auto& rule : cleaner.rules) rule.runningProcessTerms.clear();
            // The machine's own temporary folder, where an ignored TMPDIR leads, is not this test's to clean.
            std::erase_if(cleaner.rules, [&](const auto& rule) { return rule.root == machineTemporary; });
            const auto plan = cleaner.plan(home.fixture.now());
            const auto result = cleaner.clean(plan, home.fixture.now());
            cleaner.clean(cleaner.plan(home.fixture.now()), home.fixture.now());

            // Said once, when the cleaner was made, whatever the scans; never the folder.
            const auto records = log.entries(QStringLiteral("systemStatus"));
            std::size_t relative = 0;
            for (const auto& record : records) {
                EXPECT_EQ(record.event, QStringLiteral("cleanup.base_skipped"));
                EXPECT_EQ(record.level, QStringLiteral("info"));
                EXPECT_EQ(record.fields.at(QStringLiteral("variable")), QString::fromLatin1(variable));
                const QString reason = record.fields.at(QStringLiteral("reason"));
                EXPECT_FALSE(reason.isEmpty());
                EXPECT_FALSE(reason.contains(QLatin1Char('/'))) << reason.toStdString();
                relative += reason == QStringLiteral("relative_value") ? 1 : 0;
            }
            switch (outcome) {
            case Outcome::own: EXPECT_TRUE(records.empty()); break;
            case Outcome::refused:
                EXPECT_EQ(records.size(), 1u);
                EXPECT_EQ(relative, 0u);
                break;
            case Outcome::ignored:
                EXPECT_EQ(relative, 1u);
                // The machine's /tmp, where an ignored TMPDIR leads, holds this fixture's
                // home folder when the fixture lies there: refused as well, and said too.
                EXPECT_LE(records.size(), base == Base::temporary ? 2u : 1u);
                break;
            }

            for (const auto& path : home.usersFiles) EXPECT_TRUE(CleanupFixture::exists(path)) << "removed: " << path;
            const std::string own = value.ownFolder ? value.ownFolder(base) : std::string();
            const std::string ownPath = own.empty() ? std::string() : home.fixture.path(own);
            int expected = 1;  // the npm cache, below the home folder itself
            for (const auto& [path, of] : home.cleanable) {
                // Each base cleans the folder it names: the default for the other
                // variables, and for this one its own folder, or nothing.
                const bool named = of == base ? outcome != Outcome::refused && !ownPath.empty() && path.rfind(ownPath + "/", 0) == 0
                                              : path.rfind(home.fixture.path(defaultFolder(of)) + "/", 0) == 0;
                EXPECT_NE(CleanupFixture::exists(path), named) << path;
                expected += named ? 1 : 0;
            }
            EXPECT_EQ(result.files, expected);
            EXPECT_EQ(result.failed, 0);
            EXPECT_TRUE(plan.issues.empty());
        }
    }
}

}  // namespace
}  // namespace quillon
