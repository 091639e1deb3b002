/*
 * Drives a text view with synthetic key and input-method events and checks that pre-edit text
 * stays out of the document until it is committed. The composition tests compose through a fake
 * input method, then pick, abandon or hide, and compare the recorded signals in order. The layout
 * tests set contents with a fixed line height, let the view keep that typography, and compare
 * line, caret and scroll positions or painted pixels. Two table-driven tests call the caret
 * alignment and the paste cut directly, without a view. Signals recorded during setup are cleared,
 * or the recorder is connected late, so that only the step under test is judged.
 */
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "TestFonts.h"
#include "platform/input/FakeInputMethod.h"
#include "ui-kit/text/CaretGeometry.h"
#include "ui-kit/text/CompositionTextView.h"

using namespace quillon;
using quillon::testing::monoFont;

namespace {

// Passing one height twice is what fixes the line height; attributes with a font alone leave the
// view without one.
TextAttributes body(int fontSize = 16, double lineHeight = 24) {
    TextAttributes attributes;
    attributes.font = monoFont(fontSize);
    attributes.paragraph = ParagraphStyle{lineHeight, lineHeight, 0};
    return attributes;
}

// Sends a press without a release. Delivery is synchronous, so the view has finished with the key
// when this returns and the stack event can go. Character keys need their text as well, because
// the editor inserts the text and not the key code.
void press(QWidget& target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &event);
}

// Plays an input method that commits its candidate while the Return key that picked it is
// being handled, then lets the key go on, and notes what the view said at that moment.
class ReturnNotingView : public CompositionTextView {
public:
    // Borrowed from the test; while it is null the view handles keys as its base class does.
    FakeInputMethod* inputMethod = nullptr;
    bool sawCompletingReturn = false;
    std::optional<InputEventToken> keyEvent;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The commit has to come before the base class sees the key, so that the Return arrives
        // with the composition already over but still belongs to it.
        if (inputMethod && inputMethod->isComposing() && event->key() == Qt::Key_Return) {
            inputMethod->pickCandidate();
            // Both values are noted here because they hold only while the key is being handled;
            // after the press the view no longer reports a completing Return.
            sawCompletingReturn = isCompletingCompositionReturn();
            keyEvent = currentInputEvent();
        }
        CompositionTextView::keyPressEvent(event);
    }
};

// Writes both signals into one list, so a test can check their order relative to each other and
// not just their number. The connected lambdas keep this object's address, so it must not be
// copied or moved.
struct CompositionSignals {
    explicit CompositionSignals(CompositionTextView& view) {
        QObject::connect(&view, &CompositionTextView::compositionEnded, [this] { events.push_back("ended"); });
        QObject::connect(&view, &CompositionTextView::compositionChanged,
                         [this](bool marked) { events.push_back(marked ? "changed:marked" : "changed:clear"); });
    }
    std::vector<std::string> events;
};

TEST(CompositionTextView, KeepsTheCompositionApartFromCommittedText) {
    CompositionTextView view;
    view.setContents("ab", body());
    view.moveCursor(QTextCursor::End);
    CompositionSignals spy(view);
    FakeInputMethod inputMethod;

    inputMethod.compose(&view, "ni", QStringLiteral("你"));
    EXPECT_TRUE(view.hasMarkedText());
    EXPECT_EQ(view.toPlainText(), "ab");
    EXPECT_EQ(view.textIncludingMarked(), "abni");
    inputMethod.compose(&view, "nih", QStringLiteral("你好"));
    EXPECT_EQ(view.textIncludingMarked(), "abnih");
    // Lengthening the pre-edit is an update of the same composition, so no end is reported between
    // the two changes.
    EXPECT_EQ(spy.events, (std::vector<std::string>{"changed:marked", "changed:marked"}));

    spy.events.clear();
    inputMethod.pickCandidate();
    EXPECT_FALSE(view.hasMarkedText());
    EXPECT_EQ(view.toPlainText(), QStringLiteral("ab你好"));
    // The end is announced before the cleared state. A listener that needs the final text is told
    // first that the composition is over.
    EXPECT_EQ(spy.events, (std::vector<std::string>{"ended", "changed:clear"}));
    ASSERT_TRUE(view.compositionCompletionEvent().has_value());
    // No key was being handled during this commit, so the event remembered as completing it is the
    // input-method event itself.
    EXPECT_EQ(view.compositionCompletionEvent()->type, QEvent::InputMethod);

    // Abandoning a composition also ends it, without inserting anything.
    spy.events.clear();
    inputMethod.compose(&view, "x");
    inputMethod.abandon();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("ab你好"));
    EXPECT_EQ(spy.events, (std::vector<std::string>{"changed:marked", "ended", "changed:clear"}));
}

