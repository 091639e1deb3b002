/*
 * Checks which Info dictionaries let the updater run, first through hasValidConfiguration alone
 * and then through a whole updater built by the test harness. Each case starts from
 * test::validInfo() and spoils one thing, so a refusal can be put down to that change. Keys of
 * small order get their own test, which also shows with real signature checks why they must be
 * refused. A refused configuration has to leave the updater unavailable and without an engine.
 */
#include <gtest/gtest.h>

#include "tests/updates/UpdaterTestSupport.h"
#include "updates/controller/UpdateConfiguration.h"
#include "updates/linux/Ed25519.h"

namespace quillon {
namespace {

// One row of the table: an edit to a valid dictionary, whether the app counts as bundled, and the
// verdict expected.
struct ConfigurationCase {
    const char* name;
    std::function<void(Json&)> change;
    bool bundled;
    bool valid;
};

TEST(UpdateConfiguration, OnlyABundledReleaseWithAnHttpsFeedAndA32ByteKeyPasses) {
    // In Base64 the 31, 32 and 33 bytes all become 44 characters, differing only in padding (two,
    // one and no "="). The length of the text cannot tell them apart; only the decoded size can.
    const std::string key31 = QByteArray(31, 'k').toBase64().toStdString();
    const std::string key33 = QByteArray(33, 'k').toBase64().toStdString();
    const std::string key32 = QByteArray(32, 'k').toBase64().toStdString();
    // The first row changes nothing and must pass, which proves the starting dictionary valid;
    // without it the refusals below would prove little. The line-break and padding rows hold the
    // right 32 bytes in a sloppy spelling, so a lenient Base64 decoder would let them through.
    const std::vector<ConfigurationCase> cases = {
        {"complete", [](Json&) {}, true, true},
        {"outside a bundle", [](Json&) {}, false, false},
        {"development channel", [](Json& i) { i["QuillonBuildChannel"] = "development"; }, true, false},
        {"http feed", [](Json& i) { i["SUFeedURL"] = "http://updates.example.com/appcast.xml"; }, true, false},
        {"HTTPS in capitals", [](Json& i) { i["SUFeedURL"] = "HTTPS://updates.example.com/a.xml"; }, true, false},
        {"feed without a host", [](Json& i) { i["SUFeedURL"] = "https:///appcast.xml"; }, true, false},
        {"feed with a user", [](Json& i) { i["SUFeedURL"] = "https://me@updates.example.com/a.xml"; }, true, false},
        {"feed with a password", [](Json& i) { i["SUFeedURL"] = "https://me:pw@updates.example.com/a.xml"; }, true, false},
        {"feed not a string", [](Json& i) { i["SUFeedURL"] = 7; }, true, false},
        {"no feed", [](Json& i) { i.erase("SUFeedURL"); }, true, false},
        {"no key", [](Json& i) { i.erase("SUPublicEDKey"); }, true, false},
        {"31-byte key", [key31](Json& i) { i["SUPublicEDKey"] = key31; }, true, false},
        {"33-byte key", [key33](Json& i) { i["SUPublicEDKey"] = key33; }, true, false},
        {"key with a line break", [key32](Json& i) { i["SUPublicEDKey"] = key32.substr(0, 20) + "\n" + key32.substr(20); }, true, false},
        {"key without padding", [key32](Json& i) { i["SUPublicEDKey"] = key32.substr(0, key32.size() - 1); }, true, false},
        {"empty dictionary", [](Json& i) { i = Json::object(); }, true, false},
    };
    for (const auto& c : cases) {
        // A fresh dictionary for each row, so that one row's edit cannot carry over into the next.
        Json info = test::validInfo();
        c.change(info);
        EXPECT_EQ(UpdateConfiguration::hasValidConfiguration(info, c.bundled), c.valid) << c.name;
    }
}

// The eight points of small order, as their canonical encodings: with one of them as
// the public key a signature can be forged for any message.
const std::vector<QByteArray>& smallOrderPoints() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<QByteArray> points = [] {
        std::vector<QByteArray> list;
        for (const char* hex : {
                 "0100000000000000000000000000000000000000000000000000000000000000",  // identity
                 "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",  // order 2
                 "0000000000000000000000000000000000000000000000000000000000000000",  // order 4
                 "0000000000000000000000000000000000000000000000000000000000000080",  // order 4
                 "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05",  // order 8
                 "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc85",  // order 8
                 "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",  // order 8
                 "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac03fa",  // order 8
             })
            list.push_back(QByteArray::fromHex(hex));
        return list;
    }();
    return points;
}

// A signature (R, 0) with R of small order, found for one of a few messages.
bool forgeable(const QByteArray& key) {
    // With S = 0 the check comes down to R = -kA, where k is a hash of R, the key A and the
    // message. If A has small order, -kA is one of the eight points, so a listed R fits by chance,
    // and changing the message gives new chances: up to 64 x 8 = 512 tries. For the identity as
    // key, kA is the identity whatever k is, so the first R already fits at message 0.
    for (int message = 0; message < 64; ++message) {
        for (const QByteArray& r : smallOrderPoints()) {
            // A signature is 64 bytes: 32 of R, then 32 of S, here all zero.
            if (ed25519::verify(key, QByteArray::number(message), r + QByteArray(32, '\0'))) return true;
        }
    }
    return false;
}

TEST(UpdateConfiguration, AKeyOfSmallOrderLeavesUpdatesUnconfiguredAndSaysWhy) {
    // A copy, because other spellings are added to it while the forging check below goes on using
    // the canonical eight alone.
    std::vector<QByteArray> weak = smallOrderPoints();
    // The same points with the other sign bit, and y written as p and p + 1.
    for (const char* hex : {"0100000000000000000000000000000000000000000000000000000000000080",
                            "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
                            "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
                            "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
                            "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
                            "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"})
        weak.push_back(QByteArray::fromHex(hex));
    // Each canonical one really lets anyone sign: OpenSSL accepts a forged signature.
    for (const QByteArray& point : smallOrderPoints()) EXPECT_TRUE(forgeable(point)) << point.toHex().toStdString();
    for (const QByteArray& key : weak) {
        Json info = test::validInfo();
        info["SUPublicEDKey"] = key.toBase64().toStdString();
        EXPECT_FALSE(UpdateConfiguration::hasValidConfiguration(info, true)) << key.toHex().toStdString();

        // A new harness for each key keeps the logs apart, so the entry read below belongs to this
        // key.
        test::UpdaterHarness harness;
        auto updater = harness.make(nullptr, info);
        EXPECT_EQ(updater->status(), UpdateStatus::unavailable);
        EXPECT_FALSE(updater->hasEngine());
        // The status alone would not tell this refusal from another; the log entry must name the
        // reason.
        LogEntry refused = harness.logs.last(QStringLiteral("update"), QStringLiteral("configuration.refused"));
        EXPECT_EQ(refused.level, QStringLiteral("error")) << key.toHex().toStdString();
        EXPECT_EQ(refused.fields[QStringLiteral("reason")], QStringLiteral("public_key_small_order"));
    }
    // A real key passes, and a forged signature does not verify under it.
    const auto pair = ed25519::generate();
    // Must stop here on failure, since the pair is dereferenced next.
    ASSERT_TRUE(pair.has_value());
    // The counterpart to the loop above: it shows that forgeable() does not simply return true for
    // every key.
    EXPECT_FALSE(forgeable(pair->publicKey));
    Json info = test::validInfo();
    info["SUPublicEDKey"] = pair->publicKey.toBase64().toStdString();
    EXPECT_TRUE(UpdateConfiguration::hasValidConfiguration(info, true));
}

// The http feed stands for any refused configuration here. The calls that would normally set an
// updater going must leave the status as it was and must not crash without an engine.
TEST(UpdateConfiguration, AnInvalidConfigurationMakesNoEngineAndStartDoesNothing) {
    test::UpdaterHarness harness;
    Json info = test::validInfo();
    info["SUFeedURL"] = "http://updates.example.com/appcast.xml";
    auto updater = harness.make(nullptr, info);
    EXPECT_EQ(updater->status(), UpdateStatus::unavailable);
    EXPECT_FALSE(updater->hasEngine());
    EXPECT_EQ(harness.engine, nullptr);
    updater->start();
    updater->checkForUpdates();
    updater->performPrimaryAction();
    EXPECT_EQ(updater->status(), UpdateStatus::unavailable);
    // Covers construction as well as the three calls. Unlike a small-order key, an http feed is
    // refused without any "update" log entry.
    EXPECT_TRUE(harness.logs.events(QStringLiteral("update")).empty());
}

}  // namespace
}  // namespace quillon
