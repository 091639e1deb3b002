// What a screen reader finds of an application over AT-SPI, for the accessibility
// end-to-end test. It asks the session bus for the accessibility bus (org.a11y.Bus),
// looks among the applications registered there for one by its name, and walks its tree.
//   atspi_reader <application name>
//       Prints one line per object of the application's tree, parents before their
//       children and children in the order the application gives them:
//       "<depth>\t<role>\t<x>\t<y>\t<width>\t<height>\t<name>" (screen coordinates;
//       "-" for an object without a place). Exits 1, saying why, when there is no
//       accessibility bus yet or the application is not registered on it.
//   atspi_reader <application name> shown
//       Prints the names of the objects a reader meets, one a line, in tree order: only
//       visible objects, and only under visible parents.
//   atspi_reader <application name> actions <object name>
//       Prints the actions the first object of that name offers, one a line.
//   atspi_reader <application name> act <object name> <action>
//       Performs the action on the first object of that name that offers it, as a screen
//       reader does. An action that opens a menu holds its answer while the menu is open:
//       after a few seconds without one the action counts as done.
//   atspi_reader <application name> set-text <object name> <text>
//       Replaces the text of the first object of that name that takes text.
//   atspi_reader <application name> labels
//       Prints one line per combo box a reader meets: "<name>\t<labels>", the labels being
//       the names of the objects it is labelled by (its "labelled-by" relation), joined by "|".
//   atspi_reader <application name> description <object name>
//       Prints the description of the first object of that name.
//   atspi_reader <application name> focused
//       Prints "<role>\t<name>" of the object that has the keyboard focus (a reader speaks
//       it as the focus lands there); exits 1 when no shown object has it.
//   atspi_reader <application name> focus <object name>
//       Gives the keyboard focus to the first object of that name that a reader meets.
// Objects are looked for where a reader meets them: visible, in the tree, depth first.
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
#include <functional>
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
    // Deep enough for the controls inside a panel's scrolled page; a cycle in a broken tree ends here too.
    if (depth > 16) return;
    const auto role = call(bus, object, kAccessible, QStringLiteral("GetRoleName"));
    QString name = nameOf(bus, object);
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    out << depth << '\t' << (role ? role->first().toString() : QStringLiteral("?")) << '\t' << placeOf(bus, object)
        << '\t' << name << '\n';
    for (const ObjectReference& child : childrenOf(bus, object)) print(bus, child, depth + 1, out);
}

QStringList actionsOf(QDBusConnection bus, const ObjectReference& object) {
    QStringList names;
    const auto reply = call(bus, object, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions"));
    if (!reply) return names;
    // An array of (name, description, key binding).
    const QDBusArgument actions = reply->first().value<QDBusArgument>();
    actions.beginArray();
    while (!actions.atEnd()) {
        QString name, description, keyBinding;
        actions.beginStructure();
        actions >> name >> description >> keyBinding;
        actions.endStructure();
        names << name;
    }
    actions.endArray();
    return names;
}

// Whether the object is on screen for a reader: its state holds "visible" (state 30).
bool visible(QDBusConnection bus, const ObjectReference& object) {
    const auto reply = call(bus, object, kAccessible, QStringLiteral("GetState"));
    if (!reply) return false;
    QList<uint> words;
    const QVariant& states = reply->first();
    if (states.canConvert<QDBusArgument>()) {
        states.value<QDBusArgument>() >> words;
    } else {
        for (const QVariant& word : states.toList()) words << word.toUInt();
    }
    return !words.isEmpty() && (words.first() & (1u << 30)) != 0;
}

// The names of the objects a reader meets: visible ones, under visible parents.
void printShown(QDBusConnection bus, const ObjectReference& object, int depth, QTextStream& out) {
    if (depth > 30) return;
    for (const ObjectReference& child : childrenOf(bus, object)) {
        if (!visible(bus, child)) continue;
        QString name = nameOf(bus, child);
        name.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!name.isEmpty()) out << name << '\n';
        printShown(bus, child, depth + 1, out);
    }
}

// The first object named `name` that a reader meets under `object` and for which
// `accept` holds.
std::optional<ObjectReference> find(QDBusConnection bus, const ObjectReference& object, const QString& name,
                                    const std::function<bool(const ObjectReference&)>& accept, int depth = 0) {
    if (depth > 30) return std::nullopt;
    if (depth > 0 && !visible(bus, object)) return std::nullopt;
    if (nameOf(bus, object) == name && accept(object)) return object;
    for (const ObjectReference& child : childrenOf(bus, object)) {
        if (auto found = find(bus, child, name, accept, depth + 1)) return found;
    }
    return std::nullopt;
}

// The names of the objects `object` is labelled by (relation ATSPI_RELATION_LABELLED_BY).
QStringList labelsOf(QDBusConnection bus, const ObjectReference& object) {
    constexpr uint kLabelledBy = 2;
    QStringList names;
    const auto reply = call(bus, object, kAccessible, QStringLiteral("GetRelationSet"));
    if (!reply) return names;
    // An array of (relation type, array of objects).
    const QDBusArgument relations = reply->first().value<QDBusArgument>();
    relations.beginArray();
    while (!relations.atEnd()) {
        uint type = 0;
        QList<ObjectReference> targets;
        relations.beginStructure();
        relations >> type >> targets;
        relations.endStructure();
        if (type != kLabelledBy) continue;
        for (const ObjectReference& target : targets) names << nameOf(bus, target);
    }
    relations.endArray();
    return names;
}

