// A long to-do title is split and cut with a few measurements, not one per character,
// and lands where a scan over every character would.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/todo-panel/FakeTextMeasure.h"
#include "todo-panel/card/TodoTitleTruncation.h"
#include "todo-panel/typography/TodoTitleLayout.h"

namespace quillon {
namespace {

using testing::FakeTextMeasure;

// Fixed advances, counting the measurements.
class CountingMeasure final : public TodoTextMeasure {
public:
    double width(const QString& text, const TodoTextStyle& style) const override {
        ++calls;
        return plain_.width(text, style);
    }
    Lines lines(const QString& text, double width, const TodoTextStyle& style,
                const std::optional<QRectF>& exclusion, int lineLimit) const override {
        return plain_.lines(text, width, style, exclusion, lineLimit);
    }
    double naturalLineHeight(double fontSize) const override { return plain_.naturalLineHeight(fontSize); }

    mutable int calls = 0;

private:
    FakeTextMeasure plain_;
};

int logarithmicAllowance(qsizetype kept) { return 2 * int(std::ceil(std::log2(double(kept) + 2))) + 4; }

TEST(TitleFitCost, LongTitleSplitsWithLogarithmicallyManyMeasurements) {
    const QString title = QString(30000, QLatin1Char('w'));
    // 16-pt characters: a first line of width w holds floor((w - 29) / 16) of them.
    for (const double width : {40.0, 300.0, 16.0 * 2000 + 29, 16.0 * 29999 + 29, 16.0 * 40000}) {
        CountingMeasure measure;
        const auto [first, rest] = TodoTitleLayout::firstLine(title, width, false, measure);
        const qsizetype expected = std::clamp(qsizetype((width - 29) / 16), qsizetype(1), title.size());
        EXPECT_EQ(first.size(), expected) << width;
        EXPECT_EQ(first.size() + rest.size(), title.size());
        EXPECT_LE(measure.calls, logarithmicAllowance(expected)) << width;
    }
}

TEST(TitleFitCost, LongSecondLineIsCutWithLogarithmicallyManyMeasurements) {
    const QString rest = QString(30000, QLatin1Char('w'));
    for (const qsizetype kept : {qsizetype(0), qsizetype(7), qsizetype(2000), qsizetype(29998)}) {
        CountingMeasure measure;
        // The ellipsis counts as one more 16-pt character.
        const QString line = TodoTitleTruncation::truncatedLine(rest, 16.0 * (kept + 1) + 3, false, measure);
        EXPECT_EQ(line, rest.left(kept) + QStringLiteral("…"));
        EXPECT_LE(measure.calls, logarithmicAllowance(kept)) << kept;
    }
}

TEST(TitleFitCost, CutsFallBetweenWholeCharacters) {
    const FakeTextMeasure measure;
    const QString title = QString::fromUtf8("ab👨‍👩‍👧cde\u0301f🇨🇳g");
    // 16-pt characters, 29 points kept for the icon.
    EXPECT_EQ(TodoTitleLayout::firstLine(title, 29 + 16 * 3, false, measure).first, QString::fromUtf8("ab👨‍👩‍👧"));
    EXPECT_EQ(TodoTitleLayout::firstLine(title, 29 + 16 * 6, false, measure).first, QString::fromUtf8("ab👨‍👩‍👧cde\u0301"));
    EXPECT_EQ(TodoTitleTruncation::truncatedLine(title, 16 * 4, false, measure), QString::fromUtf8("ab👨‍👩‍👧…"));
    EXPECT_EQ(TodoTitleTruncation::truncatedLine(title, 16 * 8, false, measure), QString::fromUtf8("ab👨‍👩‍👧cde\u0301f…"));
    EXPECT_EQ(TodoTitleTruncation::truncatedLine(title, 8, false, measure), QStringLiteral("…"));
}

}  // namespace
}  // namespace quillon
