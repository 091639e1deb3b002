#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <memory>

#include "platform/foundation/FakeTime.h"
#include "platform/foundation/Uuid.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/icons/WebsiteIconFetcher.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

QByteArray png(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QuickLaunchItem site(const QString& url) { return {makeUuid(), QStringLiteral("x"), QuickLaunchKind::web, url, std::nullopt, std::nullopt}; }

TEST(WebsiteIconFetcher, OriginIsOneTextPerSite) {
    const auto origin = [](const char* url) { return WebsiteIconFetcher::origin(QString::fromLatin1(url)); };
    EXPECT_EQ(origin("https://Example.COM/a/b?q=1#f"), QStringLiteral("https://example.com/"));
    EXPECT_EQ(origin("HTTP://example.com/x"), origin("http://example.com/y"));
    EXPECT_EQ(origin("https://example.com:443/"), QStringLiteral("https://example.com/"));
    EXPECT_EQ(origin("http://example.com:80"), QStringLiteral("http://example.com/"));
    EXPECT_EQ(origin("https://example.com:8443/"), QStringLiteral("https://example.com:8443/"));
    EXPECT_EQ(origin("https://user:secret@example.com/"), QStringLiteral("https://example.com/"));
    EXPECT_FALSE(origin("file:///tmp/x").has_value());
    EXPECT_FALSE(origin("ftp://example.com/").has_value());
    EXPECT_FALSE(origin("https://").has_value());
}

TEST(WebsiteIconFetcher, RasterPNGScalesDownAndRefusesWhatItCannotTrust) {
    const auto scaled = WebsiteIconFetcher::rasterPNG(png(256, 128));
    ASSERT_TRUE(scaled.has_value());
    const QImage image = QImage::fromData(*scaled, "PNG");
    EXPECT_EQ(image.size(), QSize(128, 64));
    EXPECT_EQ(QImage::fromData(*WebsiteIconFetcher::rasterPNG(png(16, 16)), "PNG").size(), QSize(16, 16));  // never scaled up

    EXPECT_FALSE(WebsiteIconFetcher::rasterPNG(png(5000, 2)).has_value());
    EXPECT_FALSE(WebsiteIconFetcher::rasterPNG(QByteArray("<html>not an image</html>")).has_value());
    EXPECT_FALSE(WebsiteIconFetcher::rasterPNG(png(4, 4) + QByteArray(WebsiteIconFetcher::kMaximumIconBytes, '\0')).has_value());
}

class QuickLaunchIconsTest : public ::testing::Test {
protected:
    struct Request {
        QString origin;
        QuickLaunchIcons::FetchDone done;
    };

    TempFolder folder;
    FakeTime clock{SystemClock::shared().now()};
    std::vector<Request> requests;
    std::unique_ptr<QuickLaunchIcons> icons = std::make_unique<QuickLaunchIcons>(
        folder.file(QStringLiteral("WebsiteIcons")), [this](const QString& origin, QuickLaunchIcons::FetchDone done) {
            requests.push_back({origin, std::move(done)});
        }, clock);

    void answer(size_t index, std::optional<QByteArray> data) {
        requests.at(index).done(std::move(data));
        QCoreApplication::processEvents();
    }

    QString fileOf(const QString& origin) {
        return folder.file(QStringLiteral("WebsiteIcons/")) +
               QString::fromLatin1(QCryptographicHash::hash(origin.toUtf8(), QCryptographicHash::Sha256).toHex()) + QStringLiteral(".png");
    }

    void storeOnDisk(const QString& origin, const QByteArray& bytes, double ageSeconds) {
        QDir().mkpath(folder.file(QStringLiteral("WebsiteIcons")));
        writeFile(fileOf(origin), bytes);
        QFile file(fileOf(origin));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(clock.now().addingSeconds(-ageSeconds).toDateTime(), QFileDevice::FileModificationTime));
    }
};

