/*
 * Checks how the desktop's light or dark preference is read from the settings portal, without
 * needing a session bus. A fake portal object is exported over a private peer-to-peer D-Bus
 * connection inside the test process, and the object under test talks to it through the client
 * end. The tests drive both ways a value can arrive, the answer to a Read call and a
 * SettingChanged signal, and then the cases where the application palette has to decide. Replies
 * and signals travel through the event loop, so the tests wait for a visible effect before they
 * check counts.
 */
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServer>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/appearance/PortalColorScheme.h"
#include "platform/appearance/PortalDesktopAppearance.h"

using namespace quillon;

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// Wraps the value in one QDBusVariant for each level of depth, so depth 0 gives it back unchanged
// and depth 2 gives a variant holding a variant holding the value.
QVariant nested(const QVariant& value, int depth) {
    QVariant result = value;
    for (int i = 0; i < depth; ++i) result = QVariant::fromValue(QDBusVariant(result));
    return result;
}

}  // namespace

// The settings portal's Read, answering as real portals do: the value wrapped in
// one variant more than the signature says.
class FakePortalSettings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // The raw number as it goes over the wire: 1 reads as dark, 2 as light and 0 as no preference.
    uint scheme = 1;
    bool fails = false;
    int reads = 0;

public slots:
    QDBusVariant Read(const QString& group, const QString& key) {
        // Counted before the failure check, so refused calls show up in the number too.
        ++reads;
        if (fails || group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) {
            // Once an error reply is sent, Qt D-Bus ignores the slot's return value, so the empty
            // variant below never reaches the caller.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        // The return type already supplies the one variant of the signature; the inner
        // QDBusVariant adds the second layer that the reader has to peel off.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(scheme))));
    }
};

TEST(PortalColorScheme, UnwrapsNestedVariantsOfAnUnsignedNumber) {
    EXPECT_EQ(portalColorSchemeFromValue(QVariant(uint(1))), PortalColorScheme::dark);
    EXPECT_EQ(portalColorSchemeFromValue(nested(QVariant(uint(2)), 1)), PortalColorScheme::light);
    EXPECT_EQ(portalColorSchemeFromValue(nested(QVariant(uint(0)), 2)), PortalColorScheme::noPreference);
    // An unsigned number outside the known 0, 1 and 2 counts as no answer, not as no preference.
    EXPECT_EQ(portalColorSchemeFromValue(nested(QVariant(uint(7)), 2)), std::nullopt);
    EXPECT_EQ(portalColorSchemeFromValue(nested(QVariant(QStringLiteral("dark")), 2)), std::nullopt);
    // The type matters as well as the number: a signed 1 is refused although an unsigned 1 means
    // dark.
    EXPECT_EQ(portalColorSchemeFromValue(nested(QVariant(int(1)), 1)), std::nullopt);
    // Unwrapping has a depth limit: two layers are accepted, but twenty give no answer even around
    // a valid number.
    EXPECT_EQ(portalColorSchemeFromValue(nested(QVariant(uint(1)), 20)), std::nullopt);
    EXPECT_EQ(portalColorSchemeFromValue(QVariant()), std::nullopt);
}

// Holds both ends of the peer connection. Members are destroyed in reverse order, so the two
// connections and the server go before the portal object they serve.
class PortalDesktopAppearanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Connected before the client dials in, so the server's end of the connection cannot be
        // missed. The portal is registered on that end, where the client's calls arrive.
        QObject::connect(&server, &QDBusServer::newConnection, [this](const QDBusConnection& connection) {
            serverSide = std::make_unique<QDBusConnection>(connection);
            serverSide->registerObject(kPath, &portal, QDBusConnection::ExportAllSlots);
        });
        ASSERT_TRUE(server.isConnected()) << server.lastError().message().toStdString();
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToPeer(server.address(), QStringLiteral("appearance-test")));
        ASSERT_TRUE(client->isConnected());
        // The new connection is announced through the event loop. Without this wait a test could
        // call emitSettingChanged while serverSide is still null.
        ASSERT_TRUE(QTest::qWaitFor([this] { return serverSide != nullptr; }, 5000));
    }
    // Connection names are global to the process; giving this one up lets the next test open a
    // fresh connection under the same name.
    void TearDown() override { QDBusConnection::disconnectFromPeer(QStringLiteral("appearance-test")); }

    void emitSettingChanged(const QString& group, const QString& key, uint value) {
        auto signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        // The signal carries its value in a single variant, unlike the doubly wrapped answer of
        // Read, so a test that uses both covers both depths.
        signal << group << key << QVariant::fromValue(QDBusVariant(QVariant(value)));
        ASSERT_TRUE(serverSide->send(signal));
    }

    FakePortalSettings portal;
    QDBusServer server;
    std::unique_ptr<QDBusConnection> serverSide;
    std::unique_ptr<QDBusConnection> client;
};