TEST(CompositionTextView, PlainInsertionsChangeNoCompositionState) {
    CompositionTextView view;
    CompositionSignals spy(view);
    FakeInputMethod inputMethod;
    inputMethod.compose(&view, "a");
    inputMethod.pickCandidate();
    // A key in the same pass of the event loop as the commit could still be taken for part of it;
    // this ends that pass.
    QCoreApplication::processEvents();  // later keys are the user's own
    const auto completion = view.compositionCompletionEvent();
    spy.events.clear();

    press(view, Qt::Key_B, "b");
    QInputMethodEvent direct;  // an engine committing a character without a pre-edit
    direct.setCommitString(QStringLiteral("，"));
    QCoreApplication::sendEvent(&view, &direct);

    EXPECT_EQ(view.toPlainText(), QStringLiteral("ab，"));
    EXPECT_TRUE(spy.events.empty());
    // The remembered completion is still that of the first composition: neither the typed b nor
    // the directly committed comma had a pre-edit to complete.
    EXPECT_EQ(view.compositionCompletionEvent(), completion);
}

TEST(CompositionTextView, RecognisesTheReturnThatCompletesAComposition) {
    ReturnNotingView view;
    FakeInputMethod inputMethod;
    view.inputMethod = &inputMethod;
    CompositionSignals spy(view);
    inputMethod.compose(&view, "nihao", QStringLiteral("你好"));
    spy.events.clear();

    press(view, Qt::Key_Return, "\r");

    EXPECT_TRUE(view.sawCompletingReturn);
    ASSERT_TRUE(view.keyEvent.has_value());
    EXPECT_EQ(view.keyEvent->key, Qt::Key_Return);
    // The commit ran inside the key press, so the Return is remembered as the completing event,
    // unlike a commit made outside a key, which is remembered as an input-method event.
    EXPECT_EQ(view.compositionCompletionEvent(), view.keyEvent);
    EXPECT_EQ(spy.events, (std::vector<std::string>{"ended", "changed:clear"}));
    // Outside that key press, nothing is "completing" any more.
    EXPECT_FALSE(view.isCompletingCompositionReturn());
    EXPECT_FALSE(view.isHandlingCompositionKey());
    EXPECT_FALSE(view.isComposingMutation());
}

TEST(CompositionTextView, NestedMarkingDoesNotReportTwice) {
    CompositionTextView view;
    FakeInputMethod inputMethod;
    inputMethod.compose(&view, "ni", QStringLiteral("你"));
    int changes = 0;
    // Connected after the first compose, so the count starts at the commit.
    QObject::connect(&view, &CompositionTextView::compositionChanged, [&](bool) { ++changes; });
    bool nested = false;
    // Starts a new pre-edit from inside the view's own commit, as soon as the text changes. The
    // flag lets this happen once, and the mutation check ignores text changes that do not come
    // from a composition.
    QObject::connect(&view, &QTextEdit::textChanged, [&] {
        if (nested || !view.isComposingMutation()) return;
        nested = true;
        QInputMethodEvent mark(QStringLiteral("h"), {});
        QCoreApplication::sendEvent(&view, &mark);
    });
    inputMethod.pickCandidate();
    EXPECT_TRUE(nested);
    // The outer commit and the nested pre-edit give one report between them, and the view ends up
    // marked because the new pre-edit is still open.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(view.hasMarkedText());
}

TEST(CompositionTextView, ReportsTheEndWhenHiddenMidComposition) {
    QWidget window;
    auto* view = new CompositionTextView(&window);
    window.show();
    FakeInputMethod inputMethod;
    inputMethod.compose(view, "ni");
    CompositionSignals spy(*view);
    // The window is shown first so that this is a real change of visibility. The view must close
    // the composition itself, since the input method neither commits nor abandons it here.
    view->hide();
    EXPECT_FALSE(view->hasMarkedText());
    EXPECT_EQ(spy.events, (std::vector<std::string>{"ended", "changed:clear"}));
}

