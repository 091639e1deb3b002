#include <gtest/gtest.h>

#include "tests/updates/UpdaterTestSupport.h"
#include "updates/controller/UpdateConfiguration.h"

namespace quillon {
namespace {

struct ConfigurationCase {
    const char* name;
    std::function<void(Json&)> change;
    bool bundled;
    bool valid;
};

TEST(UpdateConfiguration, OnlyABundledReleaseWithAnHttpsFeedAndA32ByteKeyPasses) {
    const std::string key31 = QByteArray(31, 'k').toBase64().toStdString();
    const std::string key33 = QByteArray(33, 'k').toBase64().toStdString();
    const std::string key32 = QByteArray(32, 'k').toBase64().toStdString();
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
        Json info = test::validInfo();
        c.change(info);
        EXPECT_EQ(UpdateConfiguration::hasValidConfiguration(info, c.bundled), c.valid) << c.name;
    }
}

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
    EXPECT_TRUE(harness.logs.events(QStringLiteral("update")).empty());
}

}  // namespace
}  // namespace quillon
