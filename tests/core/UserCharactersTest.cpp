/*
 * Checks that text is counted and cut by whole user-perceived characters, however many code units
 * each takes, and that the length check limits units as well as characters.
 */
#include <gtest/gtest.h>

#include "core/todo/UserCharacters.h"

using namespace quillon;

TEST(UserCharacters, CountAndPrefixKeepClustersWhole) {
    const QString text = QString::fromUtf8("👩‍💻e\xCC\x81🇨🇳x");  // joined emoji, accented letter, flag, letter
    EXPECT_EQ(userCharacterCount(text), 4);
    EXPECT_EQ(userCharacterCount(QString()), 0);
    struct Case {
        qsizetype count;
        const char* expected;
    };
    // Zero and negative counts give an empty text, and 16, more than the four characters present,
    // gives the whole text back.
    for (const Case& c : {Case{0, ""}, Case{-1, ""}, Case{1, "👩‍💻"}, Case{2, "👩‍💻e\xCC\x81"}, Case{3, "👩‍💻e\xCC\x81🇨🇳"},
                          Case{4, "👩‍💻e\xCC\x81🇨🇳x"}, Case{16, "👩‍💻e\xCC\x81🇨🇳x"}}) {
        EXPECT_EQ(userCharacterPrefix(text, c.count), QString::fromUtf8(c.expected)) << c.count;
    }
}

// What every composer refuses to save, whatever the count of characters: more units than
// any saved text may hold, or one character longer than the app shows of one.
TEST(UserCharacters, TooLongCountsCharactersUnitsAndLongCharacters) {
    const QString family = QString::fromUtf8("👨‍👩‍👧‍👦");
    // The limit passed is 30 characters, but units matter too. A family emoji is four surrogate
    // pairs and three joiners, 11 units, so thirty of them make 330 units and still pass, while
    // ten characters of 100 units, 1,000 in all, are refused.
    const struct {
        const char* what;
        QString text;
        bool tooLong;
    } cases[] = {
        {"thirty letters", QString(30, QLatin1Char('a')), false},
        {"thirty-one letters", QString(31, QLatin1Char('a')), true},
        {"thirty families", family.repeated(30), false},
        {"a letter with the most marks allowed", QLatin1Char('e') + QString(kMaximumCharacterUnits - 1, QChar(0x0301)), false},
        {"one mark more", QLatin1Char('e') + QString(kMaximumCharacterUnits, QChar(0x0301)), true},
        {"a letter with 999,999 marks", QLatin1Char('e') + QString(999999, QChar(0x0301)), true},
        {"a million choseong", QString(1000000, QChar(0x1100)), true},
        {"ten characters of 100 units", (QLatin1Char('e') + QString(99, QChar(0x0301))).repeated(10), true},
        {"the empty text", QString(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(exceedsCharacterLimit(c.text, 30), c.tooLong) << c.what;
}
