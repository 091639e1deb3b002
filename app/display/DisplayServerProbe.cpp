#include "app/display/DisplayServerProbe.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QStringList>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

namespace quillon {

namespace {

// A connection to the X display in DISPLAY, or null when there is none to be had.
xcb_connection_t* connectToXDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return nullptr;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (connection && !xcb_connection_has_error(connection)) return connection;
    // A connection that failed (xcb hands back an error object, never null) never ran
    // on the server, so closing it resets nothing.
    xcb_disconnect(connection);
    return nullptr;
}

// A compositor that started us may hand over a connected socket by its descriptor number
// instead of a name; Wayland's client library then uses that alone, and fails on a
// number that is not an open socket (Qt would abort there).
bool handedOverSocketIsOpen(const QByteArray& descriptor) {
    bool number = false;
    const int fd = descriptor.toInt(&number);
    struct stat status{};
    return number && fd >= 0 && ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

bool waylandDisplayReachable() {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) return handedOverSocketIsOpen(qgetenv("WAYLAND_SOCKET"));
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty()) name = QStringLiteral("wayland-0");
    if (!name.startsWith(QLatin1Char('/'))) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) return false;
        name = runtime + QLatin1Char('/') + name;
    }
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address{};
    if (size_t(path.size()) >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool reachable = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return reachable;
}

bool waylandPluginIn(const QStringList& folders) {
    for (const QString& folder : folders) {
        if (!QDir(folder).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty()) return true;
    }
    return false;
}

}  // namespace

QStringList qtPlatformPluginFolders() {
    QStringList folders;
    const QString platformFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformFolder.isEmpty()) folders << platformFolder;
    for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        folders << path + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

DisplayServerProbe::DisplayServerProbe(const QStringList& platformPluginFolders) {
    servers_.requestedPlatform = qgetenv("QT_QPA_PLATFORM");
    xConnection_ = connectToXDisplay();
    servers_.xReachable = xConnection_ != nullptr;
    // With X at hand the rest does not count.
    if (servers_.xReachable) return;
    servers_.waylandReachable = waylandDisplayReachable();
    servers_.waylandPluginInstalled = waylandPluginIn(platformPluginFolders);
}

DisplayServerProbe::~DisplayServerProbe() {
    releaseXConnection();
}

void DisplayServerProbe::releaseXConnection() {
    if (xConnection_) xcb_disconnect(xConnection_);
    xConnection_ = nullptr;
}

}  // namespace quillon
