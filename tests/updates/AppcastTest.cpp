/*
 * Checks the parts that turn outside input into the updater's own terms: feed parsing and the
 * choice of the best item, build number comparison, and the mapping of Qt and HTTP failures to
 * error codes. The feed tests build XML from small helpers, parse it against a running build, and
 * pass the resulting items on to Appcast::best(). The other tests run tables or single values
 * through plain functions and share no state.
 */
#include <gtest/gtest.h>

#include <variant>

#include "updates/linux/Appcast.h"
#include "updates/linux/BundleVersion.h"
#include "updates/linux/NetworkErrorMap.h"

namespace quillon {
namespace {

QByteArray feed(const QString& items) {
    // Both values go into one arg() call, which replaces the markers in a single pass. Chained
    // calls would also replace a %2 that happened to stand in the first value.
    return QStringLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:quillon=\"%1\"><channel>%2</channel></rss>")
        .arg(Appcast::kNamespace, items)
        .toUtf8();
}

// By default an item parse() keeps: https address, length and signature. The extra elements go
// between the version and the enclosure.
QString item(const char* build, const QString& extra = {}, const char* url = "https://example.com/u.zip") {
    return QStringLiteral("<item><quillon:version>%1</quillon:version>%2"
                          "<enclosure url=\"%3\" length=\"10\" quillon:edSignature=\"c2ln\"/></item>")
        .arg(QString::fromLatin1(build), extra, QString::fromLatin1(url));
}

std::vector<AppcastItem> items(const QByteArray& bytes, const char* running = "5") {
    auto parsed = Appcast::parse(bytes, QString::fromLatin1(running));
    // A failed expectation doesn't stop a helper that returns a value, so an unparsable feed
    // yields an empty list instead of making std::get throw. Callers should assert the size before
    // indexing.
    EXPECT_TRUE(std::holds_alternative<std::vector<AppcastItem>>(parsed));
    return std::holds_alternative<std::vector<AppcastItem>>(parsed) ? std::get<std::vector<AppcastItem>>(parsed)
                                                                   : std::vector<AppcastItem>{};
}

TEST(Appcast, ReadsItemsAndPicksTheNewestAboveTheRunningBuild) {
    // The kept items stay in feed order: 6, 10, 9, 5, 11, 13. Build 5 equals the running one and
    // is still kept, because dropping what isn't newer is left to best().
    const auto read = items(feed(item("6", QStringLiteral("<quillon:shortVersionString>1.6</quillon:shortVersionString>")) +
                                 item("10") + item("9") + item("5") +
                                 item("12", {}, "http://example.com/u.zip") +  // not https: left out
                                 item("11", QStringLiteral("<quillon:minimumAutoupdateVersion>7</quillon:minimumAutoupdateVersion>")) +
                                 QStringLiteral("<item><quillon:version>13</quillon:version><quillon:informationalUpdate/>"
                                                "<link>https://example.com/news</link></item>")));
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0].displayVersionString, QStringLiteral("1.6"));
    EXPECT_EQ(read[1].displayVersionString, QStringLiteral("10")) << "the build when no display version is given";
    EXPECT_EQ(read[0].edSignature, QStringLiteral("c2ln"));
    EXPECT_EQ(read[0].enclosureLength, 10);
    // Item 11 asks for at least build 7 to update automatically; build 5 is running, so it counts
    // as a major upgrade. Item 6 sets no minimum.
    EXPECT_TRUE(read[4].isMajorUpgrade);
    EXPECT_FALSE(read[0].isMajorUpgrade);
    EXPECT_TRUE(read[5].isInformationOnlyUpdate);
    // The highest build wins, not the first or last in the feed, and an information-only item
    // without an enclosure can win too.
    EXPECT_EQ(Appcast::best(read, QStringLiteral("5"))->versionString, QStringLiteral("13"));
    EXPECT_EQ(Appcast::best(read, QStringLiteral("13")), nullptr) << "equal or older is no update";
}

