#pragma once
// One check for every panel's modal questions: while a question is open a screen
// reader meets only the question, and an accessibility press or a key on a control
// behind it reaches nothing; once it is answered everything behind is back and the
// keyboard focus is where it was before the question was asked.
#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/AccessibleTree.h"

namespace quillon::test {

struct QuestionCoverCase {
    std::string name;
    QString question;                          // the question's accessible name
    std::function<void()> ask;                 // opens the question, the focus on `focusedBefore`
    std::function<QWidget*()> shown;           // the question on screen
    std::function<std::vector<QWidget*>()> controlsBehind;
    std::function<std::string()> effects;      // what the panel did so far, compared before and after
    std::function<void()> answer;              // cancels the question, as the user does
    std::function<void()> settle = [] {};
};

inline void expectQuestionCoversPanel(QWidget* panel, QWidget* focusedBefore, const QuestionCoverCase& c) {
    SCOPED_TRACE(c.name);
    const QStringList before = accessibleNamesMet(panel);
    const std::string effectsBefore = c.effects();
    focusedBefore->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(panel->window()->focusWidget(), focusedBefore);

    c.ask();
    c.settle();
    const QStringList met = accessibleNamesMet(panel);
    const std::string shown = met.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(met.contains(c.question)) << shown;
    ASSERT_NE(c.shown(), nullptr);
    // Nothing but the question (whose answers may be worded as a control behind it).
    EXPECT_EQ(met, accessibleNamesMet(c.shown())) << shown;

    for (QWidget* control : c.controlsBehind()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(node, nullptr);
        if (QAccessibleActionInterface* actions = node->actionInterface()) {
            actions->doAction(QAccessibleActionInterface::pressAction());
        }
        for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            QCoreApplication::sendEvent(control, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            QCoreApplication::sendEvent(control, &release);
        }
        c.settle();
        EXPECT_EQ(c.effects(), effectsBefore) << control->objectName().toStdString() << " acted behind the question";
    }

    c.answer();
    c.settle();
    EXPECT_EQ(accessibleNamesMet(panel), before);
    EXPECT_EQ(c.effects(), effectsBefore);
    EXPECT_EQ(panel->window()->focusWidget(), focusedBefore) << "the focus is back where it was";
    for (QWidget* control : c.controlsBehind()) EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

}  // namespace quillon::test
