// The inline editor as the panels build it: a CompositionTextView with a coordinator, a
// session and a save button, driven by input-method events the way Chinese input arrives.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "TestFonts.h"
#include "platform/input/FakeInputMethod.h"
#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/text/CompositionInputCoordinator.h"
#include "ui-kit/text/CompositionTextView.h"
#include "ui-kit/text/EditorSaveClickPreparation.h"

using namespace quillon;

namespace {

// Commits the candidate while the Return key that picked it is handled, then lets the key on
// (or, with `commitsOnReturn` off, leaves the composition open and passes the key on).
class ReturnCommittingView : public CompositionTextView {
public:
    using CompositionTextView::CompositionTextView;
    FakeInputMethod* inputMethod = nullptr;
    bool commitsOnReturn = true;
    void paste(const QMimeData* data) { insertFromMimeData(data); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (commitsOnReturn && inputMethod && inputMethod->isComposing() && event->key() == Qt::Key_Return) {
            inputMethod->pickCandidate();
        }
        CompositionTextView::keyPressEvent(event);
    }
};

// Counts the keys that reach the panel around the editor.
class PanelRoot : public QWidget {
public:
    int keysReceived = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keysReceived;
        event->accept();
    }
};

class CompositionEditorTest : public ::testing::Test {
protected:
    // An editor whose rule accepts at most `limit` characters, starting with `initial`.
    void open(InvalidInputPolicy policy, int limit = 5, const QString& initial = {}) {
        bound = initial;
        view = new ReturnCommittingView(&panel);
        view->inputMethod = &inputMethod;
        save = new QPushButton(QStringLiteral("save"), &panel);
        save->setFocusPolicy(Qt::NoFocus);
        auto* layout = new QVBoxLayout(&panel);
        layout->addWidget(view);
        layout->addWidget(save);
        TextAttributes attributes;
        attributes.font = quillon::testing::monoFont(16);
        attributes.paragraph = ParagraphStyle{24, 24, 0};
        coordinator = std::make_unique<CompositionInputCoordinator>(
            TextBinding{[this] { return bound; },
                        [this](const QString& text) {
                            bound = text;
                            ++writes;
                        }},
            attributes, [this](const std::optional<QString>& text) { composition = text; }, [this] { ++submits; },
            [this] { ++cancels; }, [limit](const QString& candidate, const QString&) { return candidate.size() <= limit; });
        coordinator->setInvalidInputPolicy(policy);
        coordinator->setOnReject([this] { ++rejects; });
        coordinator->setInputMethod(&inputMethod);
        coordinator->attach(view);
        coordinator->replaceContents(*view, initial);
        view->moveCursor(QTextCursor::End);
        session.setEditor(view, coordinator.get());
        QObject::connect(save, &QPushButton::clicked, [this] { session.save(); });
        preparation = new EditorSaveClickPreparation(save, &session);
        panel.resize(240, 120);
        panel.show();
        writes = 0;
    }

    void key(int key, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view, &event);
    }

    // A real click: press and release arrive at the window, which hands them to the button.
    void clickSave() {
        pressSave(QEvent::MouseButtonPress);
        pressSave(QEvent::MouseButtonRelease);
    }

    void pressSave(QEvent::Type type) {
        QWindow* window = panel.windowHandle();
        ASSERT_NE(window, nullptr);
        const QPointF local = save->mapTo(&panel, save->rect().center());
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, local, panel.mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }

    PanelRoot panel;
    ReturnCommittingView* view = nullptr;
    QPushButton* save = nullptr;
    FakeInputMethod inputMethod;
    std::unique_ptr<CompositionInputCoordinator> coordinator;
    CompositionEditorSession session;
    EditorSaveClickPreparation* preparation = nullptr;
    QString bound;
    std::optional<QString> composition;
    int writes = 0, submits = 0, cancels = 0, rejects = 0;
};

