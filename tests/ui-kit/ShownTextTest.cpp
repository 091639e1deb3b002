// What a label or a title line shows of a text is bounded: characters made of thousands
// of combining marks are shown (and measured) with their first marks only, and a long
// text is measured only as far as a line can show it.
#include <QTextBoundaryFinder>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "ui-kit/text/TextHeadFit.h"

namespace quillon {
namespace {

constexpr QChar kAcute(0x0301);

QString marks(qsizetype count) { return QString(count, kAcute); }

// `count` copies of a base letter followed by `perBase` marks.
QString markedLetters(int count, qsizetype perBase) {
    QString text;
    for (int i = 0; i < count; ++i) text += QLatin1Char('a') + marks(perBase);
    return text;
}

// Counts the UTF-16 units measured; each user-perceived character is one unit wide.
struct UnitCountingMeasure {
    qsizetype measuredUnits = 0;
    double operator()(const QString& text) {
        measuredUnits += text.size();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        double width = 0;
        while (finder.toNextBoundary() > 0) width += 1;
        return width;
    }
};

TEST(ShownText, CutsCharactersToTheirFirstMarksAndLeavesOrdinaryTextAlone) {
    const qsizetype cap = TextHeadFit::kMaximumClusterUnits;
    const QString emoji = QString::fromUtf8("👨‍👩‍👧‍👦 e\u0301 🇫🇷 中文 👍🏽");
    const char32_t tremolo = 0x1D167;  // a combining mark written as a surrogate pair
    const struct {
        const char* what;
        QString text;
        qsizetype characters;
        QString shown;
        bool cut;
    } cases[] = {
        {"ordinary text", emoji, -1, emoji, false},
        {"the first characters", emoji, 3, QString::fromUtf8("👨‍👩‍👧‍👦 e\u0301"), true},
        {"a letter with a million marks", QLatin1Char('a') + marks(1000000), -1, QLatin1Char('a') + marks(cap - 1), true},
        {"a million marks alone", marks(1000000), -1, marks(cap), true},
        {"a hundred letters of 10,000 marks", markedLetters(100, 10000), -1, markedLetters(100, cap - 1), true},
        {"three of them", markedLetters(100, 10000), 3, markedLetters(3, cap - 1), true},
        {"marks up to the bound", QLatin1Char('a') + marks(cap - 1), -1, QLatin1Char('a') + marks(cap - 1), false},
        {"a pair is never split", QLatin1Char('a') + marks(cap - 2) + QString::fromUcs4(&tremolo, 1) + marks(5), -1,
         QLatin1Char('a') + marks(cap - 2), true},
        {"empty", QString(), -1, QString(), false},
    };
    for (const auto& c : cases) {
        bool cut = !c.cut;
        EXPECT_EQ(TextHeadFit::shownHead(c.text, c.characters, &cut), c.shown) << c.what;
        EXPECT_EQ(cut, c.cut) << c.what;
    }
}

// Whatever follows from comparing a text's width with a width (whether it fits, where an
// ellipsis goes) follows alike from its overflowing head, which is measured only up to
// about twice what fits, however long the text.
TEST(ShownText, OverflowingHeadDecidesLikeTheWholeTextAndMeasuresLittle) {
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"a word", QStringLiteral("Mail")},
        {"a million letters", QString(1000000, QLatin1Char('w'))},
        {"a million Han characters", QString(1000000, QChar(0x4E2D))},
        {"a letter with a million marks", QLatin1Char('a') + marks(1000000)},
        {"a hundred letters of 10,000 marks", markedLetters(100, 10000)},
    };
    for (const auto& c : cases) {
        const QString shown = TextHeadFit::shownHead(c.text);
        UnitCountingMeasure plain;
        const double whole = plain(shown);
        for (const double width : {0.0, 1.0, 3.5, 40.0, 64.0}) {
            UnitCountingMeasure measure;
            const QString head = TextHeadFit::overflowingHead(c.text, width, std::ref(measure));
            const double headWidth = UnitCountingMeasure{}(head);
            EXPECT_EQ(headWidth <= width, whole <= width) << c.what << " at " << width;
            if (whole > width) {
                EXPECT_EQ(headWidth, std::floor(width) + 1) << c.what << " at " << width;
                EXPECT_TRUE(shown.startsWith(head)) << c.what << " at " << width;
            }
            EXPECT_LE(measure.measuredUnits, 64 * TextHeadFit::kMaximumClusterUnits * (width + 2))
                << c.what << " at " << width;
        }
    }
}

}  // namespace
}  // namespace quillon
