#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>

#include "TestFonts.h"
#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/ExclusionGeometry.h"
#include "ui-kit/text/TextHeadFit.h"
#include "ui-kit/text/TextLayout.h"
#include "tests/support/ThreadCpuTime.h"

using namespace quillon;
using quillon::testing::monoFont;

namespace {

// 20 px mono: Latin letters about 10 px, Han characters 20 px; lines 24 px high.
TextAttributes mono(double lineHeight = 24) {
    TextAttributes attributes;
    attributes.font = monoFont(20);
    attributes.paragraph = ParagraphStyle{lineHeight, lineHeight, 0};
    return attributes;
}

QPainterPath rect(double x, double y, double width, double height) {
    QPainterPath path;
    path.addRect(x, y, width, height);
    return path;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(quillon::testing::monoFontInstalled()) << "fonts-noto-cjk is needed for deterministic breaks";
        // Letters are a hair under 10 px, so ten of them fit in 100 px and eleven do not.
        ASSERT_NEAR(QFontMetricsF(monoFont(20)).horizontalAdvance(QStringLiteral("a")), 10.0, 0.05);
        ASSERT_NEAR(QFontMetricsF(monoFont(20)).horizontalAdvance(QStringLiteral("中")), 20.0, 0.05);
    }
};

struct BreakCase {
    const char* name;
    QString text;
    double width;
    QStringList lines;
    bool trailingCaret;
};

TEST_F(TextLayoutTest, BreaksLinesExactly) {
    const BreakCase cases[] = {
        {"empty", "", 100, {}, true},
        {"one letter", "a", 100, {"a"}, false},
        {"letter and break", "a\n", 100, {"a"}, true},
        {"hard break", "ab\ncd", 100, {"ab", "cd"}, false},
        {"carriage return and line feed count once", "ab\r\ncd", 100, {"ab", "cd"}, false},
        {"empty paragraph between", "a\n\nb", 100, {"a", "", "b"}, false},
        {"line and paragraph separators", QStringLiteral("a\u2028b\u2029c"), 100, {"a", "b", "c"}, false},
        {"word wrap keeps the space on the line", "hello world foo", 80, {"hello ", "world ", "foo"}, false},
        {"long word broken anywhere", "abcdefghijklmno", 100, {"abcdefghij", "klmno"}, false},
        {"han characters", QStringLiteral("中文中文中文"), 50, {QStringLiteral("中文"), QStringLiteral("中文"), QStringLiteral("中文")}, false},
        {"mixed scripts", QStringLiteral("ab中文cd"), 55, {QStringLiteral("ab中"), QStringLiteral("文cd")}, false},
    };
    for (const BreakCase& c : cases) {
        const TextLayout::Fragments fragments = TextLayout::fragments(c.text, c.width, mono());
        EXPECT_EQ(fragments.lines, c.lines) << c.name;
        EXPECT_EQ(fragments.hasTrailingCaretLine, c.trailingCaret) << c.name;
    }
}

TEST_F(TextLayoutTest, FlowsAroundExclusions) {
    const QString text = QStringLiteral("abcdefghijklmnopqrst");
    // Top right corner taken: the first line is shorter, later lines use the full width.
    EXPECT_EQ(TextLayout::fragments(text, 100, mono(), {rect(60, 0, 40, 24)}).lines,
              (QStringList{"abcdef", "ghijklmnop", "qrst"}));
    // Two lines' worth taken at the right.
    EXPECT_EQ(TextLayout::fragments(text, 100, mono(), {rect(70, 0, 30, 40)}).lines,
              (QStringList{"abcdefg", "hijklmn", "opqrst"}));
    // A block in the middle of the first line: text continues to its right on the same line.
    EXPECT_EQ(TextLayout::fragments(text, 100, mono(), {rect(40, 0, 20, 24)}).lines,
              (QStringList{"abcd", "efgh", "ijklmnopqr", "st"}));
    // A gap too narrow for one letter is skipped.
    EXPECT_EQ(TextLayout::fragments(text, 100, mono(), {rect(0, 0, 95, 24)}).lines,
              (QStringList{"abcdefghij", "klmnopqrst"}));
    // A full-width band pushes the text down; the next paragraph is not pulled back up.
    EXPECT_EQ(TextLayout::fragments(QStringLiteral("abc\ndefghijklmno"), 100, mono(), {rect(50, 24, 50, 24)}).lines,
              (QStringList{"abc", "defgh", "ijklmno"}));
}

