/*
 * Sets the XDG and locale variables, builds an ApplicationFolders from them and checks the folders
 * and the order of the association files derived from it.
 */
#include <gtest/gtest.h>

#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

#include "platform/workspace/ApplicationFolders.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

TEST(ApplicationFolders, ReadsTheEnvironmentIgnoringRelativeFolders) {
    ScopedXdg xdg;
    ScopedEnvironment environment;
    // The relative folder and the empty piece after the last colon are both dropped, leaving
    // /opt/share.
    environment.set("XDG_DATA_DIRS", "relative/share:/opt/share:");
    // Nothing usable remains here, so the default /etc/xdg takes over.
    environment.set("XDG_CONFIG_DIRS", "relative");
    // The names are split at the colon and lower-cased for file names: GNOME gives
    // gnome-mimeapps.list, after ubuntu's.
    environment.set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    environment.set("LC_ALL", "zh_CN.UTF-8");

    const auto folders = ApplicationFolders::fromEnvironment();
    EXPECT_EQ(folders.dataHome, xdg.data());
    EXPECT_EQ(folders.dataDirs, QStringList{QStringLiteral("/opt/share")});
    EXPECT_EQ(folders.configDirs, QStringList{QStringLiteral("/etc/xdg")});
    EXPECT_EQ(folders.locale, QStringLiteral("zh_CN.UTF-8"));
    EXPECT_EQ(folders.applicationFolders(), (QStringList{xdg.data() + QStringLiteral("/applications"), QStringLiteral("/opt/share/applications")}));
    const auto files = folders.associationFiles();
    // Stops the test before begin() + 3 could run past the end. The flag is true for a desktop's
    // own list; the number is the first application folder the list speaks for, 0 being the
    // user's.
    ASSERT_GE(files.size(), 3u);
    EXPECT_EQ(std::vector(files.begin(), files.begin() + 3),
              (std::vector<AssociationFile>{{xdg.config() + QStringLiteral("/ubuntu-mimeapps.list"), true, 0},
                                            {xdg.config() + QStringLiteral("/gnome-mimeapps.list"), true, 0},
                                            {xdg.config() + QStringLiteral("/mimeapps.list"), false, 0}}));
    // A list among the applications speaks for its own folder and the later ones.
    EXPECT_EQ(files.back(), (AssociationFile{QStringLiteral("/opt/share/applications/mimeapps.list"), false, 1}));
}

}  // namespace
}  // namespace quillon::test
