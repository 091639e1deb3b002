// What a panel's question covers: withdrawn and inert while it is open, given back as it
// was when it is answered, with the focus on the control that had it or on the panel.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/AccessibleTree.h"
#include "ui-kit/confirmation/PanelQuestionCover.h"

using namespace quillon;
using namespace quillon::test;

namespace {

TEST(PanelQuestionCoverTest, GivesTheContentBackAsItWasAndTheFocusToWhatStillTakesIt) {
    QWidget panel;
    panel.setFocusPolicy(Qt::StrongFocus);
    auto* page = new QWidget(&panel);
    auto* first = new QPushButton(QStringLiteral("first"), page);
    auto* second = new QPushButton(QStringLiteral("second"), page);
    second->move(0, 40);
    // A caption that lets clicks through to what lies under it, covered or not.
    auto* caption = new QLabel(QStringLiteral("caption"), &panel);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    PanelQuestionCover cover(&panel);
    cover.add(page);
    cover.add(caption, QAccessible::StaticText);
    panel.resize(200, 200);
    page->resize(200, 200);
    panel.show();
    const QStringList everything = accessibleNamesMet(&panel);
    ASSERT_TRUE(everything.contains(QStringLiteral("first")) && everything.contains(QStringLiteral("caption")));

    int presses = 0;
    QObject::connect(first, &QPushButton::clicked, [&] { ++presses; });
    first->setFocus();
    cover.cover();
    EXPECT_TRUE(accessibleNamesMet(&panel).isEmpty()) << accessibleNamesMet(&panel).join(' ').toStdString();
    QAccessible::queryAccessibleInterface(first)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ(presses, 0);
    cover.cover();  // a second question over the first changes nothing

    cover.uncover();
    EXPECT_EQ(accessibleNamesMet(&panel), everything);
    EXPECT_EQ(panel.focusWidget(), first);
    EXPECT_TRUE(caption->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(page->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The control that had the focus went while the question was open: the panel takes it.
    second->setFocus();
    cover.cover();
    delete second;
    cover.uncover();
    EXPECT_EQ(panel.focusWidget(), &panel);
}

}  // namespace
