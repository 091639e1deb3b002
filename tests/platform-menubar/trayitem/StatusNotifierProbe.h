#pragma once
// What a status-notifier host sees of the app's tray items on a test's session bus: a
// count of one signal of every item, and an item's properties, asked without blocking
// (the items answer from the test's own event loop).
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QObject>
#include <QTest>

namespace quillon::test {

inline const QString kStatusNotifierItemInterface = QStringLiteral("org.kde.StatusNotifierItem");

// Counts one signal of every status-notifier item on the bus at `busAddress`.
class ItemSignalCounter : public QObject {
    Q_OBJECT

public:
    ItemSignalCounter(const QString& busAddress, const QString& signal) : name_(QStringLiteral("counter-") + signal) {
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, name_);
        bus.connect(QString(), QString(), kStatusNotifierItemInterface, signal, this, SLOT(seen()));
    }
    ~ItemSignalCounter() override { QDBusConnection::disconnectFromBus(name_); }
    int count() const { return count_; }

    // Waits until every signal the item `service` sent so far has been counted: the bus
    // keeps one sender's messages to one receiver in order, so the item's answer to a
    // call from this counter's own connection comes after them.
    bool caughtUpWith(const QString& service) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                           QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
        call << kStatusNotifierItemInterface << QStringLiteral("Id");
        // Asked without blocking: the item answers from this very thread's event loop.
        QDBusPendingCall pending = QDBusConnection(name_).asyncCall(call);
        const bool answered = QTest::qWaitFor([&] { return pending.isFinished(); }, 10000);
        // The signals that came before the answer were handed on to this thread first.
        QCoreApplication::processEvents();
        return answered && !pending.isError();
    }

public slots:
    void seen() { ++count_; }

private:
    QString name_;
    int count_ = 0;
};

// A call on the session bus, answered from this very thread's event loop.
inline QDBusMessage callWithoutBlocking(const QDBusMessage& call) {
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call);
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 5000)) {
        return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("no answer within 5 s"));
    }
    return pending.reply();
}

inline QVariant itemProperty(const QString& service, const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << kStatusNotifierItemInterface << name;
    const QDBusMessage reply = callWithoutBlocking(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().front().value<QDBusVariant>().variant();
}

// The tooltip's title as a host reads it: ToolTip is (s icon, a(iiay) pixmaps, s title, s text).
inline QString toolTipTitle(const QString& service) {
    const QDBusArgument argument = itemProperty(service, QStringLiteral("ToolTip")).value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType) return QStringLiteral("(no tooltip)");
    QString icon, title, text;
    argument.beginStructure();
    argument >> icon;
    argument.beginArray();
    while (!argument.atEnd()) {
        argument.beginStructure();
        int width = 0, height = 0;
        QByteArray pixels;
        argument >> width >> height >> pixels;
        argument.endStructure();
    }
    argument.endArray();
    argument >> title >> text;
    argument.endStructure();
    return title;
}

}  // namespace quillon::test