TEST_F(PortalDesktopAppearanceTest, ReadsTheDoubleWrappedSchemeAndFollowsChanges) {
    portal.scheme = 1;
    // The service name is empty because a peer connection has no bus that could hand out names.
    PortalDesktopAppearance appearance(*client, QString());
    QSignalSpy changed(&appearance, &DesktopAppearance::changed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.portalScheme().has_value(); }, 5000));
    EXPECT_EQ(portal.reads, 1);
    EXPECT_EQ(appearance.portalScheme(), PortalColorScheme::dark);
    EXPECT_TRUE(appearance.prefersDark());

    emitSettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !appearance.prefersDark(); }, 5000));
    EXPECT_EQ(changed.count(), 2);  // light (the palette) → dark on the answer → light on the signal

    // Other settings are ignored: once a later change has arrived, they have been seen.
    emitSettingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 1);
    emitSettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"), 1);
    // Sent last on purpose: messages on one connection keep their order, so when this one shows
    // its effect the two before it have been delivered.
    emitSettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.portalScheme() == PortalColorScheme::noPreference; }, 5000));
    // Only the portal's own new answer is news (its readers, the tray among them, look at it itself).
    EXPECT_EQ(changed.count(), 3);
    // "No preference" leaves the palette in charge.
    EXPECT_EQ(appearance.prefersDark(), applicationPaletteIsDark());
}

TEST_F(PortalDesktopAppearanceTest, WithoutAnAnswerThePaletteDecides) {
    portal.fails = true;
    const QPalette original = QGuiApplication::palette();
    PortalDesktopAppearance appearance(*client, QString());
    // A second read behind the first: once it is answered, the first answer has been handled.
    auto probe = QDBusMessage::createMethodCall(QString(), kPath, kInterface, QStringLiteral("Read"));
    probe << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Uses the same connection as the object's own Read, which is what keeps the two answers in
    // order.
    QDBusPendingCallWatcher watcher(client->asyncCall(probe));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.isFinished(); }, 5000));
    EXPECT_EQ(portal.reads, 2);
    EXPECT_FALSE(appearance.portalScheme());
    EXPECT_EQ(appearance.prefersDark(), applicationPaletteIsDark());

    // The spy starts after the failed answer has been handled, so it counts the palette change
    // alone.
    QSignalSpy changed(&appearance, &DesktopAppearance::changed);
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QGuiApplication::setPalette(dark);
    EXPECT_TRUE(appearance.prefersDark());
    // There is no wait before this check, so the change has to be reported while setPalette is
    // still running.
    EXPECT_EQ(changed.count(), 1);
    // The palette belongs to the whole application and would leak into later tests. The check
    // after it also relies on the original palette being light.
    QGuiApplication::setPalette(original);
    EXPECT_FALSE(appearance.prefersDark());
}

TEST(PortalDesktopAppearance, NoPreferenceAndNoBusFallBackToThePalette) {
    // Looking up a name that was never opened yields a disconnected QDBusConnection, so no portal
    // answer can come and the palette decides from the start.
    PortalDesktopAppearance appearance(QDBusConnection(QStringLiteral("never-connected")), QString());
    EXPECT_FALSE(appearance.portalScheme());
    EXPECT_EQ(appearance.prefersDark(), applicationPaletteIsDark());
}

#include "DesktopAppearanceTest.moc"
