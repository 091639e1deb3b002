// The to-do title editors on their own: the 30-character rule while typing and composing,
// Return and Escape, the placeholder, the caret at a click, and the first line kept short
// while the current to-do's title is edited.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "platform/input/FakeInputMethod.h"
#include "todo-panel/drafts/InlineTodoTitleEditor.h"
#include "todo-panel/drafts/TodoFirstTaskEditor.h"
#include "todo-panel/drafts/TrailingExclusionLayout.h"
#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/TextLayout.h"

using namespace quillon;

namespace {

// Runs an editor against a bare panel. `bound` plays the owner's draft, `composition` the last
// text reported while composing, and the counters record what Return and Escape asked for. Keys go
// straight to the editor, and the fake input method drives composition.
class DraftEditorTest : public ::testing::Test {
protected:
    // The order is text binding, composition report, submit, cancel. The lambdas capture the
    // fixture, so an editor must not call them after the test object is gone.
    TodoTitleEditorCallbacks callbacks() {
        return {TextBinding{[this] { return bound; }, [this](const QString& text) { bound = text; }},
                [this](const std::optional<QString>& text) { composition = text; }, [this] { ++submits; },
                [this] { ++cancels; }};
    }

    // The initial text reaches the editor through the binding, so `bound` is set before the editor
    // is built. A style of width 0 means that the caller gave none and gets the default. The panel
    // owns the editor, though a test may delete it earlier.
    InlineTodoTitleEditor* openInline(const QString& initial, InlineTodoTitleEditorStyle style = {},
                                      std::optional<QPointF> click = std::nullopt) {
        bound = initial;
        if (style.width == 0) style = {253.5, 48, 16, 24, false, QStringLiteral("输入待办内容"), Qt::black, 0};
        auto* editor = new InlineTodoTitleEditor(style, callbacks(), &session, click, &panel);
        editor->setInputMethod(&inputMethod);
        editor->move(10, 10);
        editor->show();
        panel.resize(400, 200);
        panel.show();
        QCoreApplication::processEvents();  // the focus step
        return editor;
    }

    // Sends one key press per UTF-16 unit, so it suits plain letters; an emoji would arrive as two
    // halves.
    void type(QWidget* editor, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &press);
        }
    }

    // Return carries the "\r" text that a real key press has; other keys carry no text.
    void key(QWidget* editor, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(editor, &press);
    }

    QWidget panel;
    FakeInputMethod inputMethod;
    CompositionEditorSession session;
    QString bound;
    std::optional<QString> composition;
    int submits = 0;
    int cancels = 0;
};

// The limit is applied on submit, not on input: 31 letters are kept and refused, and after one
// Backspace the remaining 30 go through.
TEST_F(DraftEditorTest, AThirtyFirstCharacterStaysVisibleButReturnDoesNotSubmitIt) {
    InlineTodoTitleEditor* editor = openInline(QString());
    type(editor, QString(31, u'a'));
    EXPECT_EQ(bound, QString(31, u'a'));  // kept in the draft, so the panel can warn
    EXPECT_EQ(editor->toPlainText(), QString(31, u'a'));
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 0);

    key(editor, Qt::Key_Backspace);
    EXPECT_EQ(bound, QString(30, u'a'));
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 1);
}

