// The motto text field on its own: the 30-character rule with the over-long draft kept,
// Return and Escape around input-method composition, the placeholder and the caret.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "motto-panel/MottoTextEditor.h"
#include "platform/input/FakeInputMethod.h"
#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/text/TextLayout.h"

using namespace quillon;

namespace {

// Puts an editor into a shown panel and records what it reports: the callbacks write to the fields
// below, and the tests compare those with the editor's own text. Keys are sent straight to the
// widget, and compositions come from the fake input method.
class MottoTextEditorTest : public ::testing::Test {
protected:
    // Opens an editor on `initial`, with the caret placed by `click` if there is one. The panel
    // becomes its parent and owns it, so a test deletes an editor only if it needs to be rid of it
    // early.
    MottoTextEditor* open(const QString& initial, std::optional<QPointF> click = std::nullopt) {
        bound = initial;
        MottoTextEditorCallbacks callbacks;
        // `bound` plays the part of the draft outside the editor: the editor reads it through the
        // first function and writes each edit back through the second.
        callbacks.text = TextBinding{[this] { return bound; }, [this](const QString& text) { bound = text; }};
        callbacks.composition = [this](const std::optional<QString>& text) {
            composition = text;
            ++compositionReports;
        };
        callbacks.reject = [this] { ++rejects; };
        callbacks.submit = [this] { ++submits; };
        callbacks.cancel = [this] { ++cancels; };
        MottoTextEditorStyle style;
        style.placeholder = QStringLiteral("写下一句提醒自己的话");
        auto* editor = new MottoTextEditor(style, std::move(callbacks), &session, click, &panel);
        editor->setInputMethod(&inputMethod);
        panel.resize(404, 200);
        panel.show();
        editor->show();
        QCoreApplication::processEvents();  // the focus step
        return editor;
    }

    // Sends one key press for each UTF-16 unit, so it suits only characters that fit in one.
    // sendEvent returns after the editor has handled the press, and no event loop pass is needed.
    static void type(QWidget* editor, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &press);
        }
    }
    // Return carries "\r" as its text, as a real key press does; the other keys are sent without
    // text.
    static void key(QWidget* editor, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(editor, &press);
    }

    QWidget panel;
    FakeInputMethod inputMethod;
    CompositionEditorSession session;
    QString bound;
    // Starts as a text that no test composes, so that a report of "no composition" can be told
    // from no report at all.
    std::optional<QString> composition = QStringLiteral("unset");
    int compositionReports = 0;
    int rejects = 0;
    int submits = 0;
    int cancels = 0;
};

TEST_F(MottoTextEditorTest, AThirtyFirstCharacterIsKeptAndRejectedUntilItIsGone) {
    // 29 characters leave room for one more: "a" makes 30 and is fine, "b" makes 31 and is
    // rejected but stays in the text and in the draft.
    MottoTextEditor* editor = open(QString(29, u'字'));
    EXPECT_EQ(editor->size(), QSize(252, 60));
    type(editor, QStringLiteral("a"));
    EXPECT_EQ(rejects, 0);
    type(editor, QStringLiteral("b"));
    EXPECT_EQ(bound, QString(29, u'字') + QStringLiteral("ab"));
    EXPECT_EQ(editor->toPlainText(), bound);
    EXPECT_EQ(rejects, 1);
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 0);
    EXPECT_GE(rejects, 2);  // Return checks again

    // Back to 30 characters, which makes the same Return save.
    key(editor, Qt::Key_Backspace);
    EXPECT_EQ(bound, QString(29, u'字') + QStringLiteral("a"));
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 1);
    key(editor, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
}

TEST_F(MottoTextEditorTest, ThirtyEmojiAreThirtyCharacters) {
    QString emoji;
    // Each emoji takes two UTF-16 units, so the text is 60 units long. It passes only because the
    // rule counts characters.
    for (int i = 0; i < 30; ++i) emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
    MottoTextEditor* editor = open(emoji);
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(rejects, 0);
}

