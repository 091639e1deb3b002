// The icon search against hostile servers and files: endless and oversized
// bodies, decompression bombs, and addresses inside the user's own machine or
// network reached from a public site through links and redirects.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>

#include "EncodedImage.h"
#include "FixtureHttpServer.h"
#include "HostileImages.h"
#include "PeakMemory.h"
#include "platform/foundation/FakeTime.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/icons/WebsiteIconFetch.h"
#include "quick-launch/icons/WebsiteIconFetcher.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

// The "public" site lives on 127.0.0.1 and a machine inside the user's network on
// 127.0.0.2. The policy is the real one except that 127.0.0.1 counts as public, so the
// site can be reached at all; 127.0.0.2 stays what it is, loopback.
class HostileFetchTest : public ::testing::Test {
protected:
    FixtureHttpServer site;
    FixtureHttpServer inside{QHostAddress(QStringLiteral("127.0.0.2"))};
    std::map<QString, int> lookups;

    WebsiteAddressPolicy policy() {
        WebsiteAddressPolicy policy;
        policy.resolve = [this](const QString& host, QObject*, std::function<void(QList<QHostAddress>)> done) {
            ++lookups[host];
            if (host == QLatin1String("public.test")) return done({QHostAddress(QStringLiteral("127.0.0.1"))});
            if (host == QLatin1String("router.test")) return done({QHostAddress(QStringLiteral("127.0.0.2"))});
            // A name with one public and one inner address is refused as a whole.
            if (host == QLatin1String("mixed.test"))
                return done({QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.0.2"))});
            // The same mixed answer for a site whose home page is asked for.
            if (host == QLatin1String("mixed-origin.test"))
                return done({QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.0.2"))});
            done({});
        };
        policy.classify = [](const QHostAddress& address) {
            return address == QHostAddress(QStringLiteral("127.0.0.1")) ? AddressClass::publicAddress
                                                                        : WebsiteAddressPolicy::classOf(address);
        };
        return policy;
    }

    QString publicBase() const { return site.base(QStringLiteral("public.test")); }
    QByteArray insideURL(const QString& host, const QByteArray& path) const { return (inside.base(host) + QString::fromLatin1(path)).toUtf8(); }

    std::optional<QByteArray> fetch(const QString& url, qint64* elapsed = nullptr) {
        std::optional<std::optional<QByteArray>> answer;
        QElapsedTimer clock;
        clock.start();
        WebsiteIconFetch::start(url, [&](std::optional<QByteArray> png) { answer = std::move(png); }, policy());
        QDeadlineTimer deadline(20000);
        while (!answer && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (elapsed) *elapsed = clock.elapsed();
        EXPECT_TRUE(answer.has_value()) << "no answer";
        return answer.value_or(std::nullopt);
    }
};

TEST_F(HostileFetchTest, NeverConnectsInsideFromAPublicSiteThroughLinksOrRedirects) {
    site.serve("/", {200,
                     "<link rel=icon href=" + insideURL(QStringLiteral("router.test"), "/a.png") + ">" +
                         "<link rel=icon href=" + insideURL(QStringLiteral("127.0.0.2"), "/b.png") + ">" +
                         "<link rel=icon href=" + insideURL(QStringLiteral("[::ffff:127.0.0.2]"), "/c.png") + ">" +
                         "<link rel=icon href=" + insideURL(QStringLiteral("mixed.test"), "/d.png") + ">" +
                         "<link rel=icon href=/hop.png><link rel=icon href=/named-hop.png>",
                     "text/html"});
    site.serve("/hop.png", {302, {}, "text/plain", true, insideURL(QStringLiteral("127.0.0.2"), "/e.png")});
    site.serve("/named-hop.png", {307, {}, "text/plain", true, insideURL(QStringLiteral("router.test"), "/f.png")});
    site.serve("/favicon.ico", {301, {}, "text/plain", true, insideURL(QStringLiteral("127.0.0.2"), "/g.png")});
    inside.serve("/a.png", {200, encodedImage(16, 16, "PNG", Qt::red)});

    EXPECT_FALSE(fetch(publicBase()).has_value());
    EXPECT_EQ(inside.connections, 0);
    EXPECT_EQ(site.paths(), (std::vector<QByteArray>{"/", "/hop.png", "/named-hop.png", "/favicon.ico"}));
    // The public site was asked for by its name, each name looked up once.
    for (const auto& request : site.requests) EXPECT_TRUE(request.headers.value("host").startsWith("public.test:"));
    EXPECT_EQ(lookups[QStringLiteral("public.test")], 1);
    EXPECT_EQ(lookups[QStringLiteral("router.test")], 1);

    // A redirect of the home page itself goes nowhere either; the root icon is still tried.
    site.requests.clear();
    site.serve("/", {302, {}, "text/plain", true, insideURL(QStringLiteral("127.0.0.2"), "/")});
    site.serve("/favicon.ico", {200, encodedImage(16, 16, "PNG", Qt::red)});
    EXPECT_TRUE(fetch(publicBase()).has_value());
    EXPECT_EQ(inside.connections, 0);
    EXPECT_EQ(site.paths(), (std::vector<QByteArray>{"/", "/favicon.ico"}));
}

TEST_F(HostileFetchTest, ASiteWhoseNameAlsoResolvesInsideOpensNoInsideClass) {
    // The name answers with a public and an inner address: its links to the inner
    // machine, by name and by literal, and a redirect there are all refused.
    const QByteArray page = "<link rel=icon href=" + insideURL(QStringLiteral("router.test"), "/a.png") + ">" +
                            "<link rel=icon href=" + insideURL(QStringLiteral("127.0.0.2"), "/b.png") + ">" +
                            "<link rel=icon href=/hop.png>";
    site.serve("/", {200, page, "text/html"});
    site.serve("/hop.png", {302, {}, "text/plain", true, insideURL(QStringLiteral("127.0.0.2"), "/c.png")});
    for (const char* path : {"/a.png", "/b.png", "/c.png"}) inside.serve(path, {200, encodedImage(16, 16, "PNG", Qt::red)});

    // Such a name is refused as a whole, as any link's would be: nothing is dialled.
    EXPECT_FALSE(fetch(site.base(QStringLiteral("mixed-origin.test"))).has_value());
    EXPECT_EQ(inside.connections, 0);
    EXPECT_TRUE(site.requests.empty());
}

TEST(WebsiteAddressPolicy, OnlyAnOriginWhollyInOneClassOpensThatClass) {
    const WebsiteAddressPolicy policy;
    const auto addresses = [](std::initializer_list<const char*> texts) {
        QList<QHostAddress> list;
        for (const char* text : texts) list << QHostAddress(QString::fromLatin1(text));
        return list;
    };
    const std::vector<std::pair<QList<QHostAddress>, std::set<AddressClass>>> cases{
        {addresses({"93.184.216.34"}), {}},
        {addresses({"192.168.1.1"}), {AddressClass::privateUse}},
        {addresses({"192.168.1.1", "10.0.0.1"}), {AddressClass::privateUse}},
        {addresses({"127.0.0.1", "::1"}), {AddressClass::loopback}},
        // A public address beside an inner one: the answer counts as public.
        {addresses({"93.184.216.34", "127.0.0.1"}), {}},
        {addresses({"10.0.0.1", "93.184.216.34"}), {}},
        {addresses({"93.184.216.34", "192.168.1.1"}), {}},
        {addresses({"93.184.216.34", "169.254.169.254"}), {}},
        {addresses({"93.184.216.34", "100.64.0.1"}), {}},
        {addresses({"2606:2800:220:1::1", "::1"}), {}},
        // Two inner classes: neither is wholly the origin's.
        {addresses({"127.0.0.1", "192.168.1.1"}), {}},
        {addresses({"169.254.169.254", "10.0.0.1"}), {}},
        {{}, {}},
    };
    for (const auto& [answer, expected] : cases) {
        QStringList texts;
        for (const auto& address : answer) texts << address.toString();
        EXPECT_EQ(policy.originClasses(answer), expected) << texts.join(QLatin1Char(' ')).toStdString();
    }
    // With what a mixed origin opens, its links to the metadata service and the router are refused.
    const auto opened = policy.originClasses(addresses({"93.184.216.34", "169.254.169.254", "192.168.1.1"}));
    EXPECT_FALSE(policy.allows(addresses({"169.254.169.254"}), opened));
    EXPECT_FALSE(policy.allows(addresses({"192.168.1.1"}), opened));
}

TEST_F(HostileFetchTest, ASiteInsideTheNetworkMayUseItsOwnRange) {
    // The user's own router: its page and an icon on another loopback name are fine.
    inside.serve("/", {200, "<link rel=icon href=" + insideURL(QStringLiteral("router.test"), "/icon.png") + ">", "text/html"});
    inside.serve("/icon.png", {200, encodedImage(16, 16, "PNG", Qt::red)});
    EXPECT_TRUE(fetch(inside.base()).has_value());
    EXPECT_EQ(inside.paths(), (std::vector<QByteArray>{"/", "/icon.png"}));
    EXPECT_EQ(inside.requests[1].headers.value("host"), "router.test:" + QByteArray::number(inside.port()));
}

TEST_F(HostileFetchTest, AnEndlessErrorBodyIsNotReadAtAll) {
    // Both answers never end; the search ends at once all the same.
    auto endless = [](int status) {
        FixtureHttpServer::Response response(status, QByteArray(65536, 'z'), "text/html");
        response.endless = true;
        return response;
    };
    site.serve("/", endless(404));
    site.serve("/favicon.ico", endless(500));
    qint64 elapsed = 0;
    EXPECT_FALSE(fetch(publicBase(), &elapsed).has_value());
    EXPECT_EQ(site.paths(), (std::vector<QByteArray>{"/", "/favicon.ico"}));
    EXPECT_LT(elapsed, 5000);
    // What the kernel's buffers took before the app hung up, not a stream read to its end.
    EXPECT_LT(site.endlessBytesSent, 16LL * 1024 * 1024);
}

TEST_F(HostileFetchTest, AFloodBodyStopsAtItsLimit) {
    auto flood = [](int status, const QByteArray& type) {
        FixtureHttpServer::Response response(status, QByteArray(65536, ' '), type);
        response.endless = true;
        return response;
    };
    // A page that never ends is read up to its limit and scanned; an icon that never ends is refused.
    site.serve("/", flood(200, "text/html"));
    site.serve("/favicon.ico", flood(200, "image/png"));
    qint64 elapsed = 0;
    EXPECT_FALSE(fetch(publicBase(), &elapsed).has_value());
    EXPECT_EQ(site.paths(), (std::vector<QByteArray>{"/", "/favicon.ico"}));
    EXPECT_LT(elapsed, 5000);
    EXPECT_LT(site.endlessBytesSent, 16LL * 1024 * 1024);
}

TEST(WebsiteAddressPolicy, ClassesOfSpecialAddresses) {
    const std::vector<std::pair<const char*, AddressClass>> cases{
        {"93.184.216.34", AddressClass::publicAddress},  {"2606:2800:220:1::1", AddressClass::publicAddress},
        {"127.0.0.1", AddressClass::loopback},           {"127.255.0.9", AddressClass::loopback},
        {"::1", AddressClass::loopback},                 {"::ffff:127.0.0.1", AddressClass::loopback},
        {"10.1.2.3", AddressClass::privateUse},          {"172.16.0.1", AddressClass::privateUse},
        {"172.31.255.255", AddressClass::privateUse},    {"172.32.0.1", AddressClass::publicAddress},
        {"192.168.1.1", AddressClass::privateUse},       {"169.254.169.254", AddressClass::linkLocal},
        {"fe80::1", AddressClass::linkLocal},            {"fd00::1", AddressClass::uniqueLocal},
        {"fc12::1", AddressClass::uniqueLocal},          {"100.64.0.1", AddressClass::sharedCGNAT},
        {"100.128.0.1", AddressClass::publicAddress},    {"224.0.0.1", AddressClass::multicast},
        {"ff02::1", AddressClass::multicast},            {"0.0.0.0", AddressClass::unspecified},
        {"::", AddressClass::unspecified},               {"255.255.255.255", AddressClass::broadcast},
        {"240.0.0.1", AddressClass::reserved},           {"192.0.2.1", AddressClass::reserved},
        {"2001:db8::1", AddressClass::reserved},         {"64:ff9b::a9fe:a9fe", AddressClass::linkLocal},
        {"2002:c0a8:0101::1", AddressClass::privateUse},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(WebsiteAddressPolicy::classOf(QHostAddress(QString::fromLatin1(text))), expected) << text;
    }
    const WebsiteAddressPolicy policy;
    const QList<QHostAddress> router{QHostAddress(QStringLiteral("192.168.1.1"))};
    EXPECT_FALSE(policy.allows(router, {}));
    EXPECT_TRUE(policy.allows(router, {AddressClass::privateUse}));
    EXPECT_FALSE(policy.allows(router + QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.1"))}, {AddressClass::privateUse}));
    EXPECT_FALSE(policy.allows({}, {AddressClass::privateUse}));
}

TEST(WebsiteIconDecoding, AnIcoBombIsRefusedBeforeDecoding) {
    const QByteArray bomb = hostile::icoHolding(hostile::zeroPng(5600, 5600));
    ASSERT_LT(bomb.size(), WebsiteIconFetcher::kMaximumIconBytes);
    // The PNG inside is real: Qt itself would decode it (about 120 MiB).
    QImageReader probe;
    QBuffer inner;
    inner.setData(bomb.mid(22));
    probe.setDevice(&inner);
    EXPECT_EQ(probe.size(), QSize(5600, 5600));

    const bool measured = peakMemory::reset();
    const qint64 before = peakMemory::peakKiB();
    EXPECT_FALSE(WebsiteIconFetcher::rasterPNG(bomb).has_value());
    EXPECT_TRUE(WebsiteIconFetcher::decodeIcon(bomb).isNull());
    if (measured) {
        EXPECT_LT(peakMemory::peakKiB() - before, 32 * 1024) << "the bomb was decoded";
    }

    // A plain PNG over the limits is refused from its header too; a fair ICO still decodes.
    EXPECT_FALSE(WebsiteIconFetcher::rasterPNG(hostile::zeroPng(5000, 64)).has_value());
    EXPECT_FALSE(WebsiteIconFetcher::rasterPNG(hostile::zeroPng(3000, 3000)).has_value());
    const auto fair = WebsiteIconFetcher::rasterPNG(hostile::icoHolding(encodedImage(48, 48, "PNG", Qt::red), 48));
    ASSERT_TRUE(fair.has_value());
    EXPECT_EQ(QImage::fromData(*fair).size(), QSize(48, 48));
}

TEST(WebsiteIconDecoding, TheDiskCopyIsDecodedWithTheSameRules) {
    TempFolder folder;
    FakeTime time;
    QuickLaunchIcons icons(folder.file(QStringLiteral("icons")), [](const QString&, QuickLaunchIcons::FetchDone) {}, time);
    QDir().mkpath(icons.directory());
    const auto place = [&](const QString& site, const QByteArray& bytes) {
        writeFile(icons.cacheFile(*WebsiteIconFetcher::origin(site)), bytes);
    };
    QByteArray ppm = "P6\n16 16\n255\n" + QByteArray(16 * 16 * 3, '\x7f');
    place(QStringLiteral("https://ppm.example"), ppm);
    place(QStringLiteral("https://bomb.example"), hostile::icoHolding(hostile::zeroPng(5600, 5600)));
    place(QStringLiteral("https://fine.example"), encodedImage(32, 32, "PNG", Qt::red));

    ASSERT_FALSE(QImage::fromData(ppm).isNull());  // a format Qt reads, but not one icons come in
    EXPECT_TRUE(icons.cachedWebsiteImage(QStringLiteral("https://ppm.example")).isNull());
    EXPECT_TRUE(icons.cachedWebsiteImage(QStringLiteral("https://bomb.example")).isNull());
    EXPECT_EQ(icons.cachedWebsiteImage(QStringLiteral("https://fine.example")).size(), QSize(32, 32));
}

}  // namespace
}  // namespace quillon::test
