// A desktop's tray, as far as the status-notifier protocol goes, for the tray end-to-end
// test: the watcher that items register with, and the host's calls on an item.
//   status_notifier_tray serve <items file> [--no-host]
//       Owns org.kde.StatusNotifierWatcher on the session bus (a host is registered:
//       itself, unless --no-host: then only the hosts that call RegisterStatusNotifierHost,
//       each until its name leaves the bus, as a bar's watcher has them) and appends each
//       registered item's service name to the file, one a line; runs until killed.
//   status_notifier_tray describe <service>
//       Prints what a host reads of the item: "tooltip <title>", "menu <object path>",
//       "menu_labels <label>|<label>|…" (the top level of its DBusMenu layout, when it
//       exports one) and "pixmap <w>x<h> ink <left> <top> <right> <bottom>" per icon
//       size (the box of pixels with alpha ≥ 64; "ink none" when empty).
//   status_notifier_tray activate <service> <x> <y>
//       Calls Activate(x, y), as a host does on a primary click at that screen position.
// Exits 1 when a call fails.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <cstdio>

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    Watcher(QString itemsFile, bool selfHost) : itemsFile_(std::move(itemsFile)), selfHost_(selfHost) {
        // A host that leaves the bus is no longer registered.
        hostNames_.setConnection(QDBusConnection::sessionBus());
        hostNames_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&hostNames_, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& service) {
            hostNames_.removeWatchedService(service);
            if (!hosts_.removeAll(service)) return;
            emit StatusNotifierHostUnregistered();
        });
    }

    QStringList registeredItems() const { return items_; }
    bool isHostRegistered() const { return selfHost_ || !hosts_.isEmpty(); }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
        // An item may give its object path instead of a name: then the sender is the service.
        const QString name = service.startsWith(u'/') ? message.service() : service;
        if (items_.contains(name)) return;
        items_.append(name);
        QFile file(itemsFile_);
        if (file.open(QIODevice::Append)) file.write((name + u'\n').toUtf8());
        emit StatusNotifierItemRegistered(name);
    }
    void RegisterStatusNotifierHost(const QString& service, const QDBusMessage& message) {
        // A host names its own service; the sender stands for it where that is not on the bus.
        const bool owned = QDBusConnection::sessionBus().interface()->isServiceRegistered(service);
        const QString name = owned ? service : message.service();
        if (!hosts_.contains(name)) {
            hosts_.append(name);
            hostNames_.addWatchedService(name);
        }
        emit StatusNotifierHostRegistered();
    }

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    QString itemsFile_;
    bool selfHost_;
    QStringList items_;
    QStringList hosts_;
    QDBusServiceWatcher hostNames_;
};

struct Pixmap {
    int width = 0;
    int height = 0;
    QByteArray data;
};

const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.data;
    argument.endStructure();
    return argument;
}

QDBusVariant property(const QString& service, const QString& path, const QString& interface, const QString& name,
                      bool* ok) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << interface << name;
    const QDBusReply<QDBusVariant> reply = QDBusConnection::sessionBus().call(call);
    *ok = reply.isValid();
    if (!reply.isValid()) std::fprintf(stderr, "Get %s: %s\n", qPrintable(name), qPrintable(reply.error().message()));
    return reply.isValid() ? reply.value() : QDBusVariant();
}

