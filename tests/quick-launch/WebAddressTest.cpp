#include <gtest/gtest.h>

#include <QString>
#include <random>

#include "quick-launch/model/WebAddress.h"

namespace quillon {
namespace {

struct Accepted {
    const char* typed;
    const char* stored;
};

class WebAddressAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(WebAddressAccepts, StoresTheAddressAsTyped) {
    const auto result = WebAddress::normalized(QString::fromUtf8(GetParam().typed));
    ASSERT_TRUE(result.has_value()) << GetParam().typed;
    EXPECT_EQ(result->toStdString(), GetParam().stored);
    // Every load validates stored addresses again, so a result must come back unchanged.
    EXPECT_EQ(WebAddress::normalized(*result), result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebAddressAccepts,
    ::testing::Values(Accepted{"  example.com \n", "https://example.com"}, Accepted{"//example.com/a", "https://example.com/a"},
                      Accepted{"http://Example.COM/Path?q=1#top", "http://Example.COM/Path?q=1#top"},
                      Accepted{"HTTP://example.com", "HTTP://example.com"}, Accepted{"http://localhost", "http://localhost"},
                      Accepted{"//intranet", "https://intranet"}, Accepted{"example.com:1", "https://example.com:1"},
                      Accepted{"example.com:65535", "https://example.com:65535"}, Accepted{"192.168.0.1:8080", "https://192.168.0.1:8080"},
                      Accepted{"my-site.example.org", "https://my-site.example.org"}, Accepted{"https://[::1]", "https://[::1]"},
                      Accepted{"https://[::1]:8443/x", "https://[::1]:8443/x"}, Accepted{"example.com/a%20b", "https://example.com/a%20b"},
                      Accepted{"example.com/路径", "https://example.com/路径"}));

class WebAddressRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(WebAddressRefuses, GivesNothing) { EXPECT_FALSE(WebAddress::normalized(QString::fromUtf8(GetParam())).has_value()) << GetParam(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, WebAddressRefuses,
    ::testing::Values("", "   \n", "exa mple.com", "example.com/a\tb", "localhost", "file:///etc/passwd", "javascript://alert(1)",
                      "javascript:alert(1)", "ftp://example.com", "mailto:someone@example.com", "data://text/html,hi",
                      "https://user:pass@example.com", "https://@example.com", "https://bank.example@evil.example",
                      "example.com.", ".example.com", "example..com", "example.com:0", "example.com:65536",
                      "example.com:99999999999", "example.com:8a", "-example.com", "example-.com", "ex_ample.com",
                      "exämple.com", "https://[:::1]", "https://[::1", "https://", "example.com/?next=https://x.org",
                      "example.com/\"quoted\"", "example.com/<script>", "example.com/a\\b", "example.com/100%",
                      "example.com/a{b}", "https:example.com"));

TEST(WebAddress, HostAndLabelLengthLimits) {
    const QString label63(63, QLatin1Char('a'));
    EXPECT_TRUE(WebAddress::normalized(label63 + QStringLiteral(".com")).has_value());
    EXPECT_FALSE(WebAddress::normalized(QString(64, QLatin1Char('a')) + QStringLiteral(".com")).has_value());

    // Four labels of 63 bytes and the dots make 255; trim down to exactly 253 and 254.
    const QString host253 = label63 + QLatin1Char('.') + label63 + QLatin1Char('.') + label63 + QLatin1Char('.') + QString(61, QLatin1Char('b'));
    ASSERT_EQ(host253.size(), 253);
    EXPECT_TRUE(WebAddress::normalized(host253).has_value());
    EXPECT_FALSE(WebAddress::normalized(host253 + QLatin1Char('b')).has_value());
}

TEST(WebAddress, EveryAcceptedAddressComesBackUnchanged) {
    // Random texts over the characters that matter to the parser; each accepted result must
    // be accepted again as itself, since every load of the file validates it once more.
    const QString alphabet = QStringLiteral("ab.-:/[]@?#%1209_ ~hpst\u00e9\u200d");
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        QString text = i % 2 == 0 ? QStringLiteral("https://") : QString();
        for (int n = length(random); n > 0; --n) text += alphabet.at(pick(random));
        const auto once = WebAddress::normalized(text);
        if (!once) continue;
        ++accepted;
        EXPECT_EQ(WebAddress::normalized(*once), once) << text.toStdString();
    }
    EXPECT_GT(accepted, 100);
}

}  // namespace
}  // namespace quillon
