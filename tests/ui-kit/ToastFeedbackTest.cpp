/*
 * Checks the feedback toast: the text it shows and announces, and the reports it sends while the
 * pointer or the keyboard focus is on it. The fixture's callbacks append each report to a vector,
 * and the tests read the last entry or the whole sequence. Interaction is hover or focus taken
 * together, while focus is also reported on its own. A report of false must end each engagement,
 * even when the toast is hidden or deleted.
 */
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include "ui-kit/toast/PanelFeedbackToast.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastLabel.h"

using namespace quillon;

namespace {

// Each call makes a new id, so two records count as different even with equal texts; to repeat a
// record, a test must reuse the existing content.
Feedback feedback(const QString& title, const QString& detail) {
    return {QUuid::createUuid(), title, detail, true};
}

class FeedbackTest : public ::testing::Test {
protected:
    std::vector<bool> interactions;
    std::vector<bool> focusReports;
    QWidget window;  // after the records: the toasts report to them while the window goes

    // The callbacks capture the fixture and write to its vectors, so a toast using them must not
    // outlive those vectors.
    PanelFeedbackToastContent content(Feedback record) {
        PanelFeedbackToastContent content;
        content.feedback = std::move(record);
        content.actionTitle = QStringLiteral("撤销");
        content.onInteractionChange = [this](bool interacting) { interactions.push_back(interacting); };
        content.onFocusChange = [this](bool focused) { focusReports.push_back(focused); };
        return content;
    }
    // Delivers the enter or leave event directly and synchronously. The real pointer does not
    // move, so a test must keep it off the toast where stray events would disturb the counts.
    static void hover(QWidget* toast, bool inside) {
        if (inside) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(toast, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(toast, &leave);
        }
    }
};

TEST_F(FeedbackTest, ShowsTheTitleUnlessAMessageIsGivenAndAlwaysAnnouncesDetailAndTitle) {
    PanelFeedbackToast toast(content(feedback(QStringLiteral("买牛奶"), QStringLiteral("已删除"))));
    EXPECT_EQ(toast.messageLabel()->text(), "买牛奶");
    EXPECT_EQ(toast.accessibilityText(), "已删除：买牛奶");
    EXPECT_EQ(toast.height(), 40);
    EXPECT_FALSE(toast.dismissButton()->isHidden());

    auto withMessage = content(feedback(QStringLiteral("买牛奶"), QStringLiteral("已完成")));
    withMessage.message = QStringLiteral("已完成 1 项");
    withMessage.warning = true;
    // A message replaces only the visible text; the announcement is still built from the new
    // record's detail and title.
    toast.setContent(withMessage);
    EXPECT_EQ(toast.messageLabel()->text(), "已完成 1 项");
    EXPECT_EQ(toast.accessibilityText(), "已完成：买牛奶");
    EXPECT_TRUE(toast.markWarning());
}

TEST_F(FeedbackTest, ReportsInteractionFromHoverAndButtonFocusTogether) {
    window.resize(400, 200);
    auto* toast = new PanelFeedbackToast(content(feedback(QStringLiteral("买牛奶"), QStringLiteral("已删除"))), &window);
    toast->move(20, 100);  // away from where the pointer starts
    auto* elsewhere = new QPushButton(&window);
    elsewhere->move(0, 0);
    window.show();
    window.activateWindow();
    // Qt gives a widget the keyboard focus only in the active window, so the focus steps below
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(interactions, std::vector<bool>{false}) << "appearing reports";

    hover(toast, true);
    toast->actionButton()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Hover ends while the button keeps the focus, so the last report must remain true; it turns
    // false only when the focus moves elsewhere.
    hover(toast, false);
    EXPECT_EQ(interactions.back(), true) << "the pointer left, the focus stayed";
    EXPECT_EQ(focusReports, std::vector<bool>{true});

    elsewhere->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(interactions.back(), false);
    EXPECT_EQ(focusReports.back(), false);
}

TEST_F(FeedbackTest, ANewFeedbackInTheSamePlaceReportsAgainAndRemovalEndsWithFalse) {
    auto* toast = new PanelFeedbackToast(content(feedback(QStringLiteral("买牛奶"), QStringLiteral("已删除"))), &window);
    window.show();
    hover(toast, true);
    interactions.clear();

    // A copy of the current content keeps the record's id, so dropping the action is an update in
    // place and reports nothing.
    auto same = toast->content();
    same.actionTitle.reset();
    toast->setContent(same);
    EXPECT_TRUE(interactions.empty()) << "the same record again is no new toast";

    // The new record has another id, and no new enter event is sent: the single true comes from
    // the hover state the toast still holds.
    toast->setContent(content(feedback(QStringLiteral("写周报"), QStringLiteral("已归档"))));
    EXPECT_EQ(interactions, std::vector<bool>{true}) << "still under the pointer";

    interactions.clear();
    delete toast;  // removed while hovered
    ASSERT_FALSE(interactions.empty());
    EXPECT_EQ(interactions.back(), false);

    interactions.clear();
    auto* hidden = new PanelFeedbackToast(content(feedback(QStringLiteral("a"), QStringLiteral("b"))), &window);
    hidden->show();
    hover(hidden, true);
    // Hiding sends the closing false, so the deletion below must add no second one; the count is
    // compared because the last value would be false either way.
    hidden->hide();
    EXPECT_EQ(interactions.back(), false);
    const auto reports = interactions.size();
    delete hidden;
    EXPECT_EQ(interactions.size(), reports) << "a hidden toast has already said goodbye";
}

}  // namespace