// The box of pixels with alpha ≥ 64 of an ARGB32 pixmap in network byte order.
QString inkBox(const Pixmap& pixmap) {
    int left = pixmap.width, top = pixmap.height, right = -1, bottom = -1;
    const auto* pixels = reinterpret_cast<const uchar*>(pixmap.data.constData());
    if (pixmap.data.size() < qsizetype(pixmap.width) * pixmap.height * 4) return QStringLiteral("ink short");
    for (int y = 0; y < pixmap.height; ++y) {
        for (int x = 0; x < pixmap.width; ++x) {
            const quint32 argb = qFromBigEndian<quint32>(pixels + (qsizetype(y) * pixmap.width + x) * 4);
            if ((argb >> 24) < 64) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return QStringLiteral("ink none");
    return QStringLiteral("ink %1 %2 %3 %4").arg(left).arg(top).arg(right).arg(bottom);
}

int describe(const QString& service) {
    bool ok = false;
    const QDBusVariant tip = property(service, kItemPath, kItemInterface, QStringLiteral("ToolTip"), &ok);
    if (!ok) return 1;
    {
        // (s icon name, a(iiay) pixmaps, s title, s text)
        const QDBusArgument argument = tip.variant().value<QDBusArgument>();
        QString icon, title, text;
        argument.beginStructure();
        argument >> icon;
        argument.beginArray();
        while (!argument.atEnd()) {
            Pixmap skipped;
            argument >> skipped;
        }
        argument.endArray();
        argument >> title >> text;
        argument.endStructure();
        std::printf("tooltip %s\n", qPrintable(title));
    }
    const QDBusVariant menu = property(service, kItemPath, kItemInterface, QStringLiteral("Menu"), &ok);
    if (!ok) return 1;
    const QString menuPath = menu.variant().value<QDBusObjectPath>().path();
    std::printf("menu %s\n", qPrintable(menuPath));
    if (!menuPath.isEmpty() && menuPath != QStringLiteral("/NO_DBUSMENU")) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                                                           QStringLiteral("GetLayout"));
        call << 0 << 1 << QStringList{QStringLiteral("label")};
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
            std::fprintf(stderr, "GetLayout: %s\n", qPrintable(reply.errorMessage()));
            return 1;
        }
        // (u revision, (ia{sv}av) layout): the children are variants of the same structure.
        const QDBusArgument layout = reply.arguments().at(1).value<QDBusArgument>();
        int id = 0;
        QVariantMap properties;
        QStringList labels;
        layout.beginStructure();
        layout >> id >> properties;
        layout.beginArray();
        while (!layout.atEnd()) {
            QDBusVariant child;
            layout >> child;
            const QDBusArgument entry = child.variant().value<QDBusArgument>();
            int childId = 0;
            QVariantMap childProperties;
            entry.beginStructure();
            entry >> childId >> childProperties;
            entry.endStructure();
            const QString label = childProperties.value(QStringLiteral("label")).toString();
            if (!label.isEmpty()) labels << label;
        }
        layout.endArray();
        layout.endStructure();
        std::printf("menu_labels %s\n", qPrintable(labels.join(u'|')));
    }
    const QDBusVariant pixmaps = property(service, kItemPath, kItemInterface, QStringLiteral("IconPixmap"), &ok);
    if (!ok) return 1;
    const QDBusArgument argument = pixmaps.variant().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        Pixmap pixmap;
        argument >> pixmap;
        std::printf("pixmap %dx%d %s\n", pixmap.width, pixmap.height, qPrintable(inkBox(pixmap)));
    }
    argument.endArray();
    return 0;
}

int activate(const QString& service, int x, int y) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, kItemPath, kItemInterface, QStringLiteral("Activate"));
    call << x << y;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "Activate: %s\n", qPrintable(reply.errorMessage()));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "no session bus\n");
        return 1;
    }
    const QString mode = arguments.value(1);
    const bool noHost = arguments.size() == 4 && arguments[3] == QStringLiteral("--no-host");
    if (mode == QStringLiteral("serve") && (arguments.size() == 3 || noHost)) {
        Watcher watcher(arguments[2], !noHost);
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                    QDBusConnection::ExportAllProperties) ||
            !bus.registerService(kWatcherService)) {
            std::fprintf(stderr, "cannot own %s\n", qPrintable(kWatcherService));
            return 1;
        }
        return application.exec();
    }
    if (mode == QStringLiteral("describe") && arguments.size() == 3) return describe(arguments[2]);
    if (mode == QStringLiteral("activate") && arguments.size() == 5) {
        return activate(arguments[2], arguments[3].toInt(), arguments[4].toInt());
    }
    std::fprintf(stderr, "usage: status_notifier_tray serve <file> [--no-host] | describe <service> | activate <service> <x> <y>\n");
    return 2;
}

#include "StatusNotifierTray.moc"