// One pasted character of a million units counts one, yet is far too long: the field
// takes no more than any text may hold, says so, and Return saves nothing.
TEST_F(MottoTextEditorTest, APastedEndlessCharacterIsCutAndRefused) {
    MottoTextEditor* editor = open(QString());
    QGuiApplication::clipboard()->setText(QLatin1Char('e') + QString(999999, QChar(0x0301)));
    editor->paste();
    // What is left is an "e" with 999 marks, still one character by count. The 30-character rule
    // alone would let it through, so the refusal has to come from the length in units.
    EXPECT_EQ(editor->toPlainText().size(), 1000);
    EXPECT_EQ(bound, editor->toPlainText()) << "kept in the draft, so the panel can warn";
    EXPECT_GE(rejects, 1);
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 0);
}

TEST_F(MottoTextEditorTest, TheReturnThatPicksACandidateDoesNotSave) {
    MottoTextEditor* editor = open(QStringLiteral("先"));
    EXPECT_EQ(composition, std::nullopt);  // told once that no composition is open
    // The marked text is reported together with the text before it, while the draft gets nothing
    // until a candidate is picked.
    inputMethod.compose(editor, QStringLiteral("wancheng"), QStringLiteral("完成"));
    EXPECT_EQ(composition, std::optional<QString>(QStringLiteral("先wancheng")));
    EXPECT_FALSE(editor->showsPlaceholder());
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 0);
    inputMethod.pickCandidate();
    EXPECT_EQ(composition, std::nullopt);
    EXPECT_EQ(bound, QStringLiteral("先完成"));
    // One pass of the event loop parts the pick from the next Return, which is then an ordinary
    // one and saves.
    QCoreApplication::processEvents();
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 1);
}

TEST_F(MottoTextEditorTest, BoundTextFromOutsideWaitsForTheCompositionToEnd) {
    MottoTextEditor* editor = open(QStringLiteral("a"));
    inputMethod.compose(editor, QStringLiteral("x"));
    // Replacing the text now would break the open composition, so the call changes nothing. The
    // marked "x" is not part of toPlainText, which is why "a" is expected.
    editor->showBoundText(QStringLiteral("outside"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("a"));
    inputMethod.abandon();
    editor->showBoundText(QStringLiteral("outside"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("outside"));
}

TEST_F(MottoTextEditorTest, ThePlaceholderShowsOnlyWhileNothingIsTypedOrMarked) {
    MottoTextEditor* editor = open(QString());
    EXPECT_TRUE(editor->showsPlaceholder());
    // Marked text is not yet in the document, so an empty document alone is not enough to show the
    // placeholder.
    inputMethod.compose(editor, QStringLiteral("x"));
    EXPECT_FALSE(editor->showsPlaceholder());
    inputMethod.abandon();
    EXPECT_TRUE(editor->showsPlaceholder());
    type(editor, QStringLiteral("y"));
    EXPECT_FALSE(editor->showsPlaceholder());
}

TEST_F(MottoTextEditorTest, TheCaretGoesToTheClickClampedToTheText) {
    struct Case {
        QPointF click;
        int position;
    };
    const QFont font = *MottoTextEditor::attributes(MottoTextEditorStyle{}).font;
    // One point past the end of "ab" is nearer to the gap before "c" than to the one after it, so
    // the caret goes to position 2. The other clicks lie outside the text and are clamped to its
    // start, 0, and its end, 6.
    const double third = TextLayout::width(QStringLiteral("ab"), font) + 1;
    for (const Case& c : {Case{{third, 10}, 2}, Case{{-40, -5}, 0}, Case{{500, 10}, 6}}) {
        MottoTextEditor* editor = open(QStringLiteral("abcdef"), c.click);
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(editor->textCursor().position(), c.position) << c.click.x() << "," << c.click.y();
        // The next round opens a new editor in the same panel with the same session, so the old
        // one goes first.
        delete editor;
    }
    // Without a click the caret starts at the end of the text.
    MottoTextEditor* atEnd = open(QStringLiteral("abcdef"));
    EXPECT_EQ(atEnd->textCursor().position(), 6);
}

}  // namespace
