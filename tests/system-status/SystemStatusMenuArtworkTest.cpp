/*
 * Follows a status snapshot on its way to the menu bar: first the printed and spoken texts, then
 * the pictures drawn from them, then the entries that hand both to an item. The render key links
 * the stages, since it spells out the printed figures and a picture is presented again only when
 * the key changes. Pictures are judged by where their ink falls, measured in points, not by
 * comparison with stored images. The entries are tested against a fake item that records what it
 * receives.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "system-status/menubar/SystemStatusMenuArtwork.h"
#include "system-status/menubar/SystemStatusMenuEntries.h"
#include "system-status/menubar/SystemStatusMenuText.h"

namespace quillon {
namespace {

using Text = std::pair<QString, QString>;
namespace MenuText = SystemStatusMenuText;

// The memory total is set before the change runs, so a test only has to add memoryUsed to get a
// percentage, and may still override the total. Whatever the change leaves alone stays unknown and
// prints as a dash.
SystemStatusSnapshot snapshotWith(std::function<void(SystemStatusSnapshot&)> change) {
    SystemStatusSnapshot snapshot;
    snapshot.memoryTotal = 16ull << 30;
    change(snapshot);
    return snapshot;
}

// Whether any pixel of the picture between x0 and x1 (points) and y0 and y1 carries ink.
bool hasInk(const StatusImage& picture, double x0, double x1, double y0 = 0, double y1 = 22) {
    // Callers give points, and the pixel ratio turns them into pixels. The ranges are half open
    // and cut off at the picture's edges, except that y0 must not be negative.
    const double r = picture.image.devicePixelRatio();
    for (int y = int(y0 * r); y < std::min(picture.image.height(), int(y1 * r)); ++y)
        for (int x = std::max(0, int(x0 * r)); x < std::min(picture.image.width(), int(x1 * r)); ++x)
            if (qAlpha(picture.image.pixel(x, y)) >= 64) return true;
    return false;
}

TEST(SystemStatusMenuTextTest, RatesKeepThreeSignificantDigits) {
    // The unit is settled after rounding: 999.4 still prints as 999 B/s, while 999.5 would round
    // to 1000 and so moves up to 1.00 KB/s. EB/s has no unit above it, so the same carry there
    // gives MAX. Negative and infinite rates count as unknown.
    const std::vector<std::pair<std::optional<double>, Text>> cases{
        {std::nullopt, {"—", ""}},
        {-1.0, {"—", ""}},
        {INFINITY, {"—", ""}},
        {0.0, {"0.00", "B/s"}},
        {999.4, {"999", "B/s"}},
        {999.5, {"1.00", "KB/s"}},
        {12345.0, {"12.3", "KB/s"}},
        {1234567.0, {"1.23", "MB/s"}},
        {999.4e18, {"999", "EB/s"}},
        {999.5e18, {"MAX", "EB/s"}},
        {1e30, {"MAX", "EB/s"}},
    };
    for (const auto& [rate, expected] : cases) EXPECT_EQ(MenuText::menuRate(rate), expected) << rate.value_or(-99);
}

TEST(SystemStatusMenuTextTest, CapacitiesAndTheSpokenSummaryRoundDifferently) {
    EXPECT_EQ(MenuText::menuCapacity(std::nullopt), Text("—", ""));
    // The decimal is dropped once the rounded figure reaches 100: 99.94 gives 99.9 but 99.95 gives
    // 100. In the same way 999.5 GB carries over to 1.0 TB.
    EXPECT_EQ(MenuText::menuCapacity(99'940'000'000ull), Text("99.9", "GB"));
    EXPECT_EQ(MenuText::menuCapacity(99'950'000'000ull), Text("100", "GB"));
    EXPECT_EQ(MenuText::menuCapacity(999'500'000'000ull), Text("1.0", "TB"));

    // 99.96 GB is below 100, so the spoken form keeps its decimal and rounds to 100.0, while the
    // image's form prints 100.
    const auto storage = snapshotWith([](auto& s) { s.storageAvailable = 99'960'000'000ull; });
    EXPECT_EQ(MenuText::summary(SystemMetric::storage, storage), "100.0 GB");
    EXPECT_EQ(MenuText::renderKey(SystemMetric::storage, storage), "100GB");
}

TEST(SystemStatusMenuTextTest, KeysPrintWhatTheImageShows) {
    const auto snapshot = snapshotWith([](auto& s) {
        s.cpu = 0.421;
        s.disk = SystemRatePair{1'234'567, 0};
        s.memoryUsed = 8ull << 30;
    });
    // Read comes before write, and each number is joined to its unit without a space.
    EXPECT_EQ(MenuText::renderKey(SystemMetric::disk, snapshot), "1.23MB/s/0.00B/s");
    EXPECT_EQ(MenuText::renderKey(SystemMetric::network, snapshot), "—/—");
    EXPECT_EQ(MenuText::groupRenderKey({SystemMetric::cpu, SystemMetric::memory}, snapshot), "cpu:42%|memory:50%");
    EXPECT_EQ(MenuText::percentage(SystemMetric::gpu, snapshot), "—");
    const auto over = snapshotWith([](auto& s) { s.cpu = 1.2; });
    EXPECT_EQ(MenuText::percentage(SystemMetric::cpu, over), "100%");  // clamped in the image
    EXPECT_EQ(MenuText::summary(SystemMetric::cpu, over), "120%");     // not in the spoken text
}

TEST(SystemStatusMenuTextTest, SquareFiguresAreShortEnoughForASmallIcon) {
    const auto snapshot = snapshotWith([](auto& s) {
        s.cpu = 0.421;
        s.memoryUsed = 16ull << 30;
        s.storageAvailable = 494'000'000'000ull;
        s.disk = SystemRatePair{1'234'567, 12'345'678};  // the larger of the two
        s.network = SystemRatePair{0, 12'345};
    });
    // From ten up the figure loses its decimals, so 12,345,678 becomes 12M; the percent sign is
    // left out as well.
    const std::vector<std::pair<SystemMetric, QString>> cases{
        {SystemMetric::cpu, "42"},      {SystemMetric::memory, "100"}, {SystemMetric::gpu, "—"},
        {SystemMetric::storage, "494G"}, {SystemMetric::disk, "12M"},   {SystemMetric::network, "12K"},
    };
    for (const auto& [metric, figure] : cases) {
        EXPECT_EQ(MenuText::squareFigure(metric, snapshot), figure) << qPrintable(caseName(metric));
    }
    // Below ten one decimal is kept: 1,234 becomes 1.2K, and a known zero prints 0.0B, which tells
    // it apart from the dash for an unknown reading.
    const auto small = snapshotWith([](auto& s) {
        s.storageAvailable = 1'234'000'000'000ull;
        s.network = SystemRatePair{1'234, 0};
        s.disk = SystemRatePair{0, 0};
    });
    EXPECT_EQ(MenuText::squareFigure(SystemMetric::storage, small), "1.2T");
    EXPECT_EQ(MenuText::squareFigure(SystemMetric::network, small), "1.2K");
    EXPECT_EQ(MenuText::squareFigure(SystemMetric::disk, small), "0.0B");
    EXPECT_EQ(MenuText::squareFigure(SystemMetric::storage, SystemStatusSnapshot{}), "—");
}

// The ink box of a square picture: left, top, right, bottom (alpha ≥ 64).
QRect inkBox(const QImage& image) {
    // Uniting with a null rectangle returns the other one, so the first inked pixel sets the box.
    // A picture without ink leaves it null, which the empty-text check below relies on.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 64) box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST(SystemStatusMenuArtworkTest, ASquareFigureFillsItsSquareAtEverySize) {
    for (int side : {16, 22, 48}) {
        const QImage picture = SystemStatusMenuArtwork::squareFigure(QStringLiteral("100"), side);
        ASSERT_EQ(picture.size(), QSize(side, side));
        // The side is given in pixels, so the image must not carry a scale of its own.
        EXPECT_EQ(picture.devicePixelRatio(), 1.0);
        // The accepted ink widths are 12 to 14 pixels for side 16, 18 to 20 for side 22 and 40 to
        // 46 for side 48. The max() keeps a margin of at least one pixel on small sides.
        const QRect ink = inkBox(picture);
        SCOPED_TRACE(side);
        // Three digits across the width less a sixteenth each side; centred.
        EXPECT_GE(ink.width(), side - 2 * std::max(1, side / 16) - 2);
        EXPECT_LE(ink.width(), side - 2);
        EXPECT_NEAR(ink.center().y(), side / 2.0, 1.5);
        EXPECT_GE(ink.height(), side / 4);
    }
    // A single digit stays a digit: no taller than 62 % of the side.
    const QRect one = inkBox(SystemStatusMenuArtwork::squareFigure(QStringLiteral("7"), 48));
    // 62 % of 48 is 29.76, taken as 30 with one pixel of slack for soft edges. The width must stay
    // under 40, the least that "100" fills at this size, so height is what limits a lone digit.
    EXPECT_LE(one.height(), 30 + 1);
    EXPECT_LT(one.width(), 40);
    EXPECT_TRUE(inkBox(SystemStatusMenuArtwork::squareFigure(QString(), 22)).isEmpty());
}

TEST(SystemStatusMenuTextTest, AccessibilityInBothLanguages) {
    const auto snapshot = snapshotWith([](auto& s) {
        s.cpu = 0.42;
        s.storageAvailable = 494'000'000'000ull;
        s.disk = SystemRatePair{1500, 0};
    });
    // Storage joins its parts with an ASCII comma in English, while the other metrics use the
    // full-width comma in both languages.
    EXPECT_EQ(MenuText::accessibility(SystemMetric::storage, snapshot, true), "Storage, available 494 GB");
    EXPECT_EQ(MenuText::accessibility(SystemMetric::storage, snapshot, false), "存储空间，可用 494 GB");
    EXPECT_EQ(MenuText::accessibility(SystemMetric::network, snapshot, true), "Network Traffic，Download —，Upload —");
    EXPECT_EQ(MenuText::accessibility(SystemMetric::network, snapshot, false), "网络流量，下载 —，上传 —");
    // The spoken rate has no decimals at this size, so 1500 B/s rounds to 2 KB/s.
    EXPECT_EQ(MenuText::accessibility(SystemMetric::disk, snapshot, true), "Disk Activity，Read 2 KB/s，Write 0 B/s");
    EXPECT_EQ(MenuText::groupAccessibility({SystemMetric::cpu, SystemMetric::storage}, snapshot, true),
              "CPU，42%; Storage, available 494 GB");
    // With no metrics to list, the label falls back to the module's name and does not end up
    // empty.
    EXPECT_EQ(MenuText::groupAccessibility({}, snapshot, true), "System Status");
    EXPECT_EQ(MenuText::groupAccessibility({}, snapshot, false), "系统状态");
}

TEST(SystemStatusMenuArtworkTest, PercentagesAreRightAlignedInAFixedColumn) {
    const auto at42 = SystemStatusMenuArtwork::layout(SystemMetric::cpu, snapshotWith([](auto& s) { s.cpu = 0.42; }));
    const auto full = SystemStatusMenuArtwork::layout(SystemMetric::cpu, snapshotWith([](auto& s) { s.cpu = 1.0; }));
    // Nothing is filled in beyond the memory total, so this layout shows the dash.
    const auto none = SystemStatusMenuArtwork::layout(SystemMetric::memory, snapshotWith([](auto&) {}));
    EXPECT_TRUE(at42.source.isTemplate);
    EXPECT_DOUBLE_EQ(at42.source.size().height(), 22);
    EXPECT_DOUBLE_EQ(at42.ink.width(), full.ink.width());  // the column does not follow the figure

    const double textStart = SystemStatusMenuArtwork::iconBounds(SystemMetric::cpu).right() +
                             SystemStatusMenuArtwork::iconTitleGap();
    // Text may occupy the stretch from textStart to columnEnd. The loop wants ink in its last 1.5
    // points and none beyond, for a two-digit and a three-digit figure alike.
    const double columnEnd = textStart + SystemStatusMenuArtwork::percentageWidth();
    for (const auto* layout : {&at42, &full}) {
        EXPECT_TRUE(hasInk(layout->source, columnEnd - 1.5, columnEnd));
        EXPECT_FALSE(hasInk(layout->source, columnEnd + 0.5, layout->source.size().width()));
    }
    // "100%" is shrunk into the two-digit column rather than widening it.
    EXPECT_FALSE(hasInk(full.source, SystemStatusMenuArtwork::iconBounds(SystemMetric::cpu).right() + 0.5, textStart - 0.5));
    // The dash starts at the text start.
    const double memoryStart = SystemStatusMenuArtwork::iconBounds(SystemMetric::memory).right() +
                               SystemStatusMenuArtwork::iconTitleGap();
    EXPECT_TRUE(hasInk(none.source, memoryStart, memoryStart + 1.5));
    EXPECT_FALSE(hasInk(none.source, memoryStart + SystemStatusMenuArtwork::percentageWidth() - 1,
                        none.source.size().width()));
}

TEST(SystemStatusMenuArtworkTest, RatesAreTwoRowsWithUnitsAtTheRightEdge) {
    const auto disk = SystemStatusMenuArtwork::layout(
        SystemMetric::disk, snapshotWith([](auto& s) { s.disk = SystemRatePair{1'234'567, 0}; }));
    const double width = disk.source.size().width();
    const double textStart = SystemStatusMenuArtwork::iconBounds(SystemMetric::disk).right() +
                             SystemStatusMenuArtwork::iconTitleGap();
    EXPECT_NEAR(width, textStart + SystemStatusMenuArtwork::rateNumberWidth() + SystemStatusMenuArtwork::rateUnitWidth(),
                0.5);
    // The rows are probed on either side of the strip from 10.5 to 11 points, so ink of one row
    // that just touches the middle does not pass for the other.
    EXPECT_TRUE(hasInk(disk.source, textStart, textStart + 8, 0, 10.5));   // read row
    EXPECT_TRUE(hasInk(disk.source, textStart, textStart + 8, 11, 22));    // write row
    EXPECT_TRUE(hasInk(disk.source, width - 1.5, width, 0, 10.5));         // units end at the edge
    EXPECT_NEAR(disk.ink.right(), width, 1e-9);
}

TEST(SystemStatusMenuArtworkTest, GroupsAreSpacedAndTheEmptyItemShowsTheModuleIcon) {
    const auto snapshot = snapshotWith([](auto& s) { s.cpu = 0.4; });
    const auto cpu = SystemStatusMenuArtwork::layout(SystemMetric::cpu, snapshot);
    const auto net = SystemStatusMenuArtwork::layout(SystemMetric::network, snapshot);
    const auto group = SystemStatusMenuArtwork::groupLayout({SystemMetric::cpu, SystemMetric::network}, snapshot);
    // Neighbouring items stand 13 points apart, measured between their full lengths.
    const double total = cpu.length() + net.length() + 13;
    // Each end of the group has 3.5 points without ink, hence the 7 taken off the width below.
    // Between two items that makes 3.5 + 13 + 3.5 = 20 points, of which the probe covers the inner
    // 19.
    EXPECT_DOUBLE_EQ(group.ink.x(), 3.5);
    EXPECT_NEAR(group.ink.width(), total - 7, 1e-9);
    EXPECT_NEAR(group.source.size().width(), total, 0.5);
    EXPECT_FALSE(hasInk(group.source, cpu.length() - 3.0, cpu.length() + 13 + 3.0));  // the 20-point gap of ink

    const auto empty = SystemStatusMenuArtwork::groupLayout({}, snapshot);
    EXPECT_TRUE(empty.source.isTemplate);
    EXPECT_LE(empty.source.size().width(), 18.5);
    EXPECT_GT(empty.ink.width(), 8);
}

// Stands in for a menu bar item. Tests set visible, button and width directly to choose what the
// entries see; the other fields record what the entries did. Setting visible directly leaves
// visibilityChanges untouched, as only setVisible() counts, and it counts calls even when the
// value stays the same.
class FakeItemSink final : public SystemStatusItemSink {
public:
    bool visible = true;
    bool button = true;
    int presented = 0;
    int visibilityChanges = 0;
    double lastInkWidth = 0;
    std::optional<double> lastLocked;
    double width = 50;
    // The label and the tip start as "unset" so that a test can tell an empty text that was
    // delivered from one that never came.
    QString label = "unset";
    QString tip = "unset";
    std::function<void()> action;

    bool isVisible() const override { return visible; }
    void setVisible(bool value) override {
        visible = value;
        ++visibilityChanges;
    }
    bool hasButton() const override { return button; }
    void setAction(std::function<void()> value) override { action = std::move(value); }
    void present(const StatusImage&, double inkWidth, std::optional<double> locked) override {
        ++presented;
        lastInkWidth = inkWidth;
        lastLocked = locked;
    }
    void presentSquare(const std::optional<StatusSquareForm>& form) override { square = form; }
    std::optional<StatusSquareForm> square;
    void setToolTip(const QString& text) override { tip = text; }
    void setAccessibilityLabel(const QString& text) override { label = text; }
    double occupiedWidth() const override { return width; }
};

// Wires the entries to one fake item as their primary. The item is declared before the entries, so
// it is destroyed after them and the raw pointer stays valid throughout.
class MenuEntriesTest : public ::testing::Test {
protected:
    FakeItemSink item;
    SystemStatusMenuEntries entries;
    SystemMetricConfiguration configuration;
    int activations = 0;

    void SetUp() override {
        entries.primary = &item;
        configuration.displayed = {SystemMetric::cpu, SystemMetric::network};
    }
    // Passes the primary item unless another sink is given. Only the processor reading varies, so
    // the network part of the key stays at dashes and redraws depend on the cpu figure alone.
    void update(double cpu, bool visible = true, bool english = true, SystemStatusItemSink* to = nullptr) {
        entries.update(to ? to : &item, configuration, visible, snapshotWith([cpu](auto& s) { s.cpu = cpu; }),
                       english, [this] { ++activations; });
    }
};

TEST_F(MenuEntriesTest, RedrawsOnlyWhenAPrintedFigureChanges) {
    update(0.421);
    // 0.418 and 0.421 both print as 42%, so the key is equal and no second picture is presented.
    update(0.418);
    EXPECT_EQ(item.presented, 1);
    EXPECT_EQ(entries.renderKey, QString("cpu:42%|network:—/—"));
    EXPECT_EQ(item.label, "CPU，42%; Network Traffic，Download —，Upload —");
    EXPECT_EQ(item.tip, "");
    update(0.418, true, false);  // the language only changes the label
    EXPECT_EQ(item.presented, 1);
    EXPECT_EQ(item.label, "CPU，42%; 网络流量，下载 —，上传 —");
    update(0.43);
    EXPECT_EQ(item.presented, 2);
    // Four updates have handed over a callback by now, yet one click must count once.
    item.action();
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuEntriesTest, TheSquareFormShowsTheFirstMetricsFigure) {
    update(0.421);
    ASSERT_TRUE(item.square.has_value());
    EXPECT_EQ(item.square->key, QStringLiteral("figure:42"));
    EXPECT_TRUE(item.square->isTemplate);
    // The form carries a drawing function, not a finished image, so the receiver picks the side;
    // the result must match the artwork drawn directly at that side.
    const QImage drawn = item.square->draw(24);
    EXPECT_EQ(drawn.size(), QSize(24, 24));
    EXPECT_EQ(drawn, SystemStatusMenuArtwork::squareFigure(QStringLiteral("42"), 24));
    update(0.43);
    EXPECT_EQ(item.square->key, QStringLiteral("figure:43"));

    configuration.displayed = {};  // the module's glyph alone is square already
    update(0.43);
    EXPECT_FALSE(item.square.has_value());
}

TEST_F(MenuEntriesTest, AnotherSlotOrAHiddenItemIsNotDrawn) {
    // The entries draw only into the sink set as primary; an update aimed at another one must
    // leave both untouched.
    FakeItemSink other;
    update(0.5, true, true, &other);
    EXPECT_EQ(other.presented + other.visibilityChanges + item.presented, 0);
    update(0.5, false);
    EXPECT_FALSE(item.visible);
    EXPECT_EQ(item.presented, 0);
    // Visibility is restored first, so that the missing button is the only thing left to prevent
    // drawing.
    item.visible = true;
    item.button = false;
    update(0.5);
    EXPECT_EQ(item.presented, 0);
}

TEST_F(MenuEntriesTest, AFrozenWidthOnlyGrows) {
    // 500 is far wider than the content needs, so the frozen width is passed on unchanged.
    item.width = 500;
    entries.freeze();
    update(0.2);
    EXPECT_EQ(item.lastLocked, 500.0);
    EXPECT_EQ(entries.frozenWidth, 500.0);

    entries.unfreeze();
    item.width = 10;
    entries.freeze();
    update(0.2);  // unfreezing forgot the key: drawn again
    EXPECT_EQ(item.presented, 2);
    EXPECT_EQ(item.lastLocked, 10.0);
    // 10 is too narrow for the content. The sink is handed the 10 that was frozen, while the
    // stored width grows to the ink plus 3.5 points on each side.
    EXPECT_NEAR(*entries.frozenWidth, item.lastInkWidth + 7, 1e-9);

    item.visible = false;
    // The earlier width has to be cleared first; otherwise the check could not tell whether
    // freeze() had stored one for the hidden item.
    entries.unfreeze();
    entries.freeze();  // a hidden item freezes nothing
    EXPECT_FALSE(entries.frozenWidth);
}

}  // namespace
}  // namespace quillon