// A paste far over the limit (a whole document from the clipboard) is cut to what the
// editor holds: enough for the panel's over-limit warning, never enough to make the
// editor lay out a book on every keystroke. What is cut never ends inside a character,
// unless one character alone is longer than the editor holds.
TEST_F(DraftEditorTest, AHugePasteIsCutToWhatTheEditorHoldsAndStillWarns) {
    const struct {
        const char* name;
        QString pasted;
        bool wholeCharacters;
    } cases[] = {
        {"one long word", QString(100'000, u'a'), true},
        {"emoji", QString::fromUtf8("😀").repeated(50'000), true},
        {"flags", QString::fromUtf8("🇫🇷").repeated(1000), true},
        {"accented letters", QStringLiteral("e\u0301").repeated(1000).insert(0, u'x'), true},
        {"families", QString::fromUtf8("👨‍👩‍👧‍👦").repeated(100), true},
        {"one endless character", QLatin1Char('e') + QString(999'999, QChar(0x0301)), false},
    };
    // `submits` is not reset between cases, so a single wrongly accepted paste also fails the
    // cases after it.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        InlineTodoTitleEditor* editor = openInline(QStringLiteral("买菜"));
        editor->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(entry.pasted);
        editor->paste();
        const QString shown = editor->toPlainText();
        // More than 30 characters must survive, or the over-limit warning would vanish; 1000
        // UTF-16 units is the upper bound.
        EXPECT_GT(shown.size(), 30);
        EXPECT_LE(shown.size(), 1000);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("买菜") + entry.pasted.left(8)));
        // This holds even for the endless character, which may be cut between its marks but not
        // inside a surrogate pair.
        EXPECT_FALSE(shown.back().isHighSurrogate());
        if (entry.wholeCharacters) {
            // The head reaches well past the cut, so the finder can see what followed it and tell
            // whether a character was split.
            const QString head = entry.pasted.left(2000);
            QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, head);
            // The 2 takes off the two characters already in the field. In the accented case the
            // leading x puts boundaries at 0, 1, 3, 5 and so on, so filling all 1000 units would
            // cut at 998, between an e and its accent.
            finder.setPosition(shown.size() - 2);
            EXPECT_TRUE(finder.isAtBoundary()) << "cut inside a character at " << shown.size() - 2;
        }
        EXPECT_EQ(bound, shown);
        key(editor, Qt::Key_Return);
        EXPECT_EQ(submits, 0);
        delete editor;
    }
}

TEST_F(DraftEditorTest, EmojiAndHanCountAsOneCharacterEach) {
    // A family emoji of seven code points, then 29 Han characters: 30 characters.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    // The emoji takes 8 UTF-16 units, 37 with the Han text. Return submits because the limit
    // counts what a reader sees as characters: 1 + 29 = 30.
    InlineTodoTitleEditor* editor = openInline(family + QString(29, u'字'));
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 1);
}

TEST_F(DraftEditorTest, CompositionIsReportedWholeAndItsReturnSavesNothing) {
    InlineTodoTitleEditor* editor = openInline(QStringLiteral("买"));
    // The second argument is the text being composed, the third the candidate that
    // `pickCandidate()` later commits.
    inputMethod.compose(editor, QStringLiteral("niunai"), QStringLiteral("牛奶"));
    EXPECT_EQ(composition, std::optional<QString>(QStringLiteral("买niunai")));
    EXPECT_EQ(bound, QStringLiteral("买"));  // the committed text is untouched

    key(editor, Qt::Key_Return);  // goes to the input method
    EXPECT_EQ(submits, 0);
    key(editor, Qt::Key_Escape);  // so does Escape
    EXPECT_EQ(cancels, 0);

    // Picking ends the composition: the report goes back to `nullopt` and the candidate joins the
    // committed text in the binding.
    inputMethod.pickCandidate();
    EXPECT_EQ(composition, std::nullopt);
    EXPECT_EQ(bound, QStringLiteral("买牛奶"));
    QCoreApplication::processEvents();  // a later key is the user's own
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 1);
    key(editor, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
}

TEST_F(DraftEditorTest, OverLongComposedTextReachesTheDraftButIsNotSubmitted) {
    InlineTodoTitleEditor* editor = openInline(QString(28, u'字'));
    inputMethod.compose(editor, QStringLiteral("ni hao"), QStringLiteral("你好吗"));
    // The 28 committed characters plus the 6 of "ni hao", its space included. After the pick the
    // three Han characters make 31, one over the limit.
    EXPECT_EQ(composition->size(), 34);
    inputMethod.pickCandidate();
    EXPECT_EQ(bound, QString(28, u'字') + QStringLiteral("你好吗"));
    key(editor, Qt::Key_Return);
    EXPECT_EQ(submits, 0);
}

// Composed text hides the placeholder although nothing is committed yet, and abandoning the
// composition brings it back.
TEST_F(DraftEditorTest, PlaceholderShowsOnlyWhileNothingIsTypedOrMarked) {
    InlineTodoTitleEditor* editor = openInline(QString());
    EXPECT_TRUE(editor->showsPlaceholder());
    inputMethod.compose(editor, QStringLiteral("d"));
    EXPECT_FALSE(editor->showsPlaceholder());
    inputMethod.abandon();
    EXPECT_TRUE(editor->showsPlaceholder());
    type(editor, QStringLiteral("x"));
    EXPECT_FALSE(editor->showsPlaceholder());
}

TEST_F(DraftEditorTest, FocusGoesToTheEditorWithTheCaretAtTheEndOrAtTheClick) {
    InlineTodoTitleEditor* atEnd = openInline(QStringLiteral("abcdef"));
    EXPECT_TRUE(atEnd->hasFocus());
    EXPECT_EQ(atEnd->textCursor().position(), 6);
    delete atEnd;

    const InlineTodoTitleEditorStyle style{253.5, 24, 16, 24, false, QString(), Qt::black, 0};
    bound = QStringLiteral("abcdef");
    // The click point of the third letter, measured in the editor's own font.
    const double x = TextLayout::width(QStringLiteral("ab"), *InlineTodoTitleEditor::attributes(style).font) + 1;
    // The click lands one pixel into the third letter, nearer its left edge, so the caret goes
    // before it, at position 2.
    InlineTodoTitleEditor* clicked = openInline(bound, style, QPointF(x, 12));
    EXPECT_EQ(clicked->textCursor().position(), 2);
}

// Replacing the text during composition would destroy what the user is composing, so "other" is
// ignored and "newpin" remains.
TEST_F(DraftEditorTest, TheBoundTextReplacesTheShownTextButNeverAComposition) {
    InlineTodoTitleEditor* editor = openInline(QStringLiteral("old"));
    editor->showBoundText(QStringLiteral("new"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("new"));
    inputMethod.compose(editor, QStringLiteral("pin"));
    editor->showBoundText(QStringLiteral("other"));
    EXPECT_EQ(editor->textIncludingMarked(), QStringLiteral("newpin"));
}

TEST_F(DraftEditorTest, TheSelectedTitleWrapsBeforeTheIconRoomOfItsFirstLine) {
    const double width = 200;
    const InlineTodoTitleEditorStyle style{width, 96, 16, 24, true, QString(), Qt::black, 0};
    // Words that fill the full width but not the width less 27.
    QString text;
    // Measuring with the editor's own attributes keeps the widths below valid for whatever font is
    // installed.
    const TextAttributes attributes = InlineTodoTitleEditor::attributes(style);
    text = QStringLiteral("ab");
    while (TextLayout::width(text + QStringLiteral(" ab"), *attributes.font) < width - 1) text += QStringLiteral(" ab");
    // The text has to reach into the last 27 pixels; otherwise it would fit on one line and the
    // wrap would not be tested.
    ASSERT_GT(TextLayout::width(text, *attributes.font), width - 27);

    InlineTodoTitleEditor* editor = openInline(text, style);
    // Asking for the size makes the document lay itself out, so the lines read next exist.
    editor->document()->size();
    const QTextLayout* layout = editor->document()->firstBlock().layout();
    ASSERT_GE(layout->lineCount(), 2);
    // 200 less 27 leaves 173 for the first line; the half pixel allows for rounding.
    EXPECT_LE(layout->lineAt(0).naturalTextWidth(), width - 27 + 0.5);
    EXPECT_EQ(editor->document()->documentLayout()->documentSize().height(), 2 * 24);

    // The measurement the panel sizes the editor by agrees.
    const QList<QPainterPath> exclusion{[&] {
        // The excluded area is 27 wide at the right edge and 24 high, one line, so the second line
        // has the full width again.
        QPainterPath path;
        path.addRect(QRectF(width - 27, 0, 27, 24));
        return path;
    }()};
    EXPECT_EQ(TextLayout::fragments(text, width, attributes, exclusion).lines.size(), layout->lineCount());
}

TEST_F(DraftEditorTest, FirstTaskFieldHasItsFixedSizeTypeAndPlaceholder) {
    bound.clear();
    // The editor is a local with a parent: it is destroyed first and leaves the panel's children,
    // so it is not deleted twice. Building it is enough to make it the session's view, without
    // showing it.
    TodoFirstTaskEditor editor(callbacks(), &session, Qt::black, &panel);
    EXPECT_EQ(editor.size(), QSize(356, 52));
    EXPECT_EQ(editor.placeholder(), QStringLiteral("输入待办内容"));
    EXPECT_EQ(editor.fixedLineHeight(), std::optional<double>(26));
    EXPECT_EQ(editor.accessibleName(), QStringLiteral("新增待办内容"));
    EXPECT_EQ(editor.accessibleDescription(), QStringLiteral("回车保存，Esc 取消。最多 30 个字符。"));
    EXPECT_EQ(session.view(), &editor);
}

}  // namespace