TEST(Appcast, RefusesWhatIsNotAPlainFeed) {
    // Well-formed XML whose entity points at a local file. Refusing it keeps file contents from
    // being pulled into an item's title.
    const QByteArray entity = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                              "<rss version=\"2.0\"><channel><item><title>&x;</title></item></channel></rss>";
    // Besides the entity: a wrong root element, a document cut off before its end tags, and no
    // bytes at all. All four give the same feed error.
    for (const QByteArray& bad : {entity, QByteArray("<html/>"), QByteArray("<rss><channel>"), QByteArray()}) {
        auto parsed = Appcast::parse(bad, QStringLiteral("1"));
        ASSERT_TRUE(std::holds_alternative<UpdateError>(parsed)) << bad.toStdString();
        EXPECT_EQ(std::get<UpdateError>(parsed).code, updateError::feed);
    }
}

TEST(BundleVersion, ComparesNumericSegments) {
    // Segments compare as numbers, so 10 is above 9 where text order would say otherwise. A
    // missing segment counts as 0, which makes 2 equal to 2.0, and the first difference decides:
    // in 1.0.1 against 1.1 it is 0 against 1.
    EXPECT_LT(compareBundleVersions(QStringLiteral("1.9"), QStringLiteral("1.10")), 0);
    EXPECT_EQ(compareBundleVersions(QStringLiteral("2"), QStringLiteral("2.0")), 0);
    EXPECT_GT(compareBundleVersions(QStringLiteral("10"), QStringLiteral("9")), 0);
    EXPECT_LT(compareBundleVersions(QStringLiteral("1.0.1"), QStringLiteral("1.1")), 0);
}

TEST(NetworkErrorMap, QtFailuresBecomeTheNetworkCodes) {
    const std::vector<std::pair<QNetworkReply::NetworkError, int>> replies = {
        {QNetworkReply::OperationCanceledError, -999},  {QNetworkReply::TimeoutError, -1001},
        {QNetworkReply::HostNotFoundError, -1003},      {QNetworkReply::ConnectionRefusedError, -1004},
        {QNetworkReply::RemoteHostClosedError, -1005},  {QNetworkReply::TemporaryNetworkFailureError, -1009},
        {QNetworkReply::TooManyRedirectsError, -1007},  {QNetworkReply::InsecureRedirectError, -1002},
        {QNetworkReply::ProtocolUnknownError, -1002},   {QNetworkReply::SslHandshakeFailedError, -1200},
    };
    for (const auto& [error, code] : replies) EXPECT_EQ(networkErrorMap::codeFor(error), code) << error;

    // Certificate date problems share one code, problems of trust or host name another, and
    // anything else falls back to the general handshake code -1200.
    const std::vector<std::pair<QSslError::SslError, int>> handshakes = {
        {QSslError::CertificateExpired, -1201},      {QSslError::CertificateNotYetValid, -1201},
        {QSslError::SelfSignedCertificate, -1202},   {QSslError::UnableToGetLocalIssuerCertificate, -1202},
        {QSslError::HostNameMismatch, -1202},        {QSslError::CertificateUntrusted, -1202},
        {QSslError::UnspecifiedError, -1200},
    };
    for (const auto& [kind, code] : handshakes) EXPECT_EQ(networkErrorMap::codeFor(QList<QSslError>{QSslError(kind)}), code) << kind;
    // A bad date tells more than an unknown issuer.
    EXPECT_EQ(networkErrorMap::codeFor(QList<QSslError>{QSslError(QSslError::HostNameMismatch), QSslError(QSslError::CertificateExpired)}),
              -1201);

    // The caller's code says what was being fetched and is kept as it is; the HTTP status goes
    // into its own field and, in brackets, at the end of the description.
    const UpdateError feed = networkErrorMap::httpFailure(updateError::feed, 404);
    EXPECT_EQ(feed.code, updateError::feed);
    EXPECT_EQ(feed.httpStatus, 404);
    EXPECT_TRUE(feed.description.endsWith(QStringLiteral("(404)")));
    EXPECT_EQ(networkErrorMap::httpFailure(updateError::download, 503).code, updateError::download);
}

}  // namespace
}  // namespace quillon
