/*
 * Checks how an environment built from an info object and a set of library folders settles its
 * channel, and how the channel then shapes the folder paths it hands out. One test runs a table of
 * info objects through the channel decision; the other compares whole paths for a development and
 * a release environment over the same folders. The release identifier is asked from the class
 * itself, so the tables hold no second copy of it.
 */
#include <gtest/gtest.h>

#include "core/environment/AppEnvironment.h"

using namespace quillon;

TEST(AppEnvironment, ChannelIsReleaseOnlyForTheReleaseIdentifierAndChannel) {
    const std::string release = json::utf8(AppEnvironment::releaseBundleIdentifier());
    struct Case {
        Json info;
        AppEnvironment::Channel expected;
    };
    using C = AppEnvironment::Channel;
    // A missing channel key passes as release, but a key that is present must be exactly
    // "release": "Release", an empty string and the number 1 all fall back to development. The
    // identifier must match too, so the ".dev" one stays development despite its channel.
    const Case cases[] = {
        {Json{{"CFBundleIdentifier", release}}, C::release},
        {Json{{"CFBundleIdentifier", release}, {"QuillonBuildChannel", "release"}}, C::release},
        {Json{{"CFBundleIdentifier", release}, {"QuillonBuildChannel", "Release"}}, C::development},
        {Json{{"CFBundleIdentifier", release}, {"QuillonBuildChannel", "development"}}, C::development},
        {Json{{"CFBundleIdentifier", release}, {"QuillonBuildChannel", ""}}, C::development},
        {Json{{"CFBundleIdentifier", release}, {"QuillonBuildChannel", 1}}, C::development},
        {Json{{"CFBundleIdentifier", release + ".dev"}, {"QuillonBuildChannel", "release"}}, C::development},
        {Json{{"CFBundleIdentifier", 7}}, C::development},
        {Json::object(), C::development},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppEnvironment(c.info, LibraryFolders::underRoot("/l")).channel(), c.expected) << c.info.dump();
    }
}

TEST(AppEnvironment, FoldersFollowTheChannel) {
    const LibraryFolders library{"/home/u/.local/share", "/home/u/.local/state", "/home/u/.cache"};
    // An info object with no keys yields the development channel, hence the "-Development"
    // suffixes below.
    const AppEnvironment development(Json::object(), library);
    EXPECT_EQ(development.library(), library);
    EXPECT_EQ(development.dataFolder(), "/home/u/.local/share/QuillonTodo-Development");
    EXPECT_EQ(development.logFolder(), "/home/u/.local/state/Quillon-Development");
    EXPECT_EQ(development.websiteIconFolder(), "/home/u/.cache/QuillonTodo-Development/WebsiteIcons");

    const AppEnvironment release(Json{{"CFBundleIdentifier", json::utf8(AppEnvironment::releaseBundleIdentifier())}}, library);
    EXPECT_EQ(release.databasePath(), "/home/u/.local/share/QuillonTodo/tasks.sqlite");
    EXPECT_EQ(release.logFolder(), "/home/u/.local/state/Quillon");
}
