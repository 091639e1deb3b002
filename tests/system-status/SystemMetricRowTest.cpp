/*
 * Checks how a status snapshot becomes text, colour and pixels, from the readout functions up to
 * whole rows, and how the cleanup button reflects its state. The readout tests need no widgets:
 * they pass a snapshot and a language flag and compare the wording. The widget tests feed the same
 * kind of snapshot through showReading() or setState() and then look at labels, geometry or a
 * rendered image. A value missing from the snapshot has to stay distinguishable from zero all the
 * way to the screen.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "platform/foundation/FakeTime.h"
#include "system-status/panel/SystemCleanupButton.h"
#include "system-status/panel/SystemMetricReadout.h"
#include "system-status/panel/SystemMetricRow.h"
#include "system-status/panel/SystemMetricRowContent.h"
#include "system-status/panel/SystemStatusText.h"
#include "system-status/panel/SystemUsageTrack.h"
#include "system-status/icons/SystemCleanupSpinner.h"
#include "tests/ui-kit/ImageProbe.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/VisualStyle.h"

namespace quillon {
namespace {

namespace Readout = SystemMetricReadout;
using Tone = SystemMetricReadout::BarTone;

// Storage and transfer rates are expected in decimal units and memory in binary ones, although
// both are labelled GB, so a test has to pick the constant that fits its metric.
constexpr std::uint64_t kGB = 1'000'000'000ull;
constexpr std::uint64_t kGiB = 1ull << 30;

SystemStatusSnapshot reading(std::function<void(SystemStatusSnapshot&)> change) {
    SystemStatusSnapshot snapshot;
    snapshot.memoryTotal = 16 * kGiB;
    change(snapshot);
    return snapshot;
}

TEST(SystemMetricReadoutTest, ThresholdsCompareTheUnroundedFraction) {
    // 0.6996 rounds to 70% in the text but lies below the 0.7 threshold, so the bar stays blue.
    // Comparing the rounded number would turn it orange.
    const auto almost = reading([](auto& s) { s.cpu = 0.6996; });
    EXPECT_EQ(Readout::headline(SystemMetric::cpu, almost, true), "Usage 70%");
    EXPECT_EQ(Readout::tone(SystemMetric::cpu, almost), Tone::blue);
    EXPECT_EQ(Readout::detail(SystemMetric::cpu, almost, true), "CPU temperature unavailable");

    // Exactly 0.7 already counts as high, so the limit is inclusive. The temperature is rounded,
    // 61.4 to 61.
    const auto high = reading([](auto& s) {
        s.cpu = 0.7;
        s.cpuTemperature = 61.4;
    });
    EXPECT_EQ(Readout::tone(SystemMetric::cpu, high), Tone::orange);
    EXPECT_EQ(Readout::detail(SystemMetric::cpu, high, true), "High usage · CPU temperature 61°C");
    EXPECT_EQ(Readout::detail(SystemMetric::cpu, high, false), "占用较高 · CPU 温度 61°C");
    EXPECT_EQ(Readout::tone(SystemMetric::gpu, reading([](auto& s) { s.gpu = 0.9; })), Tone::red);

    // No reading gives the secondary tone and an unavailable text, not 0% in blue.
    const auto none = reading([](auto&) {});
    EXPECT_EQ(Readout::headline(SystemMetric::gpu, none, true), "Unavailable");
    EXPECT_EQ(Readout::headline(SystemMetric::gpu, none, false), "暂不可用");
    EXPECT_EQ(Readout::detail(SystemMetric::gpu, none, false), "GPU 温度暂不可用");
    EXPECT_EQ(Readout::tone(SystemMetric::gpu, none), Tone::secondary);
}

TEST(SystemMetricReadoutTest, StorageCountsUsedSpaceSafely) {
    const auto low = reading([](auto& s) {
        s.storageTotal = 1000 * kGB;
        s.storageAvailable = 95 * kGB;
    });
    // Used space is the total minus what is available: 1000 - 95 = 905, and 905 / 1000 = 0.905.
    // That is above 0.9, hence red, and 90.5 is shown as 91%.
    EXPECT_NEAR(*Readout::fraction(SystemMetric::storage, low), 0.905, 1e-12);
    EXPECT_EQ(Readout::tone(SystemMetric::storage, low), Tone::red);
    EXPECT_EQ(Readout::besideBar(SystemMetric::storage, low), "91%");
    EXPECT_EQ(Readout::headline(SystemMetric::storage, low, true), "Available 95.0 GB");
    EXPECT_EQ(Readout::detail(SystemMetric::storage, low, false), "已用 905 GB / 1000 GB");
    EXPECT_EQ(Readout::storageTemperatureLine(low, true), "Low space · SSD temperature unavailable");
    EXPECT_EQ(Readout::storageTemperatureLine(low, false), "空间紧张 · SSD 温度暂不可用");

    // More available than total would wrap round in unsigned subtraction and show a huge usage.
    // The expected result is 0 used.
    const auto overfull = reading([](auto& s) {
        s.storageTotal = 100 * kGB;
        s.storageAvailable = 200 * kGB;
    });
    EXPECT_EQ(Readout::fraction(SystemMetric::storage, overfull), 0.0);
    EXPECT_EQ(Readout::besideBar(SystemMetric::storage, overfull), "0%");

    // A total of 0 must not be divided by, so there is no fraction and the bar text is a dash. The
    // total itself is known and prints as 0.0 GB, whereas an absent total prints as a dash.
    const auto noTotal = reading([](auto& s) {
        s.storageTotal = 0;
        s.storageAvailable = 5 * kGB;
    });
    EXPECT_FALSE(Readout::fraction(SystemMetric::storage, noTotal));
    EXPECT_EQ(Readout::besideBar(SystemMetric::storage, noTotal), "—");
    EXPECT_EQ(Readout::detail(SystemMetric::storage, noTotal, true), "Used — / 0.0 GB");
    EXPECT_EQ(Readout::detail(SystemMetric::storage, reading([](auto&) {}), true), "Used — / —");
}

TEST(SystemMetricReadoutTest, MemoryColourFollowsPressure) {
    const auto warning = reading([](auto& s) {
        // 30% use would be harmless by the fraction thresholds, so the orange below can only come
        // from the pressure level.
        s.memoryUsed = std::uint64_t(0.3 * 16 * kGiB);
        s.memoryPressure = SystemMemoryPressure::warning;
    });
    EXPECT_EQ(Readout::tone(SystemMetric::memory, warning), Tone::orange);
    EXPECT_EQ(Readout::headline(SystemMetric::memory, warning, true), "Memory pressure elevated");
    EXPECT_EQ(Readout::headline(SystemMetric::memory, warning, false), "内存压力较高");
    EXPECT_EQ(Readout::besideBar(SystemMetric::memory, warning), "30%");
    // 4 of 12.5 GiB is a known fraction, yet without a pressure reading the tone stays secondary.
    // The sizes also show that whole numbers drop the decimal while 12.5 keeps it.
    const auto half = reading([](auto& s) {
        s.memoryTotal = std::uint64_t(12.5 * kGiB);
        s.memoryUsed = 4 * kGiB;
    });
    EXPECT_EQ(Readout::detail(SystemMetric::memory, half, true), "Used 4 GB / 12.5 GB");
    // The last seven characters are exactly the total, which leaves the formatting of the used
    // amount out of this check.
    EXPECT_EQ(Readout::detail(SystemMetric::memory, warning, false).right(7), "/ 16 GB");
    EXPECT_EQ(Readout::headline(SystemMetric::memory, half, true), "Memory pressure unavailable");
    EXPECT_EQ(Readout::tone(SystemMetric::memory, half), Tone::secondary);
}

TEST(SystemUsageTrackTest, FillIsClampedAndAbsentWithoutAFraction) {
    // No fraction means no fill at all, which is not the same as a fill of width 0.
    EXPECT_FALSE(SystemUsageTrack::fillWidth(std::nullopt, 200));
    EXPECT_EQ(SystemUsageTrack::fillWidth(-0.5, 200), 0.0);
    // NaN needs its own handling, since every ordered comparison with it is false and a plain
    // clamp could let it through.
    EXPECT_EQ(SystemUsageTrack::fillWidth(std::nan(""), 200), 0.0);
    EXPECT_EQ(SystemUsageTrack::fillWidth(1.7, 200), 200.0);
    EXPECT_EQ(SystemUsageTrack::fillWidth(0.25, 200), 50.0);

    SystemUsageTrack track;
    track.resize(200, 8);
    track.setValue(0.5, QColor(255, 0, 0));
    const QImage image = track.grab().toImage();
    EXPECT_EQ(image.height() / image.devicePixelRatio(), 8);
    // At half full the fill ends at x = 100 of 200, so 40 lies inside it and 160 beyond. The
    // positions are multiplied by the pixel ratio because the grabbed image is measured in device
    // pixels.
    const QColor filled = image.pixelColor(int(40 * image.devicePixelRatio()), image.height() / 2);
    const QColor empty = image.pixelColor(int(160 * image.devicePixelRatio()), image.height() / 2);
    EXPECT_GT(filled.red(), 200);
    EXPECT_LT(filled.green(), 60);
    EXPECT_LT(std::abs(empty.red() - empty.green()), 20);  // only the grey track
}

TEST(SystemMetricRowContentTest, UsageRowShowsEveryLineInBothLanguages) {
    SystemUsageRow row(SystemMetric::storage);
    row.resize(330, 112);
    const auto snapshot = reading([](auto& s) {
        s.storageTotal = 1000 * kGB;
        s.storageAvailable = 95 * kGB;
        s.ssdTemperature = 40;
    });
    row.showReading(snapshot, true);
    row.show();
    EXPECT_EQ(row.title()->text(), "Storage");
    EXPECT_EQ(row.headline()->text(), "Available 95.0 GB");
    EXPECT_EQ(row.percentage()->text(), "91%");
    EXPECT_EQ(row.detail()->text(), "Used 905 GB / 1000 GB");
    EXPECT_EQ(row.fourthLine()->text(), "Low space · SSD temperature 40°C");
    // 90.5% used is in the red range; the expected shade is the one of the light scheme.
    EXPECT_EQ(row.track()->color(), SystemColors::of(ColorScheme::light).red);
    EXPECT_EQ(row.track()->height(), 8);
    // The bar line takes 8 points between lines 8 apart.
    const QPoint trackTop = row.track()->mapTo(&row, QPoint(0, 0));
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge below
    // it.
    const int headlineBottom = row.title()->geometry().bottom() + 1;
    EXPECT_EQ(trackTop.y() - headlineBottom, 8);
    EXPECT_EQ(row.title()->y(), SystemUsageRow::topPadding);

    // The same row is shown again in the other language, so every label has to be refreshed and
    // not only set the first time.
    row.showReading(snapshot, false);
    EXPECT_EQ(row.title()->text(), "存储空间");
    EXPECT_EQ(row.headline()->text(), "可用 95.0 GB");
    EXPECT_EQ(row.fourthLine()->text(), "空间紧张 · SSD 温度 40°C");

    // The CPU row has neither a percentage beside the bar nor a fourth line, and the accessors
    // return null for it, so callers must check before using them.
    SystemUsageRow cpu(SystemMetric::cpu);
    EXPECT_EQ(cpu.percentage(), nullptr);
    EXPECT_EQ(cpu.fourthLine(), nullptr);
}

TEST(SystemMetricRowContentTest, ActivityRowPlacesTwoRatesAndShrinksLongOnes) {
    SystemActivityRow row(SystemMetric::network);
    row.resize(330, 68);
    // Rates are decimal: 1,500,000 bytes per second is 1.5 MB/s, and small ones stay in plain
    // bytes.
    row.showReading(reading([](auto& s) { s.network = SystemRatePair{1'500'000, 20}; }), true);
    row.show();
    EXPECT_EQ(row.title()->text(), "Network Traffic");
    EXPECT_EQ(row.firstLabel()->text(), "Download");
    EXPECT_EQ(row.firstValue()->text(), "1.5 MB/s");
    EXPECT_EQ(row.secondLabel()->text(), "Upload");
    EXPECT_EQ(row.secondValue()->text(), "20 B/s");
    EXPECT_EQ(row.firstValue()->x(), 126);
    EXPECT_EQ(row.secondValue()->x(), 251);  // 126 + 102 + 0.5 + 22.5
    EXPECT_EQ(row.dividerRect().height(), 32);
    // One point of tolerance leaves room for rounding of font heights.
    EXPECT_NEAR(row.firstValue()->y() - (row.firstLabel()->y() + row.firstLabel()->height()), 6, 1);

    SystemActivityRow disk(SystemMetric::disk);
    disk.resize(330, 68);
    // Without rates both values show a dash, while the labels still follow the metric and the
    // language.
    disk.showReading(reading([](auto&) {}), false);
    EXPECT_EQ(disk.firstLabel()->text(), "读取");
    EXPECT_EQ(disk.secondLabel()->text(), "写入");
    EXPECT_EQ(disk.firstValue()->text(), "—");
    EXPECT_EQ(disk.secondValue()->text(), "—");

    // A rate too long for its box shrinks to 80% before it is cut.
    SystemStatusText value(QFont(), SystemStatusText::Tone::ink, 0.8);
    value.setText("888.8 MB/s");
    // 85% of the natural width is above the 80% floor, so a smaller font is enough and the text
    // stays whole.
    value.resize(value.sizeHint().width() * 85 / 100, value.height());
    const double full = QFontInfo(QFont()).pixelSize();
    EXPECT_LT(value.shownPixelSize(), full);
    EXPECT_EQ(value.shownText(), "888.8 MB/s");
    // Half the width is below the floor: even at 80% size the text does not fit, so it must end in
    // an ellipsis.
    value.resize(value.sizeHint().width() / 2, value.height());
    EXPECT_TRUE(value.shownText().endsWith(QChar(0x2026)));
}

class CleanupButtonTest : public ::testing::Test {
protected:
    // Declared before the button, which is given it for both constructor arguments, so it is built
    // first and outlives the button.
    FakeTime time;
    SystemCleanupButton button{time, time};
    int clicks = 0;
    void SetUp() override {
        button.action = [this] { ++clicks; };
        // The button has to be shown, because a child such as the spinner reports itself visible
        // only while its parent is.
        button.show();
    }
    // 14 is half the button's height of 28, so the click lands in the middle.
    void click() { QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() / 2, 14)); }
};

TEST_F(CleanupButtonTest, PresentationFollowsTheState) {
    struct Case {
        SystemCleanupState state;
        std::uint64_t reclaimable;
        QString english;
        QString chinese;
        bool accent;
        bool spinner;
    };
    // Reclaimable space decides the accent only when idle: 5 bytes give it and 0 do not. Cleaning
    // has it even at 0, while completed and failed lack it even at 9.
    const std::vector<Case> cases{
        {SystemCleanupState::idle(), 5, "Quick Clean", "快速清理", true, false},
        {SystemCleanupState::idle(), 0, "Quick Clean", "快速清理", false, false},
        {SystemCleanupState::cleaning(), 0, "Cleaning...", "清理中...", true, true},
        {SystemCleanupState::completed(0), 9, "Cleaned", "清理完成", false, false},
        {SystemCleanupState::failed(), 9, "Retry", "重试清理", false, false},
    };
    for (const Case& c : cases) {
        button.setState(c.state, c.reclaimable, true);
        EXPECT_EQ(button.shown().title, c.english);
        EXPECT_EQ(button.accessibleName(), c.english);
        EXPECT_EQ(button.shown().accent, c.accent) << c.english.toStdString();
        EXPECT_EQ(button.spinner()->isVisible(), c.spinner) << c.english.toStdString();
        // The size depends on the language and not on the state, so the layout around the button
        // does not jump when the title changes.
        EXPECT_EQ(button.size(), QSize(112, 28));
        button.setState(c.state, c.reclaimable, false);
        EXPECT_EQ(button.shown().title, c.chinese);
        EXPECT_EQ(button.size(), QSize(101, 28));
    }
    EXPECT_EQ(button.toolTip(), "清理过期应用缓存、下载缓存、日志和临时文件；跳过正在使用的文件。");
    button.setState(SystemCleanupState::idle(), 0, true);
    EXPECT_EQ(button.toolTip(),
              "Remove eligible old app caches, download caches, logs and temporary files. Active files are skipped.");
}

TEST_F(CleanupButtonTest, ClicksCallTheActionExceptWhileCleaning) {
    button.setState(SystemCleanupState::idle(), 0, true);
    click();
    EXPECT_EQ(clicks, 1);
    // Of the five clicks in this test, the two made while cleaning are dropped, one from the mouse
    // and one from code. That leaves idle, completed and failed, three in all.
    button.setState(SystemCleanupState::cleaning(), 0, true);
    click();
    button.click();  // even a programmatic click is ignored
    EXPECT_EQ(clicks, 1);
    button.setState(SystemCleanupState::completed(0), 0, true);
    click();
    button.setState(SystemCleanupState::failed(), 0, true);
    click();
    EXPECT_EQ(clicks, 3);
}

TEST_F(CleanupButtonTest, DrawsAccentAndNeutralColours) {
    auto centreColour = [this] {
        const QImage image = button.grab().toImage();
        // Samples near the right edge at half height instead of the true centre, where a stroke of
        // the title could be hit.
        return image.pixelColor(image.width() - 4, image.height() / 2);
    };
    button.setState(SystemCleanupState::idle(), 10, true);
    const QColor accent = centreColour();
    button.setState(SystemCleanupState::idle(), 0, true);
    const QColor neutral = centreColour();
    EXPECT_GT(accent.blue(), accent.red());  // a blue tint
    EXPECT_NE(accent, neutral);
    EXPECT_LT(std::abs(neutral.blue() - neutral.red()), 20);  // a grey
}

// The row's own painting (its readouts left out) at a device pixel ratio: only the divider.
QImage rowDivider(SystemMetricRow& row, int ratio) {
    // The image has ratio times as many pixels each way, and the ratio set on it lets the row go
    // on painting in its own coordinates.
    QImage image(row.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, which would otherwise be counted as ink.
    image.fill(Qt::transparent);
    // Empty flags replace the default ones, so neither the child widgets nor the window background
    // is drawn.
    row.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

TEST(SystemMetricRowTest, TheDividerIsDrawnAlongTheBottomOnEveryScreen) {
    SystemMetricRow row(SystemMetric::memory, false, {SystemMetric::memory, SystemMetric::gpu}, true, true);
    row.resize(404, row.height());
    const int inset = SystemMetricRow::sideInset;
    for (int ratio : {1, 2}) {
        const test::Ink ink = test::inkOf(rowDivider(row, ratio));
        // The line is one device pixel high at either ratio, on the very last pixel row, while its
        // inset and width scale with the ratio. At ratio 2 the width is (404 - 2 * inset) * 2, but
        // the height is still 1.
        EXPECT_EQ(ink.bounds, QRect(inset * ratio, row.height() * ratio - 1, (404 - 2 * inset) * ratio, 1)) << ratio;
        EXPECT_GT(ink.maxAlpha, 0) << ratio;
    }
    // The final row of the list has nothing below it to separate, so no pixel may be painted.
    SystemMetricRow last(SystemMetric::gpu, false, {SystemMetric::memory, SystemMetric::gpu}, false, true);
    last.resize(404, last.height());
    EXPECT_EQ(test::inkOf(rowDivider(last, 1)).pixels, 0);
}

}  // namespace
}  // namespace quillon
