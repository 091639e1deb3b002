#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include "EncodedImage.h"
#include "FixtureHttpServer.h"
#include "quick-launch/icons/WebsiteIconFetch.h"
#include "quick-launch/icons/WebsiteIconFetcher.h"
#include "quick-launch/icons/WebsiteIconLinks.h"

namespace quillon::test {
namespace {

std::vector<QString> texts(const std::vector<QUrl>& urls) {
    std::vector<QString> result;
    for (const auto& url : urls) result.push_back(url.toString());
    return result;
}

TEST(WebsiteIconLinks, RanksIconsBeforeSvgBeforeTouchIcons) {
    const QUrl page(QStringLiteral("https://example.com/start/"));
    const QString html = QStringLiteral(
        R"(<link rel="icon" href="/a.svg"><link rel='apple-touch-icon' href='touch.png'>)"
        R"(<LINK REL=ICON HREF=/b.ico><link rel="shortcut icon" href="//cdn.example.net/c.png?x=1&amp;y=2">)"
        R"(<link rel="apple-touch-icon-precomposed" href="/no1.png"><link rel="mask-icon" href="/no2.svg">)"
        R"(<link rel="icon" href="data:image/png;base64,AAAA"><link rel="icon"><link rel="icon" href="/q?a=1&#38;b=2">)");
    EXPECT_EQ(texts(WebsiteIconLinks::iconURLs(html, page)),
              (std::vector<QString>{QStringLiteral("https://example.com/b.ico"), QStringLiteral("https://cdn.example.net/c.png?x=1&y=2"),
                                    QStringLiteral("https://example.com/q?a=1&#38;b=2"), QStringLiteral("https://example.com/a.svg"),
                                    QStringLiteral("https://example.com/start/touch.png")}));
}

TEST(WebsiteIconLinks, LooksAtTheFirst128LinkTagsOnly) {
    QString html;
    for (int i = 0; i < 128; ++i) html += QStringLiteral("<link rel=\"stylesheet\" href=\"/s%1.css\">").arg(i);
    html += QStringLiteral("<link rel=\"icon\" href=\"/late.ico\">");
    EXPECT_TRUE(WebsiteIconLinks::iconURLs(html, QUrl(QStringLiteral("https://example.com/"))).empty());
}

TEST(WebsiteIconLinks, PageTextFallsBackToLatin1WhenUtf8IsCut) {
    const QByteArray cut = QByteArray("<link rel=icon href=/x.ico>") + QByteArray("\xe4\xb8", 2);
    const QString text = WebsiteIconLinks::pageText(cut);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<link rel=icon")));
    EXPECT_EQ(text.size(), cut.size());
    EXPECT_EQ(WebsiteIconLinks::pageText(QByteArray("\xe4\xb8\xad")), QStringLiteral("中"));
}

class WebsiteIconFetchTest : public ::testing::Test {
protected:
    FixtureHttpServer server;

    std::optional<QByteArray> fetch(const QString& url) {
        // Every name is the test server; the real address policy decides the rest.
        WebsiteAddressPolicy policy;
        policy.resolve = [](const QString&, QObject*, std::function<void(QList<QHostAddress>)> done) {
            done({QHostAddress(QHostAddress::LocalHost)});
        };
        std::optional<std::optional<QByteArray>> answer;
        WebsiteIconFetch::start(url, [&](std::optional<QByteArray> png) { answer = std::move(png); }, policy);
        QDeadlineTimer deadline(20000);
        while (!answer && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_TRUE(answer.has_value()) << "no answer";
        return answer.value_or(std::nullopt);
    }

    void page(const QByteArray& html) { server.serve("/", {200, html, "text/html; charset=utf-8"}); }
};

TEST_F(WebsiteIconFetchTest, TakesTheBestLinkThatDecodes) {
    page(R"(<link rel="icon" href="/broken.png"><link rel="icon" href="/good.png"><link rel="icon" href="/unused.png">)");
    server.serve("/broken.png", {200, "<html>not found</html>"});
    server.serve("/good.png", {200, encodedImage(256, 64, "PNG")});
    const auto png = fetch(server.base() + QStringLiteral("/some/page?q=1"));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(QImage::fromData(*png).size(), QSize(128, 32));
    EXPECT_EQ(server.paths(), (std::vector<QByteArray>{"/", "/broken.png", "/good.png"}));
    for (const auto& request : server.requests) {
        EXPECT_EQ(request.headers.value("user-agent"), "Quillon/1.0");
        EXPECT_FALSE(request.headers.contains("cookie"));
    }
}

TEST_F(WebsiteIconFetchTest, FallsBackToTheRootIconOnceWhenThePageFails) {
    server.serve("/", {404, "gone", "text/html"});
    server.serve("/favicon.ico", {200, encodedImage(16, 16, "PNG")});
    ASSERT_TRUE(fetch(server.base()).has_value());
    EXPECT_EQ(server.paths(), (std::vector<QByteArray>{"/", "/favicon.ico"}));

    // A link that is the root icon itself is fetched once only.
    server.requests.clear();
    server.serve("/favicon.ico", {200, "not an image"});
    page(R"(<link rel="icon" href="/favicon.ico">)");
    EXPECT_FALSE(fetch(server.base()).has_value());
    EXPECT_EQ(server.paths(), (std::vector<QByteArray>{"/", "/favicon.ico"}));
}

TEST_F(WebsiteIconFetchTest, TriesAtMostEightLinksThenTheRoot) {
    QByteArray html;
    for (int i = 0; i < 9; ++i) html += "<link rel=icon href=/i" + QByteArray::number(i) + ".png>";
    page(html);
    EXPECT_FALSE(fetch(server.base()).has_value());
    std::vector<QByteArray> expected{"/"};
    for (int i = 0; i < 8; ++i) expected.push_back("/i" + QByteArray::number(i) + ".png");
    expected.push_back("/favicon.ico");
    EXPECT_EQ(server.paths(), expected);
}

TEST_F(WebsiteIconFetchTest, RefusesIconsOverTwoMebibytes) {
    // Exactly the limit is accepted: a valid PNG padded with trailing bytes the decoder ignores.
    QByteArray exact = encodedImage(8, 8, "PNG");
    exact += QByteArray(WebsiteIconFetcher::kMaximumIconBytes - exact.size(), '\0');
    page(R"(<link rel="icon" href="/exact.png">)");
    server.serve("/exact.png", {200, exact});
    EXPECT_TRUE(fetch(server.base()).has_value());

    const QByteArray over = exact + "x";
    server.requests.clear();
    page(R"(<link rel="icon" href="/announced.png"><link rel="icon" href="/unannounced.png">)");
    server.serve("/announced.png", {200, over});
    server.serve("/unannounced.png", {200, over, "image/png", false});
    EXPECT_FALSE(fetch(server.base()).has_value());
    EXPECT_EQ(server.paths(), (std::vector<QByteArray>{"/", "/announced.png", "/unannounced.png", "/favicon.ico"}));
}

TEST_F(WebsiteIconFetchTest, ReadsOnlyTheFirstHalfMebibyteOfThePage) {
    QByteArray html(WebsiteIconFetch::kPageLimit - 40, ' ');
    html += "<link rel=icon href=/inside.png>";  // ends within the limit
    html += QByteArray(100, ' ') + "<link rel=icon href=/beyond.png>";
    page(html);
    server.serve("/inside.png", {200, "x"});
    fetch(server.base());
    EXPECT_EQ(server.paths(), (std::vector<QByteArray>{"/", "/inside.png", "/favicon.ico"}));
}

TEST_F(WebsiteIconFetchTest, StatusOutside2xxFails) {
    page(R"(<link rel="icon" href="/s299.png"><link rel="icon" href="/s300.png">)");
    server.serve("/s300.png", {300, encodedImage(8, 8, "PNG")});
    server.serve("/s299.png", {299, encodedImage(8, 8, "PNG")});
    server.serve("/favicon.ico", {304, encodedImage(8, 8, "PNG")});
    EXPECT_TRUE(fetch(server.base()).has_value());
    EXPECT_EQ(server.paths(), (std::vector<QByteArray>{"/", "/s299.png"}));
}

TEST_F(WebsiteIconFetchTest, RedirectedPageResolvesLinksThereButFallbackStaysHome) {
    server.serve("/", {302, {}, "text/html", true, (server.base(QStringLiteral("localhost")) + QStringLiteral("/home")).toUtf8()});
    server.serve("/home", {200, "<link rel=icon href=rel.png>", "text/html"});
    EXPECT_FALSE(fetch(server.base()).has_value());
    ASSERT_EQ(server.requests.size(), 4u);
    EXPECT_EQ(server.requests[2].path, "/rel.png");
    EXPECT_TRUE(server.requests[2].headers.value("host").startsWith("localhost"));
    EXPECT_EQ(server.requests[3].path, "/favicon.ico");
    EXPECT_TRUE(server.requests[3].headers.value("host").startsWith("127.0.0.1"));
}

TEST_F(WebsiteIconFetchTest, NonWebAddressesSendNothing) {
    EXPECT_FALSE(fetch(QStringLiteral("ftp://127.0.0.1/")).has_value());
    EXPECT_FALSE(fetch(QStringLiteral("mailto:someone@example.com")).has_value());
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(WebsiteIconFetchTest, CancellingAnswersNothingAndStopsRequesting) {
    page(R"(<link rel="icon" href="/a.png">)");
    std::optional<std::optional<QByteArray>> answer;
    auto running = WebsiteIconFetch::start(server.base(), [&](std::optional<QByteArray> png) { answer = std::move(png); });
    ASSERT_TRUE(running);
    running->cancel();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    // The search would have begun on the next turn of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests.empty());
}

}  // namespace
}  // namespace quillon::test
