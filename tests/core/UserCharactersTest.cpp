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
    for (const Case& c : {Case{0, ""}, Case{-1, ""}, Case{1, "👩‍💻"}, Case{2, "👩‍💻e\xCC\x81"}, Case{3, "👩‍💻e\xCC\x81🇨🇳"},
                          Case{4, "👩‍💻e\xCC\x81🇨🇳x"}, Case{16, "👩‍💻e\xCC\x81🇨🇳x"}}) {
        EXPECT_EQ(userCharacterPrefix(text, c.count), QString::fromUtf8(c.expected)) << c.count;
    }
}
