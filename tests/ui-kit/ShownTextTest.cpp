// What a label or a title line shows of a text is bounded: characters made of thousands
// of combining marks are shown (and measured) with their first marks only, and a long
// text is measured only as far as a line can show it.
#include <QTextBoundaryFinder>
#include <algorithm>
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

// What a cut character is followed by in shown text when the next would join it.
const QString kCut(TextHeadFit::kCutCharacterSeparator);

QString repeated(char32_t code, qsizetype count) { return QString::fromUcs4(&code, 1).repeated(count); }

// Characters that Unicode holds together however long they run, other than by marks.
const QString kChoseong = repeated(0x1100, 1000000);                          // Hangul leading jamo
const QString kPrepended = repeated(0x0600, 1000000) + QLatin1Char('a');      // Arabic number sign
const QString kFamily = QString::fromUtf8("👨\u200D").repeated(300000) + QString::fromUtf8("👧");  // emoji joined by ZWJ
// Many characters, each of 300 choseong closed by a syllable: heads of 64 choseong would
// join into one character again if nothing stood between them.
const QString kSyllables = (repeated(0x1100, 300) + QChar(0xAC00)).repeated(3000);
const QString kPrependedWords = (repeated(0x0600, 300) + QLatin1Char('a')).repeated(3000);

// The user-perceived characters of `text`, as a boundary finder gives them.
QStringList charactersOf(const QString& text) {
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary()) {
        characters.append(text.mid(start, end - start));
    }
    return characters;
}

// Counts the UTF-16 units measured; each user-perceived character is one unit wide, and
// the separator after a cut character takes no room.
struct UnitCountingMeasure {
    qsizetype measuredUnits = 0;
    double operator()(const QString& text) {
        measuredUnits += text.size();
        const QStringList characters = charactersOf(text);
        return double(characters.size() - characters.count(kCut));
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
        {"a million choseong", kChoseong, -1, repeated(0x1100, cap), true},
        {"a million prepended marks", kPrepended, -1, repeated(0x0600, cap), true},
        {"a family of 300,000", kFamily, -1, QString::fromUtf8("👨\u200D").repeated(cap / 3), true},
        {"text after a long character", QLatin1Char('x') + repeated(0x1100, 10000) + QStringLiteral(" ok"), -1,
         QLatin1Char('x') + repeated(0x1100, cap) + QStringLiteral(" ok"), true},
        // Beyond what is followed, a character is taken to run on to the end.
        {"text after an endless character", QLatin1Char('x') + kChoseong + QStringLiteral(" ok"), -1,
         QLatin1Char('x') + repeated(0x1100, cap), true},
        {"choseong closed by syllables", kSyllables, 2, repeated(0x1100, cap) + kCut + repeated(0x1100, cap), true},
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
        {"a million choseong", kChoseong},
        {"a million prepended marks", kPrepended},
        {"a family of 300,000", kFamily},
        {"choseong closed by syllables", kSyllables},
        {"prepended marks before letters", kPrependedWords},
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

// However long one character runs and whatever kind holds it together, what is shown of
// it is short, and heads of such characters never run together into a long one again:
// that is what a line measures and shapes.
TEST(ShownText, NoShownCharacterRunsLong) {
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"a letter with a million marks", QLatin1Char('a') + marks(999999)},
        {"a million choseong", kChoseong},
        {"a million prepended marks", kPrepended},
        {"a family of 300,000", kFamily},
        {"choseong closed by syllables", kSyllables},
        {"prepended marks before letters", kPrependedWords},
        {"letters of 300 marks", markedLetters(3000, 300)},
    };
    for (const auto& c : cases) {
        for (const qsizetype characters : {qsizetype(-1), qsizetype(3), qsizetype(1000)}) {
            qsizetype longest = 0;
            for (const QString& character : charactersOf(TextHeadFit::shownHead(c.text, characters))) {
                longest = std::max(longest, character.size());
            }
            EXPECT_LE(longest, TextHeadFit::kMaximumClusterUnits) << c.what << ", " << characters << " characters";
        }
    }
}

}  // namespace
}  // namespace quillon