TEST_F(CompositionEditorTest, NothingIsSavedOrValidatedWhileComposing) {
    open(InvalidInputPolicy::preserveDraft, 5, "ab");
    view->commitsOnReturn = false;
    inputMethod.compose(view, "nihaoma", QStringLiteral("你好吗"));  // longer than the rule allows
    EXPECT_EQ(composition, std::optional<QString>("abnihaoma"));
    key(Qt::Key_Return, "\r");

    EXPECT_EQ(submits, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(rejects, 0);
    EXPECT_EQ(view->toPlainText(), "ab");  // no line break slipped in
    EXPECT_TRUE(view->hasMarkedText());
}

TEST_F(CompositionEditorTest, TheReturnThatCompletesACompositionDoesNotSave) {
    open(InvalidInputPolicy::preserveDraft, 5, "ab");
    inputMethod.compose(view, "nihao", QStringLiteral("你好"));
    key(Qt::Key_Return, "\r");

    EXPECT_EQ(submits, 0);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("ab你好"));
    EXPECT_EQ(bound, QStringLiteral("ab你好"));
    EXPECT_EQ(writes, 1);  // validated once, when the composition ended
    EXPECT_EQ(composition, std::nullopt);

    key(Qt::Key_Return, "\r");  // the next Return is the user's own
    EXPECT_EQ(submits, 1);
}

TEST_F(CompositionEditorTest, AReturnPassedOnRightAfterTheCommitDoesNotSave) {
    // The input method filters the Return, commits, and passes the key on.
    open(InvalidInputPolicy::preserveDraft, 5, "ab");
    view->commitsOnReturn = false;
    inputMethod.compose(view, "nihao", QStringLiteral("你好"));
    inputMethod.pickCandidate();
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(submits, 0);
    EXPECT_EQ(bound, QStringLiteral("ab你好"));

    // A Return in a later pass of the event loop is the user's own.
    inputMethod.compose(view, "ma", QStringLiteral("吗"));
    inputMethod.pickCandidate();
    QCoreApplication::processEvents();
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(submits, 1);
}

TEST_F(CompositionEditorTest, EscapeDuringACompositionIsNotACancel) {
    open(InvalidInputPolicy::preserveDraft);
    inputMethod.compose(view, "ni");
    key(Qt::Key_Escape);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(panel.keysReceived, 0);  // nor does it reach the panel
    EXPECT_TRUE(view->hasMarkedText());

    inputMethod.abandon();
    key(Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
}

TEST_F(CompositionEditorTest, ASaveClickCommitsThePendingCompositionAndSavesOnce) {
    open(InvalidInputPolicy::preserveDraft, 5, "ab");
    inputMethod.compose(view, "nihao", QStringLiteral("你好"));
    clickSave();

    EXPECT_EQ(inputMethod.commitRequests(), 1);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(bound, QStringLiteral("ab你好"));
    EXPECT_FALSE(session.clickRejections().has_value());

    clickSave();  // nothing pending: no commit request, a plain save
    EXPECT_EQ(inputMethod.commitRequests(), 1);
    EXPECT_EQ(submits, 2);
}

TEST_F(CompositionEditorTest, ARejectedCommitDoesNotSave) {
    open(InvalidInputPolicy::preserveDraft, 3, "ab");
    inputMethod.compose(view, "nihao", QStringLiteral("你好"));
    clickSave();

    EXPECT_EQ(inputMethod.commitRequests(), 1);
    EXPECT_EQ(submits, 0);
    EXPECT_EQ(coordinator->rejectionCount(), 1);
    EXPECT_EQ(rejects, 1);
    EXPECT_EQ(bound, QStringLiteral("ab你好"));  // kept as a visible draft

    clickSave();  // the draft is still invalid
    EXPECT_EQ(submits, 0);
}

TEST_F(CompositionEditorTest, AnInputMethodThatIgnoresTheRequestLeavesNothingSaved) {
    open(InvalidInputPolicy::preserveDraft, 5, "ab");
    inputMethod.setIgnoresCommitRequests(true);
    inputMethod.compose(view, "nihao", QStringLiteral("你好"));
    clickSave();
    EXPECT_EQ(inputMethod.commitRequests(), 2);  // the mouse-down and the save each ask
    EXPECT_EQ(submits, 0);
    EXPECT_TRUE(view->hasMarkedText());
}

TEST_F(CompositionEditorTest, TheMouseDownCommitsBeforeTheButtonActs) {
    open(InvalidInputPolicy::preserveDraft, 9, "ab");
    inputMethod.compose(view, "nihao", QStringLiteral("你好"));
    pressSave(QEvent::MouseButtonPress);
    EXPECT_EQ(inputMethod.commitRequests(), 1);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("ab你好"));
    EXPECT_EQ(session.clickRejections(), std::optional<int>(0));
    EXPECT_EQ(submits, 0);
    pressSave(QEvent::MouseButtonRelease);
    EXPECT_EQ(submits, 1);

    // Disabled, the mouse-down leaves the composition alone; the save still commits first.
    preparation->setEnabled(false);
    inputMethod.compose(view, "ma", QStringLiteral("吗"));
    pressSave(QEvent::MouseButtonPress);
    EXPECT_EQ(inputMethod.commitRequests(), 1);
    EXPECT_TRUE(view->hasMarkedText());
    pressSave(QEvent::MouseButtonRelease);
    EXPECT_EQ(inputMethod.commitRequests(), 2);
    EXPECT_EQ(submits, 2);
    EXPECT_EQ(bound, QStringLiteral("ab你好吗"));
}