TEST_F(TextLayoutTest, FreeSegmentsOfABand) {
    const QList<QPainterPath> exclusions{rect(20, 0, 10, 10), rect(50, 5, 20, 10), rect(60, 0, 30, 4)};
    EXPECT_EQ(freeSegments(exclusions, 100, 0, 10),
              (QList<LineSegment>{{0, 20}, {30, 20}, {90, 10}}));
    EXPECT_EQ(freeSegments(exclusions, 100, 20, 10), (QList<LineSegment>{{0, 100}}));
    EXPECT_EQ(freeSegments({rect(-10, 0, 200, 10)}, 100, 0, 10), (QList<LineSegment>{}));
    EXPECT_DOUBLE_EQ(exclusionsBottom(exclusions), 15);
}

TEST_F(TextLayoutTest, AnswersRepeatedQuestionsFromTheCache) {
    const QString text = QStringLiteral("cache probe one two three");
    TextAttributes attributes = mono();
    const auto before = TextLayout::cacheCounters();
    const auto first = TextLayout::fragments(text, 90, attributes);
    attributes.foreground = QColor(Qt::red);  // colour never decides breaks
    const auto second = TextLayout::fragments(text, 90, attributes);
    EXPECT_EQ(first, second);
    auto after = TextLayout::cacheCounters();
    EXPECT_EQ(after.fragmentMisses - before.fragmentMisses, 1);
    EXPECT_EQ(after.fragmentHits - before.fragmentHits, 1);

    TextAttributes otherSize = mono();
    otherSize.font = monoFont(22);
    const TextAttributes otherLineHeight = mono(30);
    TextLayout::fragments(text, 90, otherSize);
    TextLayout::fragments(text, 90, otherLineHeight);
    TextLayout::fragments(text, 91, mono());
    TextLayout::fragments(text, 90, mono(), {rect(0, 0, 10, 10)});
    TextLayout::fragments(text, 90, mono(), {rect(0, 0, 10, 11)});
    const auto last = TextLayout::cacheCounters();
    EXPECT_EQ(last.fragmentMisses - after.fragmentMisses, 5);
    EXPECT_EQ(last.fragmentHits - after.fragmentHits, 0);
}

TEST_F(TextLayoutTest, ForgetsTheLeastRecentlyUsedLayoutBeyondTheLimit) {
    const auto keyText = [](int index) { return QStringLiteral("eviction %1").arg(index); };
    for (int index = 0; index <= TextLayout::fragmentCacheLimit; ++index) TextLayout::fragments(keyText(index), 200, mono());
    const auto before = TextLayout::cacheCounters();
    TextLayout::fragments(keyText(TextLayout::fragmentCacheLimit), 200, mono());
    TextLayout::fragments(keyText(0), 200, mono());
    const auto after = TextLayout::cacheCounters();
    EXPECT_EQ(after.fragmentHits - before.fragmentHits, 1);
    EXPECT_EQ(after.fragmentMisses - before.fragmentMisses, 1);
}

