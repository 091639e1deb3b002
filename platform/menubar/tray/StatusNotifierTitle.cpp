/*
 * Stands in for Qt's tray item on the icon's own bus connection and passes on what it does not
 * answer itself. takeOverNewest finds the item and swaps the objects; from then on handleMessage
 * sends property calls to answerProperties and method calls to callAdaptor, and both work on Qt's
 * adaptor, apart from the Title. In the other direction the adaptor's signals reach the relay
 * slots and leave through sendSignal. The first untaken number is shared by the whole process, so
 * a takeover has to follow the making of its icon before another icon is made.
 */
#include "platform/menubar/tray/StatusNotifierTitle.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaMethod>
#include <QVariantMap>
#include <array>

namespace quillon::tray {

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QLatin1String kTitle("Title");
// How many of Qt's item numbers past the last one taken are looked at.
constexpr int kItemLookAhead = 64;
// The lowest item number of this process not taken over yet.
int firstUntakenItem = 1;

// Knows the adaptor by the interface name in its class info, so no private Qt class is needed.
// Null means the object is not a status-notifier item, and takeOverNewest passes it over.
QObject* itemAdaptor(QObject* item) {
    for (QDBusAbstractAdaptor* adaptor : item->findChildren<QDBusAbstractAdaptor*>(Qt::FindDirectChildrenOnly)) {
        const QMetaObject* meta = adaptor->metaObject();
        const int info = meta->indexOfClassInfo("D-Bus Interface");
        if (info >= 0 && QLatin1String(meta->classInfo(info).value()) == kItemInterface) return adaptor;
    }
    return nullptr;
}

}  // namespace

// Looks at 64 numbers and keeps the highest that holds an untaken item. With firstUntakenItem at 3
// the numbers 3 to 66 are tried; if 3 and 5 both hold items, 5 is taken and the next search starts
// at 6, so 3 stays Qt's own.
StatusNotifierTitle* StatusNotifierTitle::takeOverNewest(QObject* icon) {
    const QString prefix = QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
    int newest = 0;
    QObject* item = nullptr;
    for (int number = firstUntakenItem; number < firstUntakenItem + kItemLookAhead; ++number) {
        // This constructor only looks up a connection by name and opens none; a number Qt has not
        // used gives one that is not connected.
        const QDBusConnection connection(prefix + QString::number(number));
        if (!connection.isConnected()) continue;
        QObject* registered = connection.objectRegisteredAt(kItemPath);
        if (!registered || qobject_cast<StatusNotifierTitle*>(registered) || !itemAdaptor(registered)) continue;
        newest = number;
        item = registered;
    }
    if (!item) return nullptr;
    firstUntakenItem = newest + 1;
    QDBusConnection connection(prefix + QString::number(newest));
    auto* title = new StatusNotifierTitle(connection, itemAdaptor(item), icon);
    // A path holds one object, so Qt's item has to leave before the virtual object can be
    // registered. The item itself lives on, and its adaptor keeps answering through the new
    // object.
    connection.unregisterObject(kItemPath);
    if (!connection.registerVirtualObject(kItemPath, title, QDBusConnection::SingleNode)) {
        connection.registerObject(kItemPath, item);  // Qt's item answers as before
        // Deleted after Qt's item is back on the path: the destructor then finds another object
        // there and leaves the registration alone.
        delete title;
        return nullptr;
    }
    return title;
}

StatusNotifierTitle::StatusNotifierTitle(const QDBusConnection& connection, QObject* adaptor, QObject* icon)
    : QDBusVirtualObject(icon), connection_(connection), adaptor_(adaptor), title_(QCoreApplication::applicationName()) {
    // Qt's item tells of its changes through its adaptor's signals; they go out from here.
    const QMetaObject* meta = adaptor->metaObject();
    const QMetaMethod relay = staticMetaObject.method(staticMetaObject.indexOfSlot("relaySignal()"));
    const QMetaMethod relayStatus = staticMetaObject.method(staticMetaObject.indexOfSlot("relayStatus(QString)"));
    // Starting at methodOffset leaves out what QObject declares; its destroyed() has no parameters
    // and would otherwise be sent on the bus as well.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod signal = meta->method(i);
        if (signal.methodType() != QMetaMethod::Signal) continue;
        if (signal.parameterCount() == 0) connect(adaptor, signal, this, relay);
        else if (signal.methodSignature() == "NewStatus(QString)") connect(adaptor, signal, this, relayStatus);
    }
}

StatusNotifierTitle::~StatusNotifierTitle() {
    // Normally Qt's clean-up of the icon has removed it from the connection already.
    if (connection_.isConnected() && connection_.objectRegisteredAt(kItemPath) == this) {
        connection_.unregisterObject(kItemPath);
    }
}

void StatusNotifierTitle::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    sendSignal(QStringLiteral("NewTitle"));
}

// One slot serves all signals without parameters: the index of the signal that called it gives the
// name to send. Called directly, it has no sender and does nothing.
void StatusNotifierTitle::relaySignal() {
    if (!sender()) return;
    sendSignal(QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()));
}

