// The length rule of drafts: the message, when it shows and when a draft may be saved.
#include <QList>
#include <gtest/gtest.h>

#include "todo-panel/drafts/TodoDraftValidation.h"

using namespace quillon;

namespace {

// Runs the draft length rule over a table of texts, each with its expected answers for the limit
// and for saving. The two answers are separate because a blank text is within the limit and still
// can't be saved.
struct SaveCase {
    const char* name;
    QString text;
    bool exceeds;
    bool canSave;
};

TEST(DraftValidationTest, MessageAndSaveRule) {
    EXPECT_EQ(TodoDraftValidation::message(), QStringLiteral("最多 30 字，请精简后保存"));

    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    const QList<SaveCase> cases{
        {"empty", QString(), false, false},
        {"spaces and line breaks", QStringLiteral("  \n \t\u3000"), false, false},
        {"a letter between spaces", QStringLiteral(" a "), false, true},
        {"30 Han characters", QString(30, u'字'), false, true},
        {"31 Han characters", QString(31, u'字'), true, false},
        {"31 with a space that trimming would drop", QString(30, u'a') + u' ', true, false},
        {"emoji of seven code points counts once", family + QString(29, u'a'), false, true},
        {"and a 31st after it", family + QString(30, u'a'), true, false},
    };
    for (const SaveCase& c : cases) {
        // Adds the case's name to a failure message; the expectations below don't stop the loop,
        // so several cases can fail in one run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TodoDraftValidation::exceedsLimit(c.text), c.exceeds);
        EXPECT_EQ(TodoDraftValidation::canSave(c.text), c.canSave);
    }
}

}  // namespace