TEST_F(TextLayoutTest, MeasuresSingleLineWidths) {
    const auto before = TextLayout::cacheCounters();
    EXPECT_DOUBLE_EQ(TextLayout::width(QString(), monoFont(20)), 0);
    const double wide = TextLayout::width(QStringLiteral("width 中"), monoFont(20));
    EXPECT_NEAR(wide, 80, 0.2);
    EXPECT_DOUBLE_EQ(TextLayout::width(QStringLiteral("width 中"), monoFont(20)), wide);
    EXPECT_NEAR(TextLayout::width(QStringLiteral("width 中"), monoFont(10)), 40, 0.2);
    const auto after = TextLayout::cacheCounters();
    EXPECT_EQ(after.widthHits - before.widthHits, 1);
    EXPECT_EQ(after.widthMisses - before.widthMisses, 3);
}

// A title shows a line or two: asking for the first lines gives what the full layout
// gives for them, in every script and at every width, without laying out the rest.
TEST_F(TextLayoutTest, FirstLinesAreTheFullLayoutsFirstLines) {
    const TextAttributes body = ContentTypography::attributes(ContentTypography::weight(), 16, 24);
    const QString texts[] = {
        QString(),
        QStringLiteral("a"),
        QStringLiteral("a\n"),
        QStringLiteral("Buy milk"),
        QStringLiteral("整理本周的会议记录并发给团队 review the notes before Friday's meeting"),
        QStringLiteral("ab\r\ncd\n\nef gh ij kl mn op qr st uv wx yz"),
        QString::fromUtf8("مرحبا بالعالم هذا عنوان طويل بعض الشيء للاختبار"),
        QString::fromUtf8("ภาษาไทยไม่มีช่องว่างระหว่างคำในประโยคยาวๆแบบนี้"),
        QString::fromUtf8("👨‍👩‍👧‍👦👍🏽🇫🇷e\u0301 emoji and marks 👨‍👩‍👧‍👦👍🏽🇫🇷 again and again"),
        QString(3000, QLatin1Char('w')),
        QStringLiteral("word ").repeated(600),
        QString(1500, QChar(0x4E2D)),
        QStringLiteral("line\n").repeated(5),
    };
    for (const QString& text : texts) {
        for (const double width : {1.0, 37.0, 100.0, 223.0, 1000.0}) {
            for (const int limit : {1, 2, 3}) {
                for (const TextAttributes& attributes : {mono(), body}) {
                    const TextLayout::Fragments all = TextLayout::fragments(text, width, attributes);
                    const TextLayout::Fragments first = TextLayout::fragments(text, width, attributes, {}, limit);
                    const QString what = text.left(24) + QStringLiteral(" at %1, %2 lines").arg(width).arg(limit);
                    EXPECT_EQ(first.lines, all.lines.mid(0, limit)) << what.toStdString();
                    EXPECT_EQ(first.hasTrailingCaretLine, all.lines.size() < limit && all.hasTrailingCaretLine)
                        << what.toStdString();
                }
            }
        }
    }
}

// Long paragraphs are laid out a piece at a time; the lines are those one layout of the
// whole paragraph gives. (Not compared: emoji sequences and Thai, where Qt shapes and
// segments a long run in parts of a few thousand characters, so that one layout of the
// whole can itself split an emoji sequence or a Thai word at such a part's edge.)
TEST_F(TextLayoutTest, LongParagraphsBreakAsOneLayoutOfThemDoes) {
    const TextAttributes body = ContentTypography::attributes(ContentTypography::weight(), 16, 24);
    const auto wholeLayout = [&](const QString& text, double width) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout(text, *body.font);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(text.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        return lines;
    };
    const QString texts[] = {
        QString(5000, QLatin1Char('w')),
        QStringLiteral("word ").repeated(1500),
        QStringLiteral("整理本周的会议记录并发给团队 review the notes. ").repeated(150),
        QString::fromUtf8("مرحبا بالعالم هذا عنوان طويل بعض الشيء للاختبار ").repeated(120),
    };
    for (const QString& text : texts) {
        for (const double width : {37.0, 223.0, 1000.0}) {
            const QStringList got = TextLayout::fragments(text, width, body).lines;
            const QStringList expected = wholeLayout(text, width);
            EXPECT_EQ(got, expected)
                << text.left(12).toStdString() << " at " << width;
        }
    }
}

