// Quick Clean on a fixture home whose XDG cache, config or state folder, or temporary
// folder, is set to a place that holds the user's own files: the home folder, a folder
// above it, ~/.local, the data folder, a user folder or a folder inside one, directly or
// through a link. The places are read from the real environment variables, and the
// cleaner scans and removes for real. Such a base yields no rule at all, so none of the
// user's old files goes; the other bases, and a base set to a folder of its own, still
// get cleaned.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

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
std::string defaultFolder(Base base) {
    switch (base) {
    case Base::cache: return "home/.cache";
    case Base::config: return "home/.config";
    case Base::state: return "home/.local/state";
    case Base::temporary: return "tmp";  // the test's own, never the machine's /tmp
    }
    return {};
}

struct Value {
    const char* name;
    // The variable's value, from the fixture; nothing leaves it unset (its default).
    std::function<std::optional<std::string>(const CleanupFixture&, Base)> value;
    bool refused;
    // The place whose files the base then holds (relative to the fixture root), for a
    // value that is a folder of its own.
    std::function<std::string(Base)> ownFolder = nullptr;
    const char* dataHome = nullptr;  // XDG_DATA_HOME, relative to the fixture root
    // Known only from user-dirs.dirs, which is read from $XDG_CONFIG_HOME.
    bool userDirsNeeded = false;
};

std::function<std::optional<std::string>(const CleanupFixture&, Base)> at(const std::string& relative) {
    return [relative](const CleanupFixture& f, Base) { return relative == "/" ? relative : f.path(relative); };
}

const std::vector<Value>& values() {
    static const std::vector<Value> list{
        {"the home folder", at("home"), true},
        {"the home folder with a trailing slash", [](const CleanupFixture& f, Base) { return f.path("home") + "/"; }, true},
        {"a link to the home folder", at("link-to-home"), true},
        {"a folder above the home folder", [](const CleanupFixture& f, Base) { return f.root(); }, true},
        {"the file system root", at("/"), true},
        {"~/.local", at("home/.local"), true},
        {"~/.local/share (the default data folder)", at("home/.local/share"), true},
        {"the data folder", at("home/appdata"), true, nullptr, "home/appdata"},
        {"Documents", at("home/Documents"), true},
        {"a folder inside Documents", at("home/Documents/inner"), true},
        {"a link to a folder inside Documents", at("link-into-documents"), true},
        {"a user folder of user-dirs.dirs", at("home/Work"), true, nullptr, nullptr, true},
        {"a folder inside it", at("home/Work/inner"), true, nullptr, nullptr, true},
        {"a folder holding a user folder outside the home folder", at("media"), true, nullptr, nullptr, true},
        {"a folder inside that user folder", at("media/Music/inner"), true, nullptr, nullptr, true},

        {"unset (the default)",
         [](const CleanupFixture& f, Base base) -> std::optional<std::string> {
             if (base == Base::temporary) return f.path("tmp");
             return std::nullopt;
         },
         false, [](Base base) { return defaultFolder(base); }},
        {"a folder of its own in the home folder", at("home/mine"), false, [](Base) { return std::string("home/mine"); }},
        {"a folder of its own elsewhere", at("elsewhere"), false, [](Base) { return std::string("elsewhere"); }},
        {"a link to a folder of its own", at("link-to-mine"), false, [](Base) { return std::string("home/mine"); }},
    };
    return list;
}

// A home folder with the user's files in every place above, the bases' default folders
// and folders of their own with old files, user-dirs.dirs naming Work and a Music
// folder outside the home folder (and the desktop as the home folder itself, as
// xdg-user-dirs writes a folder the user removed), and the links the values use.
struct FixtureHome {
    CleanupFixture fixture;
    std::vector<std::string> usersFiles;
    std::map<std::string, Base> cleanable;  // full path -> the base whose rules may remove it

    FixtureHome() {
        for (const char* place : kUsersPlaces) {
            for (const char* file : kUsersFiles) {
                const std::string relative = std::string(place).empty() ? file : std::string(place) + "/" + file;
                usersFiles.push_back(fixture.file(relative, 100, kOld));
            }
        }
        usersFiles.push_back(fixture.file("home/.local/share/xorg/Xorg.0.log", 100, kOld));
        usersFiles.push_back(fixture.file("home/Documents/thesis.log", 100, kOld));
        fixture.folder("home/Desktop");
        fixture.folder("media/Music");
        for (const auto& [base, files] : kCleanedFiles) {
            for (const std::string& folder : {defaultFolder(base), std::string("home/mine"), std::string("elsewhere")}) {
                for (const auto& file : files) cleanable[fixture.file(folder + "/" + file, 100, kOld)] = base;
            }
        }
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

TEST(CleanupMissetBaseTest, ABaseHoldingTheUsersOwnFilesYieldsNoRuleAndTheOthersStillClean) {
    for (const auto& [base, variable] : kBases) {
        for (const auto& value : values()) {
            if (value.userDirsNeeded && base == Base::config) continue;  // user-dirs.dirs is not read then
            SCOPED_TRACE(std::string(variable) + " set to " + value.name);
            FixtureHome home;
            ScopedEnvironment environment;
            const CleanupPlaces p =
                home.places(environment, variable, value.value(home.fixture, base), value.dataHome);

            if (value.refused) {
                // No rule at all from this base: the same rules as with the variable
                // pointing at a folder that does not exist.
                ScopedEnvironment nowhere;
                const auto without = home.places(nowhere, variable, home.fixture.path("nowhere"), value.dataHome);
                EXPECT_EQ(roots(SystemCleanupRules::production(p)), roots(SystemCleanupRules::production(without)));
            }

            test::LogCapture log;
            SystemCacheCleaner cleaner = SystemCleanupRules::cleaner(p, &log.log);
            cleaner.inspector = std::make_shared<FakeProcessInspector>();
            for (auto& rule : cleaner.rules) rule.runningProcessTerms.clear();
            const auto plan = cleaner.plan(home.fixture.now());
            const auto result = cleaner.clean(plan, home.fixture.now());
            cleaner.clean(cleaner.plan(home.fixture.now()), home.fixture.now());

            // Said once, when the cleaner was made, whatever the scans; never the folder.
            const auto records = log.entries(QStringLiteral("systemStatus"));
            ASSERT_EQ(records.size(), value.refused ? 1u : 0u);
            if (value.refused) {
                EXPECT_EQ(records[0].event, QStringLiteral("cleanup.base_skipped"));
                EXPECT_EQ(records[0].level, QStringLiteral("info"));
                EXPECT_EQ(records[0].fields.at(QStringLiteral("variable")), QString::fromLatin1(variable));
                const QString reason = records[0].fields.at(QStringLiteral("reason"));
                EXPECT_FALSE(reason.isEmpty());
                EXPECT_FALSE(reason.contains(QLatin1Char('/')));
            }

            for (const auto& path : home.usersFiles) EXPECT_TRUE(CleanupFixture::exists(path)) << "removed: " << path;
            const std::string own = value.ownFolder ? home.fixture.path(value.ownFolder(base)) : std::string();
            int expected = 1;  // the npm cache, below the home folder itself
            for (const auto& [path, of] : home.cleanable) {
                // Each base cleans the folder it names: the default for the other
                // variables, and for this one its own folder, or nothing.
                const bool named = of == base ? !own.empty() && path.rfind(own + "/", 0) == 0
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
