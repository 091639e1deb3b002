// What a screen reader finds of an application over AT-SPI, for the accessibility
// end-to-end test. It asks the session bus for the accessibility bus (org.a11y.Bus),
// looks among the applications registered there for one by its name, and walks its tree.
//   atspi_reader <application name>
//       Prints one line per object of the application's tree, parents before their
//       children and children in the order the application gives them:
//       "<depth>\t<role>\t<x>\t<y>\t<width>\t<height>\t<name>" (screen coordinates;
//       "-" for an object without a place). Exits 1, saying why, when there is no
//       accessibility bus yet or the application is not registered on it.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// An object on the accessibility bus: the connection that serves it and its path.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace {

std::optional<QList<QVariant>> call(QDBusConnection bus, const ObjectReference& object, const QString& interface,
                                    const QString& method, const QList<QVariant>& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path.path(), interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, 60000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return reply.arguments();
}

QList<ObjectReference> childrenOf(QDBusConnection bus, const ObjectReference& object) {
    QList<ObjectReference> children;
    if (const auto reply = call(bus, object, kAccessible, QStringLiteral("GetChildren"))) {
        reply->first().value<QDBusArgument>() >> children;
    }
    return children;
}

QString nameOf(QDBusConnection bus, const ObjectReference& object) {
    const auto reply = call(bus, object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                            {kAccessible, QStringLiteral("Name")});
    return reply ? reply->first().value<QDBusVariant>().variant().toString() : QString();
}

QString placeOf(QDBusConnection bus, const ObjectReference& object) {
    // Coordinates relative to the screen (ATSPI_COORD_TYPE_SCREEN).
    const auto reply = call(bus, object, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"),
                            {QVariant::fromValue(uint(0))});
    if (!reply) return QStringLiteral("-\t-\t-\t-");
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument extents = reply->first().value<QDBusArgument>();
    extents.beginStructure();
    extents >> x >> y >> width >> height;
    extents.endStructure();
    return QStringLiteral("%1\t%2\t%3\t%4").arg(x).arg(y).arg(width).arg(height);
}

void print(QDBusConnection bus, const ObjectReference& object, int depth, QTextStream& out) {
    // Deep enough for a window's buttons; a cycle in a broken tree ends here too.
    if (depth > 8) return;
    const auto role = call(bus, object, kAccessible, QStringLiteral("GetRoleName"));
    QString name = nameOf(bus, object);
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    out << depth << '\t' << (role ? role->first().toString() : QStringLiteral("?")) << '\t' << placeOf(bus, object)
        << '\t' << name << '\n';
    for (const ObjectReference& child : childrenOf(bus, object)) print(bus, child, depth + 1, out);
}

int fail(const QString& reason) {
    std::fprintf(stderr, "atspi_reader: %s\n", qPrintable(reason));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2) return fail(QStringLiteral("usage: atspi_reader <application name>"));
    const QString wanted = QString::fromLocal8Bit(argv[1]);
    qDBusRegisterMetaType<ObjectReference>();
    qDBusRegisterMetaType<QList<ObjectReference>>();

    const auto address = call(QDBusConnection::sessionBus(),
                              {QStringLiteral("org.a11y.Bus"), QDBusObjectPath(QStringLiteral("/org/a11y/bus"))},
                              QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    if (!address) return fail(QStringLiteral("no accessibility bus: nobody answers org.a11y.Bus on the session bus"));
    QDBusConnection bus = QDBusConnection::connectToBus(address->first().toString(), QStringLiteral("a11y"));
    if (!bus.isConnected()) return fail(QStringLiteral("cannot connect to the accessibility bus ") + address->first().toString());

    const ObjectReference desktop{QStringLiteral("org.a11y.atspi.Registry"), QDBusObjectPath(kRootPath)};
    QStringList registered;
    for (const ObjectReference& application : childrenOf(bus, desktop)) {
        const QString name = nameOf(bus, application);
        if (name != wanted) {
            registered << name;
            continue;
        }
        QTextStream out(stdout);
        print(bus, application, 0, out);
        return 0;
    }
    return fail(QStringLiteral("%1 is not registered; registered: %2").arg(wanted, registered.join(QStringLiteral(", "))));
}
