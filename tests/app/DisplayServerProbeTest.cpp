// What the app reads of the world before it picks X11 or Wayland, read the way it meets
// the world: a real X server (Xvfb) and none, real Unix sockets as a compositor's in a
// private runtime folder (listening, left behind by a compositor that ended, missing),
// a socket handed over as WAYLAND_SOCKET, and plugin folders with and without Qt's
// Wayland plugin.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

#include "app/display/DisplayServerProbe.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

// A Unix socket that listens at `path` until closed; closed, its file stays behind, as
// a compositor that crashed leaves it.
class ListeningSocket {
public:
    explicit ListeningSocket(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd_, 4) != 0) close();
    }
    ~ListeningSocket() { close(); }
    bool listening() const { return fd_ >= 0; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// An X server of the test's own; its display name once it is ready.
class OwnXServer {
public:
    ~OwnXServer() {
        server_.terminate();
        server_.waitForFinished(10000);
    }
    QByteArray start() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) return {};
        // With -displayfd the server picks a free display and writes its number once it takes clients.
        server_.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("640x480x24")});
        if (!server_.waitForStarted(30000)) return {};
        QByteArray number;
        while (!number.endsWith('\n') && server_.waitForReadyRead(60000)) number += server_.readAllStandardOutput();
        return number.trimmed().isEmpty() ? QByteArray() : ":" + number.trimmed();
    }

private:
    QProcess server_;
};

class DisplayServerProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(runtime()));
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"}) unset(name);
        environment.set("XDG_RUNTIME_DIR", runtime().toUtf8());
        ASSERT_TRUE(QDir().mkpath(withPlugin()) && QDir().mkpath(withoutPlugin()));
        for (const QString& plugin : {withPlugin() + QStringLiteral("/libqwayland-generic.so"),
                                      withPlugin() + QStringLiteral("/libqxcb.so"),
                                      withoutPlugin() + QStringLiteral("/libqxcb.so")}) {
            QFile file(plugin);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    void unset(const char* name) {
        environment.set(name, QByteArray());
        qunsetenv(name);
    }
    QString runtime() const { return folder.file(QStringLiteral("runtime")); }
    QString withPlugin() const { return folder.file(QStringLiteral("plugins/platforms")); }
    QString withoutPlugin() const { return folder.file(QStringLiteral("bare/platforms")); }

    test::TempFolder folder;
    test::ScopedEnvironment environment;
};

