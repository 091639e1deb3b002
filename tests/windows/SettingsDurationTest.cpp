// The duration field: the strict reading of typed minutes, the extra entry of a
// stored value that is no preset, the "Custom…" sheet (a cancelled sheet leaves
// preferences.json byte-identical; Return with bad text keeps it open), and the
// countdown, focus and break fields writing their preferences.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "tests/windows/SettingsTestSupport.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "windows/settings/DurationCustomSheet.h"
#include "windows/settings/DurationMinutes.h"
#include "windows/settings/DurationPreference.h"

namespace quillon::testing {
namespace {

// The table sets the whole contract: an accepted text carries its minutes, a refused one carries
// nullopt. A plus sign and leading zeros are read, so "+7" and "007" both give 7, while spaces,
// fractions, exponents and full-width digits are refused. Both ends of the range are tried from
// either side: 1 and 480 read, 0 and 481 do not.
TEST(DurationMinutesTest, OnlyWholeNumbersFromOneTo480Read) {
    struct Case {
        const char* text;
        std::optional<qint64> minutes;
    };
    // The twenty-digit entry is larger than a qint64 can hold, so it must come back as nullopt and
    // not as some wrapped number.
    const std::vector<Case> cases{
        {"1", 1},          {"480", 480},     {"+7", 7},         {"007", 7},    {"25", 25},
        {"0", std::nullopt}, {"481", std::nullopt}, {"-5", std::nullopt}, {" 25", std::nullopt},
        {"25 ", std::nullopt}, {"2.5", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt},
        {"12345678901234567890", std::nullopt}, {"２５", std::nullopt}, {"1e2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDurationMinutes(QString::fromUtf8(c.text)), c.minutes) << c.text;
    }
}

class SettingsDurationTest : public SettingsTest {
protected:
    DurationPreference* countdown() { return find<DurationPreference>(QStringLiteral("todo-countdown-minutes")); }
};

TEST_F(SettingsDurationTest, AStoredValueThatIsNoPresetGetsItsOwnEntry) {
    // The stores come first because the preference has to be 30 before the page is built.
    makeStores();
    ASSERT_TRUE(preferences->update([](Preferences& value) { value.todoMinutes = 30; }, QStringLiteral("test")));
    open(SettingsModule::todo);
    // 30 is none of 15, 25 and 45, so it goes after the presets and before 0 and the custom tag;
    // it is not sorted in between 25 and 45.
    EXPECT_EQ(countdown()->tags(), (std::vector<qint64>{15, 25, 45, 30, 0, DurationPreference::kCustomTag}));
    EXPECT_EQ(countdown()->currentText(), QStringLiteral("30 分钟"));
    EXPECT_EQ(countdown()->itemText(5), QStringLiteral("自定义…"));

    choose(countdown(), QStringLiteral("45 分钟"));
    EXPECT_EQ(preferencesJson()["todoMinutes"], 45);
    // Once a preset is stored, the extra 30 has nothing to stand for and its entry goes, leaving
    // five tags.
    EXPECT_EQ(countdown()->tags(), (std::vector<qint64>{15, 25, 45, 0, DurationPreference::kCustomTag}));
}

TEST_F(SettingsDurationTest, ACancelledCustomSheetLeavesTheFileAsItWas) {
    open(SettingsModule::todo);
    choose(countdown(), QStringLiteral("15 分钟"));
    // Choosing 15 first makes sure there is a file to compare with.
    const QByteArray before = preferencesBytes();
    ASSERT_FALSE(before.isEmpty());

    choose(countdown(), QStringLiteral("自定义…"));
    DurationCustomSheet* sheet = countdown()->sheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->field()->text(), QStringLiteral("15"));
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    // Choosing the custom entry only opens the sheet; the picker goes on showing the stored value.
    EXPECT_EQ(countdown()->currentText(), QStringLiteral("15 分钟"));
    // 90 would be accepted, so only the cancelling can explain an unchanged file.
    sheet->field()->setText(QStringLiteral("90"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(countdown()->sheet());
    EXPECT_EQ(preferencesBytes(), before);

    // Opened again, it starts from the stored value, not the discarded text.
    choose(countdown(), QStringLiteral("自定义…"));
    ASSERT_TRUE(countdown()->sheet());
    EXPECT_EQ(countdown()->sheet()->field()->text(), QStringLiteral("15"));
    QTest::mouseClick(countdown()->sheet()->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(preferencesBytes(), before);
}

TEST_F(SettingsDurationTest, ReturnSavesOnlyAWholeNumberInRange) {
    open(SettingsModule::pomodoro);
    DurationPreference* focus = find<DurationPreference>(QStringLiteral("pomodoro-focus-minutes"));
    choose(focus, QStringLiteral("自定义…"));
    DurationCustomSheet* sheet = focus->sheet();
    ASSERT_TRUE(sheet);
    sheet->field()->setText(QStringLiteral("481"));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(sheet->caption()->palette().color(QPalette::WindowText), settingsStyle::red());
    // Return in the field must not get past the disabled save button.
    QTest::keyClick(sheet->field(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(focus->sheet());
    // Nothing has been saved in this test so far, so any write would show as a new file.
    EXPECT_FALSE(QFile::exists(preferencesPath()));

    sheet->field()->setText(QStringLiteral("90"));
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    QTest::keyClick(sheet->field(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(focus->sheet());
    EXPECT_EQ(preferencesJson()["focusMinutes"], 90);
    // 60 is a preset here, unlike in the countdown field, and the stored 90 follows it as the
    // extra entry.
    EXPECT_EQ(focus->tags(), (std::vector<qint64>{15, 25, 45, 60, 90, 0, DurationPreference::kCustomTag}));
    EXPECT_EQ(focus->currentText(), QStringLiteral("90 分钟"));

    DurationPreference* rest = find<DurationPreference>(QStringLiteral("pomodoro-rest-minutes"));
    choose(rest, QStringLiteral("10 分钟"));
    EXPECT_EQ(preferencesJson()["restMinutes"], 10);
    // Writing one duration must leave the other as it was.
    EXPECT_EQ(preferencesJson()["focusMinutes"], 90);
}

}  // namespace
}  // namespace quillon::testing
