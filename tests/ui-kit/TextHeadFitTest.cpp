/*
 * Checks how TextHeadFit finds the longest head of a text that fits a width, with or without an
 * ellipsis. Results are compared with a slow scan over all character boundaries, and the number of
 * measurements is bounded separately. Fonts play no part: the measures count characters or UTF-16
 * units, so the expected cuts are exact on any machine.
 */
#include <gtest/gtest.h>

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui-kit/text/TextHeadFit.h"

namespace quillon {
namespace {

// The list starts with 0, so its size is one more than the number of characters, and the entry at
// index n is where the head of n characters ends. An empty text gives just {0}.
std::vector<qsizetype> graphemeBoundaries(const QString& text) {
    std::vector<qsizetype> ends{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (next > 0) ends.push_back(next);
    }
    return ends;
}

// Every user-perceived character one unit wide; counts how often it is asked.
struct CountingMeasure {
    int calls = 0;
    double operator()(const QString& text) {
        ++calls;
        return double(graphemeBoundaries(text).size() - 1);
    }
};

// What a plain scan from the longest candidate down finds.
std::optional<qsizetype> longestByScan(const QString& text, double width, qsizetype limit) {
    // Since each character is one unit wide, the index of an end is also the width of that head. A
    // width of 0 therefore still finds the empty head, while a negative width finds nothing.
    const std::vector<qsizetype> ends = graphemeBoundaries(text);
    for (qsizetype index = qsizetype(ends.size()) - 1; index >= 0; --index) {
        if (ends[index] <= limit && double(index) <= width) return ends[index];
    }
    return std::nullopt;
}

// The text has 11 user-perceived characters in 26 UTF-16 units, among them a joined family of 8
// units, a flag and a thumb with skin tone of 4 each, and a letter written as a surrogate pair.
const QString kMixed = QString::fromUtf8(
    "ab\u00e9c\u0301\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F1EB\U0001F1F7\u5feb\u6377"
    "\U0001F44D\U0001F3FD\U0001D400x");

TEST(TextHeadFit, LongestHeadIsWhatAScanFromTheEndFinds) {
    const std::vector<QString> texts = {QString(), QStringLiteral("a"), QStringLiteral("abcdefghijklmnopq"), kMixed};
    for (const QString& text : texts) {
        const qsizetype count = qsizetype(graphemeBoundaries(text).size()) - 1;
        // A limit of -1 stands for no limit, which the scan is given as the text's length. With
        // the 17 letters, the limit 17 / 2 = 8 wins over a width of 10, so 8 is expected.
        for (qsizetype limit : {qsizetype(-1), qsizetype(0), text.size() / 2, text.size()}) {
            for (double width = -1; width <= count + 1; width += 0.5) {
                CountingMeasure measure;
                const auto fits = [&](qsizetype end) { return measure(text.left(end)) <= width; };
                const qsizetype bound = limit < 0 ? text.size() : limit;
                EXPECT_EQ(TextHeadFit::longestHead(text, fits, limit), longestByScan(text, width, bound))
                    << text.toStdString() << " limit " << limit << " width " << width;
            }
        }
    }
}

// For width 5 the ellipsis takes one unit and leaves four. The nearest ends are 3 and 5, because
// the accented c fills units 3 to 5, so a cut at 4 would separate the accent from its letter.
TEST(TextHeadFit, HeadBeforeEllipsisNeverSplitsAUserPerceivedCharacter) {
    // Measured in UTF-16 units, so that every cut inside a cluster would look cheaper.
    const auto units = [](const QString& text) { return double(text.size()); };
    const std::vector<qsizetype> ends = graphemeBoundaries(kMixed);
    for (double width = 0; width <= kMixed.size() + 2; width += 1) {
        const std::optional<qsizetype> kept = TextHeadFit::headBeforeEllipsis(kMixed, QStringLiteral("…"), width, units);
        if (width < 1) {
            EXPECT_FALSE(kept) << "not even the ellipsis fits " << width;
            continue;
        }
        ASSERT_TRUE(kept) << width;
        EXPECT_NE(std::find(ends.begin(), ends.end(), *kept), ends.end()) << "cut at " << *kept;
        // The widths run to two beyond the text's 26 units, where text and ellipsis would fit
        // together, and even there a shorter head is expected.
        EXPECT_LT(*kept, kMixed.size()) << "the whole text is never a head before the ellipsis";
        EXPECT_LE(*kept + 1, width);
    }
}

// A long text costs a few measurements more than a short one, not one per character.
TEST(TextHeadFit, MeasuresLogarithmicallyOftenWhateverTheLength) {
    const QString text = QString(30000, QLatin1Char('w'));
    const QString zeroWidth = QString(30000, QChar(0x200B));  // each its own character, all fitting
    struct Case {
        const QString* text;
        double width;
        qsizetype kept;
    };
    const Case cases[] = {{&text, 0, 0},       {&text, 1, 1},          {&text, 11.5, 11},
                          {&text, 1000, 1000}, {&text, 29999, 29999},  {&text, 1e9, 30000},
                          {&zeroWidth, 1, 30000}};
    for (const Case& each : cases) {
        CountingMeasure measure;
        const bool zero = each.text == &zeroWidth;
        const auto fits = [&](qsizetype end) {
            // The calls are counted here without running the measure itself, which would search
            // all 30,000 characters for boundaries at each probe.
            ++measure.calls;
            return (zero ? 0.0 : double(end)) <= each.width;
        };
        EXPECT_EQ(TextHeadFit::longestHead(*each.text, fits), each.kept) << each.width;
        // The allowance grows with the head that is kept, not with the text: 5 calls for a head of
        // 0, 23 for 1,000 and 33 for 30,000.
        const int allowed = 2 * int(std::ceil(std::log2(double(each.kept) + 2))) + 3;
        EXPECT_LE(measure.calls, allowed) << "kept " << each.kept;
    }
}

TEST(TextHeadFit, NothingFitsGivesNone) {
    // The predicate refuses even the empty head, so the answer is no value at all, which differs
    // from a head of length 0.
    EXPECT_EQ(TextHeadFit::longestHead(QStringLiteral("abc"), [](qsizetype) { return false; }), std::nullopt);
    EXPECT_EQ(TextHeadFit::headBeforeEllipsis(QStringLiteral("abc"), QStringLiteral("…"), 0.5,
                                              [](const QString& text) { return double(text.size()); }),
              std::nullopt);
    // With an empty text and room for the ellipsis the result is 0: nothing is kept, but the
    // ellipsis can be shown.
    EXPECT_EQ(TextHeadFit::headBeforeEllipsis(QString(), QStringLiteral("…"), 1,
                                              [](const QString& text) { return double(text.size()); }),
              0);
}

}  // namespace
}  // namespace quillon