// A pasted or stored title of a million characters: the first two lines cost what a
// short title's do. Laid out one boundary search per line over the whole paragraph,
// this took minutes.
TEST_F(TextLayoutTest, AMillionCharactersGiveTheirFirstLinesAtOnce) {
    const TextAttributes body = ContentTypography::attributes(ContentTypography::weight(), 16, 24);
    const QString texts[] = {
        QStringLiteral("long title ").repeated(100000).left(1000000),
        QString(1000000, QChar(0x4E2D)),
        QString(1000000, QLatin1Char('w')),
        QLatin1Char('a') + QString(999999, QChar(0x0301)),
    };
    for (const QString& text : texts) {
        const TextLayout::Fragments first = TextLayout::fragments(text, 223, body, {}, 2);
        const TextLayout::Fragments ofHead = TextLayout::fragments(text.left(2000), 223, body, {}, 2);
        EXPECT_EQ(first.lines, ofHead.lines) << text.left(12).toStdString();
        EXPECT_FALSE(first.hasTrailingCaretLine);
    }
}

// Titles made of characters that run on for thousands of units, held together by
// something other than marks: each line holds only short characters, which is what Qt
// shapes and breaks, so the whole layout costs what a short title's does.
TEST_F(TextLayoutTest, EndlessCharactersAreLaidOutAsShown) {
    const TextAttributes body = ContentTypography::attributes(ContentTypography::weight(), 16, 24);
    const auto repeated = [](char32_t code, qsizetype count) { return QString::fromUcs4(&code, 1).repeated(count); };
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"a million choseong", repeated(0x1100, 1000000)},
        {"a million prepended marks", repeated(0x0600, 1000000) + QLatin1Char('a')},
        {"emoji joined by ZWJ", QString::fromUtf8("👨\u200D").repeated(300000) + QString::fromUtf8("👧")},
        {"choseong closed by syllables", (repeated(0x1100, 300) + QChar(0xAC00)).repeated(3000)},
        {"prepended marks before letters", (repeated(0x0600, 300) + QLatin1Char('a')).repeated(3000)},
    };
    const test::ThreadCpuTime cpu;
    for (const auto& c : cases) {
        for (const int lineLimit : {2, 0}) {
            const TextLayout::Fragments fragments = TextLayout::fragments(c.text, 223, body, {}, lineLimit);
            ASSERT_FALSE(fragments.lines.isEmpty()) << c.what;
            qsizetype longest = 0;
            for (const QString& line : fragments.lines) {
                QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
                for (qsizetype start = 0, end = finder.toNextBoundary(); end > 0;
                     start = end, end = finder.toNextBoundary()) {
                    longest = std::max(longest, end - start);
                }
            }
            EXPECT_LE(longest, TextHeadFit::kMaximumClusterUnits) << c.what << ", line limit " << lineLimit;
        }
    }
    // About a second of one core; shaping the characters whole took minutes.
    EXPECT_LT(cpu.seconds(), 20.0) << "s of processor time for all the layouts";
}

TEST(ContentTypography, BodyAttributesFixTheLineHeightAndCarryNoColour) {
    const TextAttributes attributes = ContentTypography::attributes(ContentTypography::weight(), 16, 24);
    ASSERT_TRUE(attributes.font && attributes.paragraph);
    EXPECT_NEAR(pixelSizeOf(*attributes.font), 16, 1e-9);
    EXPECT_EQ(attributes.font->weight(), QFont::Normal);
    EXPECT_EQ(*attributes.paragraph, (ParagraphStyle{24, 24, 0}));
    EXPECT_FALSE(attributes.foreground.has_value());
    EXPECT_DOUBLE_EQ(lineHeightOf(*attributes.font, attributes.paragraph), 24);
}

}  // namespace