TEST(CompositionTextView, GivesEveryLineTheFixedHeight) {
    CompositionTextView view;
    view.resize(200, 200);
    view.show();
    view.setContents("one", body(16, 24));
    view.keepTypography(body(16, 24));
    EXPECT_DOUBLE_EQ(*view.fixedLineHeight(), 24);
    EXPECT_DOUBLE_EQ(view.document()->size().height(), 24);

    view.setContents("one\ntwo", body(16, 24));  // fixed metrics survive a new text
    const QTextBlock second = view.document()->lastBlock();
    // The second block starts exactly one fixed line down, so nothing is added between blocks.
    EXPECT_DOUBLE_EQ(view.document()->documentLayout()->blockBoundingRect(second).top(), 24);
    EXPECT_DOUBLE_EQ(view.document()->size().height(), 48);
    EXPECT_EQ(view.document()->availableUndoSteps(), 0);  // not an edit to undo

    // Attributes without a paragraph style leave the metrics alone.
    CompositionTextView plain;
    TextAttributes fontOnly;
    fontOnly.font = monoFont(16);
    plain.keepTypography(fontOnly);
    EXPECT_FALSE(plain.fixedLineHeight().has_value());
    EXPECT_FALSE(plain.fixedBaseline().has_value());
}

TEST(CompositionTextView, CentresTheCaretOnTheGlyphs) {
    CompositionTextView view;
    view.resize(200, 100);
    view.show();
    view.setContents(QStringLiteral("中"), body(16, 24));
    view.keepTypography(body(16, 24));
    view.moveCursor(QTextCursor::End);

    const QTextLine line = view.document()->firstBlock().layout()->lineAt(0);
    QPainterPath ink;
    ink.addText(0, 0, monoFont(16), QStringLiteral("中"));
    // The path is laid out with its baseline at 0, so its centre is negative above the baseline.
    // Adding the line's top and ascent moves it into the line: with a baseline at 18 and ink
    // centred 6 above it, the result is 12.
    const double inkCentre = line.y() + line.ascent() + ink.boundingRect().center().y();
    const QRectF caret = view.caretRect();
    EXPECT_NEAR(caret.center().y(), inkCentre, 0.01);
    EXPECT_DOUBLE_EQ(caret.width(), 2);
    EXPECT_NEAR(caret.height(), 16, 1e-9);  // the font size, inside the 24 px line
    EXPECT_GE(caret.top(), 0);
    EXPECT_LE(caret.bottom(), 24);
}

TEST(CaretGeometry, SnapsToDevicePixelsAndStaysInsideTheLine) {
    struct Case {
        double x, offset;
        std::optional<double> height;
        double scale;
        QRectF expected;
    };
    // The first case centres 16 px in the 24 px line, so the top is 12 - 8 = 4. At scale 2, x 10.3
    // becomes 20.6 device pixels, rounds to 21 and returns as 10.5. Near an edge the caret shrinks
    // evenly about its centre: offset 10 puts the centre at 22, 2 px from the bottom, which leaves
    // 20 to 24. At offset 30 the centre is 42 and no height remains.
    const QRectF line(10.3, 0, 1, 24);
    const Case cases[] = {
        {10.3, 0, 16, 1, QRectF(10, 4, 2, 16)},
        {10.3, 0, 16, 2, QRectF(10.5, 4, 2, 16)},
        {10.25, 0, 16, 2, QRectF(10.5, 4, 2, 16)},  // halves round away from zero
        {-0.25, 0, 16, 2, QRectF(-0.5, 4, 2, 16)},
        {10.3, 0, std::nullopt, 1, QRectF(10, 0, 2, 24)},  // no font size: the line's height
        {10.3, 0, 40, 1, QRectF(10, 0, 2, 24)},            // never taller than the line
        {10.3, 10, 16, 1, QRectF(10, 20, 2, 4)},            // clipped at the bottom edge
        {10.3, 30, 16, 1, QRectF(10, 42, 2, 0)},            // centre below the line: nothing
    };
    for (const Case& c : cases) {
        // The proposed width is 1, so the 2 in the expected results comes from the function and
        // not from its input.
        const QRectF proposed(c.x, line.top(), 1, line.height());
        EXPECT_EQ(alignedCaretRect(proposed, c.offset, c.height, c.scale), c.expected)
            << "x " << c.x << " scale " << c.scale << " offset " << c.offset;
    }
}

// Paints its caret whatever the focus, at a chosen backing scale.
class PaintedCaretView : public CompositionTextView {
public:
    double scale = 1;

protected:
    // Overriding the scale lets both densities be tested whatever screen the tests run on.
    double backingScale() const override { return scale; }
    bool shouldDrawCaret() const override { return true; }
};

