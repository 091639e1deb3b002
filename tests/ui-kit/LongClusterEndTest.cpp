#include "ui-kit/text/LongClusterEnd.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// The text is a view into a longer buffer whose unit before the text is a prepended
// mark (U+0600, which joins whatever follows): a walk that looked before the text's
// start would take the pair after it into one character with that unit.
struct Case {
    const char* name;
    std::u16string units;  // the text
    qsizetype from;
    qsizetype end;
};

TEST(LongClusterEnd, NeverLooksBeforeTheTextsStart) {
    const Case cases[] = {
        {"a pair at 0-1, asked inside it", u"\U0001F600", 1, 0},
        {"a pair at 0-1 then a letter, asked inside it", u"\U0001F600a", 1, 0},
        {"a pair at 0-1, asked after it", u"\U0001F600", 2, 2},
        {"a letter and a pair, asked inside the pair", u"a\U0001F600", 2, 1},
        {"a letter and a combining mark, asked at the mark", u"a\u0301", 1, 2},
        {"the start", u"\U0001F600", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string buffer = u"\u0600" + c.units;
        const QString text = QString::fromRawData(reinterpret_cast<const QChar*>(buffer.data() + 1),
                                                  qsizetype(c.units.size()));
        EXPECT_EQ(LongClusterEnd::after(text, c.from), c.end);
    }
}

}  // namespace
}  // namespace quillon
