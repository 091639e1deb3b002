#pragma once
// Real temporary folders for the clean-up tests: files with chosen sizes and ages, and a
// cleaner whose rules point into the folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <ctime>
#include <string>

#include "system-status/cleanup/SystemCacheCleaner.h"
#include "system-status/cleanup/SystemCleanupRules.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {

inline constexpr double kDay = 86400;

class CleanupFixture {
public:
    CleanupFixture() : root_(SystemCleanupRules::canonical(folder_.path().toStdString()).value()) {}

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    Date now() const { return now_; }

    // A file of `size` bytes, last read and modified `daysAgo` days before now.
    std::string file(const std::string& relative, std::size_t size, double daysAgo) const {
        const std::string full = path(relative);
        QDir().mkpath(QString::fromStdString(full.substr(0, full.rfind('/'))));
        writeFile(QString::fromStdString(full), QByteArray(static_cast<int>(size), 'x'));
        age(full, daysAgo);
        return full;
    }
    void age(const std::string& full, double daysAgo) const {
        const auto when = static_cast<time_t>(now_.toUnix() - daysAgo * kDay);
        const timespec times[2] = {{when, 0}, {when, 0}};
        ::utimensat(AT_FDCWD, full.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    void folder(const std::string& relative) const { QDir().mkpath(QString::fromStdString(path(relative))); }
    static bool exists(const std::string& full) {
        struct stat status {};
        return ::lstat(full.c_str(), &status) == 0;
    }

    // A cleaner with one rule per (folder, kind), under this fixture's root.
    SystemCacheCleaner cleaner(std::shared_ptr<ProcessInspector> inspector,
                               std::vector<std::pair<std::string, SystemCacheCleaner::Rule::Kind>> rules = {
                                   {"cache", SystemCacheCleaner::Rule::Kind::cache}}) const {
        SystemCacheCleaner result;
        for (const auto& [relative, kind] : rules) {
            folder(relative);
            result.rules.push_back({path(relative), kind, 7 * kDay, {}});
        }
        result.inspector = std::move(inspector);
        result.user = ::getuid();
        return result;
    }

private:
    TempFolder folder_;
    std::string root_;
    Date now_ = Date::fromUnix(static_cast<double>(std::time(nullptr)));
};

}  // namespace quillon::test