TEST_F(CompositionEditorTest, RestoreAcceptedRefusesTypingThatBreaksTheRule) {
    open(InvalidInputPolicy::restoreAccepted, 3, "abc");
    key(Qt::Key_D, "d");
    EXPECT_EQ(view->toPlainText(), "abc");
    EXPECT_EQ(rejects, 1);
    EXPECT_EQ(coordinator->rejectionCount(), 0);  // refused before it happened

    auto paste = std::make_unique<QMimeData>();
    paste->setText("xyz");
    view->paste(paste.get());
    EXPECT_EQ(view->toPlainText(), "abc");
    EXPECT_EQ(rejects, 2);
}

TEST_F(CompositionEditorTest, PreserveDraftKeepsTheInvalidTextVisible) {
    open(InvalidInputPolicy::preserveDraft, 3, "abc");
    key(Qt::Key_D, "d");
    EXPECT_EQ(view->toPlainText(), "abcd");
    EXPECT_EQ(bound, "abcd");
    EXPECT_EQ(coordinator->rejectionCount(), 1);
    EXPECT_EQ(rejects, 1);
    EXPECT_EQ(coordinator->accepted(), "abc");

    key(Qt::Key_Return, "\r");  // an invalid draft is not saved
    EXPECT_EQ(submits, 0);
    key(Qt::Key_Backspace);
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(bound, "abc");
}

TEST_F(CompositionEditorTest, ARejectedCommitRollsBackToTheAcceptedText) {
    open(InvalidInputPolicy::restoreAccepted, 4, "");
    key(Qt::Key_A, "a");
    key(Qt::Key_B, "b");
    key(Qt::Key_C, "c");
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(1);
    view->setTextCursor(cursor);
    key(Qt::Key_X, "x");  // "axbc", accepted with the caret at 2
    inputMethod.compose(view, "nihao", QStringLiteral("你好"));
    inputMethod.pickCandidate();

    EXPECT_EQ(view->toPlainText(), "axbc");
    EXPECT_EQ(view->textCursor().position(), 2);
    EXPECT_EQ(coordinator->rejectionCount(), 1);
    EXPECT_EQ(rejects, 1);

    // A remembered caret beyond a shorter accepted text goes to its end.
    coordinator->replaceContents(*view, "z");
    inputMethod.compose(view, "nihao", QStringLiteral("你好你好"));
    inputMethod.pickCandidate();
    EXPECT_EQ(view->toPlainText(), "z");
    EXPECT_EQ(view->textCursor().position(), 1);
}

TEST_F(CompositionEditorTest, SubmitsAtMostOncePerButtonPress) {
    open(InvalidInputPolicy::preserveDraft, 5, "ab");
    int nested = 0;
    coordinator = nullptr;  // rebuilt below with a submit that re-enters
    TextAttributes attributes;
    coordinator = std::make_unique<CompositionInputCoordinator>(
        TextBinding{[this] { return bound; }, [this](const QString& text) { bound = text; }}, attributes,
        [](const std::optional<QString>&) {},
        [&] {
            ++submits;
            if (nested++ > 0) return;
            key(Qt::Key_Return, "\r");               // a newline during the save
            coordinator->submitFromButton(*view);  // and a second press
        },
        [] {}, [](const QString& candidate, const QString&) { return candidate.size() <= 5; });
    coordinator->setInputMethod(&inputMethod);
    coordinator->attach(view);
    session.setEditor(view, coordinator.get());
    inputMethod.compose(view, "ni", QStringLiteral("你"));
    clickSave();
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(coordinator->isSubmitting());
}

TEST_F(CompositionEditorTest, ASessionWithoutAnEditorDoesNothing) {
    open(InvalidInputPolicy::preserveDraft);
    delete view;
    session.confirmCandidateBeforeClick();
    session.save();
    EXPECT_EQ(submits, 0);
    EXPECT_FALSE(session.clickRejections().has_value());
}

}  // namespace