// Every combo box a reader meets, with the names of its labels.
void printLabels(QDBusConnection bus, const ObjectReference& object, int depth, QTextStream& out) {
    if (depth > 30) return;
    for (const ObjectReference& child : childrenOf(bus, object)) {
        if (!visible(bus, child)) continue;
        const auto role = call(bus, child, kAccessible, QStringLiteral("GetRoleName"));
        if (role && role->first().toString() == QLatin1String("combo box")) {
            out << nameOf(bus, child) << '\t' << labelsOf(bus, child).join(QLatin1Char('|')) << '\n';
            continue;  // a combo box's entries are no pickers of their own
        }
        printLabels(bus, child, depth + 1, out);
    }
}

// Whether the object has the keyboard focus: its state holds "focused" (state 12) and
// "showing" (state 25: on screen now, not a menu left hidden).
bool focused(QDBusConnection bus, const ObjectReference& object) {
    const auto reply = call(bus, object, kAccessible, QStringLiteral("GetState"));
    if (!reply) return false;
    QList<uint> words;
    const QVariant& states = reply->first();
    if (states.canConvert<QDBusArgument>()) {
        states.value<QDBusArgument>() >> words;
    } else {
        for (const QVariant& word : states.toList()) words << word.toUInt();
    }
    return !words.isEmpty() && (words.first() & (1u << 12)) != 0 && (words.first() & (1u << 25)) != 0;
}

// The shown object under `object` that has the keyboard focus.
std::optional<ObjectReference> findFocused(QDBusConnection bus, const ObjectReference& object, int depth = 0) {
    if (depth > 30) return std::nullopt;
    if (depth > 0 && !visible(bus, object)) return std::nullopt;
    if (depth > 0 && focused(bus, object)) return object;
    for (const ObjectReference& child : childrenOf(bus, object)) {
        if (auto found = findFocused(bus, child, depth + 1)) return found;
    }
    return std::nullopt;
}

int fail(const QString& reason) {
    std::fprintf(stderr, "atspi_reader: %s\n", qPrintable(reason));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc < 2) return fail(QStringLiteral("usage: atspi_reader <application name> [actions|act|set-text ...]"));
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
        const QStringList rest = QCoreApplication::arguments().mid(2);
        if (rest.isEmpty()) {
            print(bus, application, 0, out);
            return 0;
        }
        const QString& command = rest.first();
        const QString target = rest.value(1);
        if (command == QLatin1String("shown") && rest.size() == 1) {
            printShown(bus, application, 0, out);
            return 0;
        }
        if (command == QLatin1String("labels") && rest.size() == 1) {
            printLabels(bus, application, 0, out);
            return 0;
        }
        if (command == QLatin1String("description") && rest.size() == 2) {
            const auto object = find(bus, application, target, [](const ObjectReference&) { return true; });
            if (!object) return fail(QStringLiteral("no object is named \"%1\"").arg(target));
            const auto reply = call(bus, *object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {kAccessible, QStringLiteral("Description")});
            out << (reply ? reply->first().value<QDBusVariant>().variant().toString() : QString()) << '\n';
            return 0;
        }
        if (command == QLatin1String("focused") && rest.size() == 1) {
            const auto object = findFocused(bus, application);
            if (!object) return fail(QStringLiteral("no shown object has the keyboard focus"));
            const auto role = call(bus, *object, kAccessible, QStringLiteral("GetRoleName"));
            out << (role ? role->first().toString() : QStringLiteral("?")) << '\t' << nameOf(bus, *object) << '\n';
            return 0;
        }
        if (command == QLatin1String("focus") && rest.size() == 2) {
            const auto object = find(bus, application, target, [](const ObjectReference&) { return true; });
            if (!object) return fail(QStringLiteral("no object is named \"%1\"").arg(target));
            if (!call(bus, *object, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GrabFocus"))) {
                return fail(QStringLiteral("\"%1\" refused the focus").arg(target));
            }
            return 0;
        }
        if (command == QLatin1String("actions") && rest.size() == 2) {
            const auto object = find(bus, application, target, [](const ObjectReference&) { return true; });
            if (!object) return fail(QStringLiteral("no object is named \"%1\"").arg(target));
            for (const QString& action : actionsOf(bus, *object)) out << action << '\n';
            return 0;
        }
        if (command == QLatin1String("act") && rest.size() == 3) {
            const QString action = rest.at(2);
            const auto object = find(bus, application, target, [&](const ObjectReference& candidate) {
                return actionsOf(bus, candidate).contains(action);
            });
            if (!object) return fail(QStringLiteral("no object named \"%1\" offers \"%2\"").arg(target, action));
            const int index = int(actionsOf(bus, *object).indexOf(action));
            QDBusMessage message = QDBusMessage::createMethodCall(object->service, object->path.path(),
                                                                  QStringLiteral("org.a11y.atspi.Action"),
                                                                  QStringLiteral("DoAction"));
            message.setArguments({index});
            const QDBusMessage reply = bus.call(message, QDBus::Block, 3000);
            if (reply.type() == QDBusMessage::ErrorMessage &&
                reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
                return fail(QStringLiteral("\"%1\" on \"%2\": %3").arg(action, target, reply.errorMessage()));
            }
            return 0;
        }
        if (command == QLatin1String("set-text") && rest.size() == 3) {
            const auto object = find(bus, application, target, [&](const ObjectReference& candidate) {
                return call(bus, candidate, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetCharacterCount"))
                    .has_value();
            });
            if (!object) return fail(QStringLiteral("no object named \"%1\" takes text").arg(target));
            if (!call(bus, *object, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("SetTextContents"),
                      {rest.at(2)})) {
                return fail(QStringLiteral("\"%1\" refused its new text").arg(target));
            }
            return 0;
        }
        return fail(QStringLiteral("unknown command: ") + rest.join(QLatin1Char(' ')));
    }
    return fail(QStringLiteral("%1 is not registered; registered: %2").arg(wanted, registered.join(QStringLiteral(", "))));
}
