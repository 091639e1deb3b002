#include <gtest/gtest.h>

#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

#include "platform/workspace/ApplicationFolders.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void set(const char* name, const QByteArray& value) {
        if (!saved_.count(name)) saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                qputenv(name.constData(), *value);
            } else {
                qunsetenv(name.constData());
            }
        }
    }

private:
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

TEST(ApplicationFolders, ReadsTheEnvironmentIgnoringRelativeFolders) {
    ScopedXdg xdg;
    ScopedEnvironment environment;
    environment.set("XDG_DATA_DIRS", "relative/share:/opt/share:");
    environment.set("XDG_CONFIG_DIRS", "relative");
    environment.set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    environment.set("LC_ALL", "zh_CN.UTF-8");

    const auto folders = ApplicationFolders::fromEnvironment();
    EXPECT_EQ(folders.dataHome, xdg.data());
    EXPECT_EQ(folders.dataDirs, QStringList{QStringLiteral("/opt/share")});
    EXPECT_EQ(folders.configDirs, QStringList{QStringLiteral("/etc/xdg")});
    EXPECT_EQ(folders.locale, QStringLiteral("zh_CN.UTF-8"));
    EXPECT_EQ(folders.applicationFolders(), (QStringList{xdg.data() + QStringLiteral("/applications"), QStringLiteral("/opt/share/applications")}));
    const auto files = folders.associationFiles();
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