TEST_F(QuickLaunchIconsTest, OneSiteIsFetchedOnceAndStoredUnderItsOriginsDigest) {
    icons->loadWebIcons({site(QStringLiteral("https://example.com/a")), site(QStringLiteral("HTTPS://example.com:443/b")),
                         {makeUuid(), QStringLiteral("f"), QuickLaunchKind::file, QStringLiteral("file:///tmp/x"), QByteArray("b"), std::nullopt}});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].origin, QStringLiteral("https://example.com/"));

    int announced = 0;
    QObject::connect(icons.get(), &QuickLaunchIcons::revisionChanged, [&](int) { ++announced; });
    answer(0, png(64, 64));
    EXPECT_EQ(icons->revision(), 1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(icons->cachedWebsiteImage(QStringLiteral("https://example.com/other")).size(), QSize(64, 64));
    EXPECT_EQ(fileMode(fileOf(QStringLiteral("https://example.com/"))), 0600);

    clock.advance(6 * 86400);
    icons->loadWebIcons({site(QStringLiteral("https://example.com/"))});
    EXPECT_EQ(requests.size(), 1u);
    clock.advance(2 * 86400);
    icons->loadWebIcons({site(QStringLiteral("https://example.com/"))});
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(QuickLaunchIconsTest, AtMostFourFetchesRunAndTheRestFollowInOrder) {
    std::vector<QuickLaunchItem> items;
    for (int i = 1; i <= 6; ++i) items.push_back(site(QStringLiteral("https://site%1.org").arg(i)));
    icons->loadWebIcons(items);
    icons->loadWebIcons(items);  // nothing pending or running is queued twice
    ASSERT_EQ(requests.size(), 4u);

    answer(1, std::nullopt);
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[4].origin, QStringLiteral("https://site5.org/"));
    answer(0, png(8, 8));
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[5].origin, QStringLiteral("https://site6.org/"));
}

TEST_F(QuickLaunchIconsTest, AFailedFetchWaitsAnHourAndKeepsAnOlderIcon) {
    const QString origin = QStringLiteral("https://example.com/");
    storeOnDisk(origin, png(32, 32), 8 * 86400);
    icons->loadWebIcons({site(origin)});
    EXPECT_FALSE(icons->cachedWebsiteImage(origin).isNull());  // an old copy is shown while it is refreshed
    ASSERT_EQ(requests.size(), 1u);

    answer(0, QByteArray("not an image"));
    EXPECT_EQ(icons->revision(), 0);
    EXPECT_FALSE(icons->cachedWebsiteImage(origin).isNull());
    clock.advance(600);
    icons->loadWebIcons({site(origin)});
    EXPECT_EQ(requests.size(), 1u);
    clock.advance(3060);
    icons->loadWebIcons({site(origin)});
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(QuickLaunchIconsTest, AFreshDiskCopyIsShownWithoutFetching) {
    storeOnDisk(QStringLiteral("https://example.com/"), png(32, 32), 2 * 86400);
    icons->loadWebIcons({site(QStringLiteral("https://example.com/page"))});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(icons->cachedWebsiteImage(QStringLiteral("https://example.com")).size(), QSize(32, 32));
}

TEST_F(QuickLaunchIconsTest, DiskCopiesOverTwoMebibytesAreIgnored) {
    const QByteArray padded = png(8, 8);
    storeOnDisk(QStringLiteral("https://exact.org/"), padded + QByteArray(WebsiteIconFetcher::kMaximumIconBytes - padded.size(), '\0'), 60);
    storeOnDisk(QStringLiteral("https://over.org/"), padded + QByteArray(WebsiteIconFetcher::kMaximumIconBytes - padded.size() + 1, '\0'), 60);
    EXPECT_FALSE(icons->cachedWebsiteImage(QStringLiteral("https://exact.org/")).isNull());
    EXPECT_TRUE(icons->cachedWebsiteImage(QStringLiteral("https://over.org/")).isNull());
}

TEST_F(QuickLaunchIconsTest, AnAnswerAfterTheCacheIsGoneIsDropped) {
    icons->loadWebIcons({site(QStringLiteral("https://example.com/"))});
    auto done = requests.at(0).done;
    icons.reset();
    done(png(8, 8));
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(fileOf(QStringLiteral("https://example.com/"))));
}

}  // namespace
}  // namespace quillon::test