TEST(CompositionTextView, PaintsATwoPixelCaretOnTheDevicePixelGrid) {
    for (double scale : {1.0, 2.0}) {
        PaintedCaretView view;
        view.scale = scale;
        view.resize(120, 30);
        view.show();
        view.setCaretColor(Qt::red);
        view.setContents("a", body(15, 24));
        view.keepTypography(body(15, 24));
        view.moveCursor(QTextCursor::End);
        const double x = view.document()->firstBlock().layout()->lineAt(0).cursorToX(1);

        // The image has scale times as many pixels but keeps a logical size of 120 by 30, so the
        // view paints the same layout at both densities.
        QImage image(QSize(120, 30) * scale, QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        view.render(&image);

        const int row = int(view.caretRect().center().y() * scale);
        std::vector<int> redColumns;
        for (int column = 0; column < image.width(); ++column) {
            // Only pure red counts. A caret off the pixel grid would blend with the white at its
            // sides and lose a column.
            if (image.pixelColor(column, row) == QColor(Qt::red)) redColumns.push_back(column);
        }
        // Rounds in device pixels, as the caret alignment does. At scale 2 an x of 9.3 gives 18.6,
        // so the caret starts at column 19 and its 2 logical pixels fill columns 19 to 22.
        const int left = int(std::round(x * scale));
        std::vector<int> expected;
        for (int column = left; column < left + int(2 * scale); ++column) expected.push_back(column);
        EXPECT_EQ(redColumns, expected) << "scale " << scale << " caret x " << x;
    }
}

TEST(CompositionTextView, TextThatFitsStaysAtTheTop) {
    CompositionTextView view;
    view.resize(200, 24);
    view.show();
    // 24.5 px of text in a 24 px view: the scroll range is 1 px, but the text fits.
    view.setContents("abc", body(16, 24.5));
    view.keepTypography(body(16, 24.5));
    view.moveCursor(QTextCursor::End);
    view.ensureCursorVisible();
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    // Even a scroll position set directly is put back to 0, so the spare pixel of range cannot
    // shift the text.
    view.verticalScrollBar()->setValue(1);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);

    // Taller text scrolls as usual.
    view.setContents("a\nb\nc", body(16, 24.5));
    view.moveCursor(QTextCursor::End);
    view.ensureCursorVisible();
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
}

}  // namespace

// A paste cut at the limit keeps whole user-perceived characters: never half a flag, a
// letter without its accent or a broken family. Only a first character longer than the
// limit itself is cut, at the room left, so the editor holds no more than the limit.
TEST(CompositionTextView, APasteIsCutBetweenCharacters) {
    const QString flag = QString::fromUtf8("🇫🇷");                      // two regional indicators, 4 units
    const QString accented = QStringLiteral("e\u0301");                   // 2 units
    const QString family = QString::fromUtf8("👨‍👩‍👧‍👦");                // 11 units
    // One user-perceived character of a million units: a letter followed by 999,999 combining
    // accents.
    const QString huge = QLatin1Char('e') + QString(999999, QChar(0x0301));
    // Lengths are in UTF-16 units: kept is what stays in the editor beside the paste, and cut is
    // how many units of the paste are taken.
    const struct {
        const char* what;
        QString pasted;
        int kept;
        qsizetype cut;
    } cases[] = {
        {"fits", flag, 996, 4},
        {"a flag across the limit", QStringLiteral("ab") + flag, 996, 2},
        {"an accent across the limit", QStringLiteral("abc") + accented, 996, 3},
        {"a family across the limit", QStringLiteral("x") + family, 990, 1},
        {"nothing fits", flag, 998, 0},
        {"no room at all", QStringLiteral("a"), 1000, 0},
        {"a long first character that would fit an emptier text", family, 995, 0},
        {"a first character longer than the limit", huge, 0, 1000},
        {"the same beside some text", huge, 10, 990},
        {"a long character after others", QStringLiteral("ab") + huge, 0, 2},
        {"never inside a pair", QLatin1Char('e') + QString::fromUtf8("\U0001D167").repeated(600), 0, 999},
    };
    // The room is 1000 less the kept text. With 996 kept it is 4, and a flag after "ab" would end
    // at 6, so the cut falls back to 2. The family of 11 units finds a room of 5 but would fit an
    // empty editor, so nothing is taken. In the last case the pairs start at unit 1, so a cut at
    // 1000 would split one and 999 is used.
    for (const auto& c : cases) EXPECT_EQ(CompositionTextView::pasteCut(c.pasted, 1000, c.kept), c.cut) << c.what;
}