TEST_F(DisplayServerProbeTest, AWaylandDisplayIsReachableOnlyWhenItsSocketTakesAConnection) {
    ListeningSocket named(runtime() + QStringLiteral("/wayland-quillon"));
    ListeningSocket standard(runtime() + QStringLiteral("/wayland-0"));
    ListeningSocket ended(runtime() + QStringLiteral("/wayland-ended"));
    ASSERT_TRUE(named.listening() && standard.listening() && ended.listening());
    ended.close();
    ASSERT_TRUE(QFile::exists(runtime() + QStringLiteral("/wayland-ended")));

    struct Case {
        const char* what;
        std::optional<QByteArray> waylandDisplay;  // nullopt: unset
        bool runtimeFolder;
        bool reachable;
    };
    const std::vector<Case> cases{
        {"a name in the runtime folder", "wayland-quillon", true, true},
        {"an absolute path", (runtime() + QStringLiteral("/wayland-quillon")).toUtf8(), true, true},
        {"unset: wayland-0", std::nullopt, true, true},
        {"a socket whose compositor ended", "wayland-ended", true, false},
        {"no socket there", "wayland-none", true, false},
        {"a name without a runtime folder", "wayland-quillon", false, false},
        {"an absolute path without a runtime folder", (runtime() + QStringLiteral("/wayland-quillon")).toUtf8(), false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScopedEnvironment scoped;
        if (c.waylandDisplay) scoped.set("WAYLAND_DISPLAY", *c.waylandDisplay);
        if (!c.runtimeFolder) {
            scoped.set("XDG_RUNTIME_DIR", QByteArray());
            qunsetenv("XDG_RUNTIME_DIR");
        }
        const DisplayServers servers = DisplayServerProbe({withPlugin()}).servers();
        EXPECT_FALSE(servers.xReachable);
        EXPECT_EQ(servers.waylandReachable, c.reachable);
    }
}

TEST_F(DisplayServerProbeTest, ASocketHandedOverCountsOnlyWhenItIsAnOpenSocket) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    QFile file(folder.file(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    int unused = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(unused, 0);
    ::close(unused);  // a descriptor number that is surely not open

    struct Case {
        const char* what;
        QByteArray waylandSocket;
        bool reachable;
    };
    const std::vector<Case> cases{
        {"a connected socket", QByteArray::number(pair[0]), true},
        {"a descriptor that is not open", QByteArray::number(unused), false},
        {"99, not open", "99", false},
        {"a plain file", QByteArray::number(file.handle()), false},
        {"not a number", "wayland", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScopedEnvironment scoped;
        scoped.set("WAYLAND_SOCKET", c.waylandSocket);
        EXPECT_EQ(DisplayServerProbe({withPlugin()}).servers().waylandReachable, c.reachable);
    }
    ::close(pair[0]);
    ::close(pair[1]);
}

TEST_F(DisplayServerProbeTest, QtsWaylandPluginIsLookedForInTheFoldersQtLoadsPluginsFrom) {
    ListeningSocket compositor(runtime() + QStringLiteral("/wayland-0"));
    ASSERT_TRUE(compositor.listening());
    EXPECT_TRUE(DisplayServerProbe({withPlugin()}).servers().waylandPluginInstalled);
    EXPECT_FALSE(DisplayServerProbe({withoutPlugin()}).servers().waylandPluginInstalled);
    EXPECT_TRUE(DisplayServerProbe({withoutPlugin(), withPlugin()}).servers().waylandPluginInstalled);
    EXPECT_FALSE(DisplayServerProbe({folder.file(QStringLiteral("missing"))}).servers().waylandPluginInstalled);

    // The folders named by Qt's variables come first, then Qt's own.
    environment.set("QT_QPA_PLATFORM_PLUGIN_PATH", withoutPlugin().toUtf8());
    environment.set("QT_PLUGIN_PATH", (folder.file(QStringLiteral("elsewhere")) + u':' + folder.file(QStringLiteral("plugins"))).toUtf8());
    const QStringList folders = qtPlatformPluginFolders();
    ASSERT_GE(folders.size(), 4);
    EXPECT_EQ(folders.mid(0, 3), (QStringList{withoutPlugin(), folder.file(QStringLiteral("elsewhere/platforms")), withPlugin()}));
    EXPECT_TRUE(DisplayServerProbe().servers().waylandPluginInstalled) << "found through QT_PLUGIN_PATH";
}

TEST_F(DisplayServerProbeTest, AnXDisplayCountsWhenItTakesAConnectionAndThenWaylandIsNotLookedAt) {
    ListeningSocket compositor(runtime() + QStringLiteral("/wayland-0"));
    ASSERT_TRUE(compositor.listening());
    OwnXServer server;
    const QByteArray live = server.start();
    ASSERT_FALSE(live.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";

    environment.set("DISPLAY", live);
    const DisplayServers withX = DisplayServerProbe({withPlugin()}).servers();
    EXPECT_TRUE(withX.xReachable);
    EXPECT_FALSE(withX.waylandReachable);

    // A display nobody serves, and one that names no display at all.
    for (const QByteArray& display : {QByteArray(":" + QByteArray::number(live.mid(1).toInt() + 1000)), QByteArray("nonsense")}) {
        SCOPED_TRACE(display.constData());
        environment.set("DISPLAY", display);
        const DisplayServers without = DisplayServerProbe({withPlugin()}).servers();
        EXPECT_FALSE(without.xReachable);
        EXPECT_TRUE(without.waylandReachable);
        EXPECT_TRUE(without.waylandPluginInstalled);
    }
}

// An X server resets when its last running client leaves, and a reset forgets every atom
// interned since it started. A mark interned by a client that leaves with its resources
// kept (which resets nothing) tells whether the server has reset since.
class ServerResetMark {
public:
    static constexpr const char* kName = "QUILLON_PROBE_TEST_MARK";

    static bool place() {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        bool placed = false;
        if (!xcb_connection_has_error(connection)) {
            xcb_set_close_down_mode(connection, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
            xcb_intern_atom_reply_t* reply =
                xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(kName), kName), nullptr);
            placed = reply && reply->atom != XCB_ATOM_NONE;
            std::free(reply);
        }
        xcb_disconnect(connection);
        return placed;
    }
    // Whether `connection` still works and the server still knows the mark.
    static bool stillThere(xcb_connection_t* connection) {
        if (xcb_connection_has_error(connection)) return false;
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(kName), kName), nullptr);
        const bool there = reply && reply->atom != XCB_ATOM_NONE;
        std::free(reply);
        return there && !xcb_connection_has_error(connection);
    }
};

TEST_F(DisplayServerProbeTest, AServerWhoseFirstClientIsTheAppDoesNotResetBetweenTheProbeAndQt) {
    OwnXServer server;
    const QByteArray display = server.start();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";
    environment.set("DISPLAY", display);
    ASSERT_TRUE(ServerResetMark::place()) << "no mark could be placed on the server";

    // As the entry point does: probe, Qt connects, then the probe lets its connection go.
    DisplayServerProbe probe({withPlugin()});
    ASSERT_TRUE(probe.servers().xReachable);
    xcb_connection_t* qt = xcb_connect(nullptr, nullptr);
    probe.releaseXConnection();
    EXPECT_TRUE(ServerResetMark::stillThere(qt))
        << "the server reset under the connection that followed the probe (connection error "
        << xcb_connection_has_error(qt) << ")";
    xcb_disconnect(qt);
}

}  // namespace
}  // namespace quillon