void StatusNotifierTitle::relayStatus(const QString& status) {
    sendSignal(QStringLiteral("NewStatus"), {status});
}

void StatusNotifierTitle::sendSignal(const QString& name, const QVariantList& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(kItemPath, kItemInterface, name);
    signal.setArguments(arguments);
    connection_.send(signal);
}

// True tells QtDBus that the message has been dealt with here, false leaves it to QtDBus. Once Qt
// has deleted the adaptor the guarded pointer is null and everything is declined.
bool StatusNotifierTitle::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage || !adaptor_) return false;
    if (message.interface() == kPropertiesInterface) return answerProperties(message);
    // D-Bus lets a caller leave the interface out, so a call without one is tried as a method of
    // the item.
    if (message.interface().isEmpty() || message.interface() == kItemInterface) {
        if (callAdaptor(message)) return true;
        connection_.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                  QStringLiteral("No method %1 on %2").arg(message.member(), kItemInterface)));
        return true;
    }
    // Introspection and the rest: Qt's own handling, from introspect() below.
    Q_UNUSED(connection);
    return false;
}

// The first argument of a properties call names the interface asked about; a call about another
// one is declined.
bool StatusNotifierTitle::answerProperties(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.isEmpty() || arguments.front().toString() != kItemInterface) return false;
    const QString member = message.member();
    if (member == QLatin1String("Get") && arguments.size() == 2) {
        const QString name = arguments.at(1).toString();
        // A name the adaptor does not have reads as an invalid QVariant, which becomes the error
        // reply below.
        const QVariant value = name == kTitle ? QVariant(title_) : adaptor_->property(name.toUtf8().constData());
        if (!value.isValid()) {
            connection_.send(message.createErrorReply(QDBusError::UnknownProperty, QStringLiteral("No property ") + name));
        } else {
            // Get must reply with a D-Bus variant, so the value is wrapped; sent bare it would go
            // out under its own type. In GetAll the map type already makes its values variants.
            connection_.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        }
        return true;
    }
    if (member == QLatin1String("GetAll") && arguments.size() == 1) {
        QVariantMap all;
        const QMetaObject* meta = adaptor_->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.isReadable()) all.insert(QString::fromLatin1(property.name()), property.read(adaptor_));
        }
        // Inserted after the loop so that it replaces the Title the adaptor may have put in the
        // map.
        all.insert(kTitle, title_);
        connection_.send(message.createReply(QVariant::fromValue(all)));
        return true;
    }
    if (member == QLatin1String("Set")) {
        connection_.send(message.createErrorReply(QDBusError::PropertyReadOnly, QStringLiteral("Read-only")));
        return true;
    }
    return false;
}

// Finds the slot by name, number of arguments and their types, trying overloads in turn. False
// means that no slot has the name, and the caller then replies with an unknown method. A slot
// taking two ints but called with two strings is found by name and does not fit, so the error is
// sent here and the result is true.
bool StatusNotifierTitle::callAdaptor(const QDBusMessage& message) {
    const QByteArray member = message.member().toLatin1();
    const QVariantList arguments = message.arguments();
    const QMetaObject* meta = adaptor_->metaObject();
    bool named = false;  // the item has a method of that name
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot || method.name() != member) continue;
        named = true;
        if (method.parameterCount() != arguments.size() || arguments.size() > 4) continue;
        // The generic arguments hold bare pointers into these values, so the values must stay in
        // place until the slot has run.
        std::array<QVariant, 4> values;
        std::array<QGenericArgument, 4> passed;
        bool fits = true;
        for (int j = 0; j < arguments.size() && fits; ++j) {
            values[j] = arguments.at(j);
            // Only a value of the parameter's own D-Bus type fits: QVariant would turn
            // words into 0 and a list into nothing.
            fits = values[j].metaType() == method.parameterMetaType(j);
            passed[j] = QGenericArgument(method.parameterMetaType(j).name(), values[j].constData());
        }
        if (!fits) continue;
        // A direct call finishes before the reply is sent, so the reply tells the caller that the
        // work is done. Unused places hold empty arguments, which invoke ignores.
        method.invoke(adaptor_, Qt::DirectConnection, passed[0], passed[1], passed[2], passed[3]);
        if (!message.isReplyRequired()) return true;
        connection_.send(message.createReply());
        return true;
    }
    if (!named) return false;
    if (message.isReplyRequired()) {
        connection_.send(message.createErrorReply(
            QDBusError::InvalidArgs, QStringLiteral("Arguments of type %1 do not fit %2").arg(message.signature(), message.member())));
    }
    return true;
}

// The description is the XML text Qt keeps in the adaptor's class info; without an adaptor or that
// entry it is empty.
QString StatusNotifierTitle::introspect(const QString&) const {
    if (!adaptor_) return {};
    const QMetaObject* meta = adaptor_->metaObject();
    const int info = meta->indexOfClassInfo("D-Bus Introspection");
    return info >= 0 ? QString::fromUtf8(meta->classInfo(info).value()) : QString();
}

}  // namespace quillon::tray
