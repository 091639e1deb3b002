/*
 * Checks what LinuxProcessInspector::capture reports: the program texts of one user's processes
 * and the identities of the files they hold open or mapped. Two tests point it at folders of their
 * own, and one lets it read the live system with this test program as the process to find. Files
 * are matched by device and inode, so the expected identity comes from stat and not from a path.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>

#include "platform/system/ProcessActivity.h"
#include "tests/platform-system/FixtureTree.h"

namespace quillon {
namespace {

using test::FixtureTree;

FileIdentity identityOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::string status(uid_t uid) {
    const std::string id = std::to_string(uid);
    // The kernel lists four user ids on this line: real, effective, saved and file system.
    return "Name:\tx\nUid:\t" + id + "\t" + id + "\t" + id + "\t" + id + "\n";
}

TEST(LinuxProcessInspector, ListsTheUsersProcessesWithTheirProgramsAndOpenFiles) {
    FixtureTree tree;
    FixtureTree files;
    files.write("held.bin", "x");
    files.write("mapped.so", "y");
    files.write("foreign.bin", "z");
    const uid_t me = 1000;
    tree.write("proc/100/status", status(me));
    // The expected text is in lower case and lacks " (deleted)", the mark the kernel adds once a
    // program's file has been removed.
    tree.link("proc/100/exe", "/opt/Google/Chrome/chrome (deleted)");
    // The explicit length of 45 (25 + 1 + 15 + 1 + 3) keeps the NUL separators; a plain C string
    // would end at the first.
    tree.write("proc/100/cmdline", std::string("/opt/google/chrome/chrome\0--type=renderer\0--x\0", 45));
    tree.link("proc/100/fd/3", files.path("held.bin"));
    const FileIdentity mapped = identityOf(files.path("mapped.so"));
    char mapsLine[200];
    // A maps line gives the device as hexadecimal major:minor and the inode in decimal. No fd link
    // points at mapped.so, so this line is the one way to find it.
    std::snprintf(mapsLine, sizeof mapsLine, "7f00-7f01 r--p 00000000 %x:%x %llu %s\n", major(mapped.device),
                  minor(mapped.device), static_cast<unsigned long long>(mapped.inode), files.path("mapped.so").c_str());
    tree.write("proc/100/maps", mapsLine);
    tree.write("proc/200/status", status(me + 1));  // someone else's
    tree.link("proc/200/exe", "/usr/bin/firefox");
    tree.link("proc/200/fd/4", files.path("foreign.bin"));
    tree.write("proc/self/status", status(me));  // not a process id
    tree.write("proc/meminfo", "MemTotal: 1 kB\n");

    LinuxProcessInspector inspector(tree.path("proc"), me);
    const ProcessActivity activity = inspector.capture();
    ASSERT_TRUE(activity.available);
    ASSERT_EQ(activity.processes.size(), 1u);
    // The program path, the first two arguments and the whole command line; --x shows up in the
    // last text alone.
    EXPECT_EQ(activity.processes[0],
              (std::vector<std::string>{"/opt/google/chrome/chrome", "/opt/google/chrome/chrome", "--type=renderer",
                                        "/opt/google/chrome/chrome --type=renderer --x"}));
    EXPECT_TRUE(activity.openFiles.count(identityOf(files.path("held.bin"))));
    EXPECT_TRUE(activity.openFiles.count(mapped));
    EXPECT_FALSE(activity.openFiles.count(identityOf(files.path("foreign.bin"))));
}

TEST(LinuxProcessInspector, UnreadableProcessListMeansUnavailable) {
    FixtureTree tree;
    LinuxProcessInspector inspector(tree.path("no-proc"), ::getuid());
    const ProcessActivity activity = inspector.capture();
    // available tells an unreadable list from one without processes. The empty results alone would
    // read as nothing running.
    EXPECT_FALSE(activity.available);
    EXPECT_TRUE(activity.processes.empty());
    EXPECT_TRUE(activity.openFiles.empty());
}

TEST(LinuxProcessInspector, SeesAFileThisProcessHoldsOpen) {
    FixtureTree files;
    files.write("open.cache", "data");
    const int fd = ::open(files.path("open.cache").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    LinuxProcessInspector inspector;
    const ProcessActivity activity = inspector.capture();
    ::close(fd);
    ASSERT_TRUE(activity.available);
    EXPECT_TRUE(activity.openFiles.count(identityOf(files.path("open.cache"))));
    char exe[4096] = {};
    // readlink writes no ending NUL; the zeroed buffer, offered one byte short, provides it.
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string lower = exe;
    // tolower is defined for unsigned char values, so a negative char must not reach it.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(std::any_of(activity.processes.begin(), activity.processes.end(),
                            [&](const auto& texts) { return !texts.empty() && texts[0] == lower; }));
}

}  // namespace
}  // namespace quillon
