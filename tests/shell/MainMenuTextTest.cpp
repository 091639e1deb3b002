// The app menu's entries read as written: an "&" in a title is shown and spoken as
// itself, not taken as the mark of a mnemonic.
#include <QAccessible>
#include <gtest/gtest.h>

#include "shell/app/MainMenu.h"

using namespace quillon;

namespace {

// The names assistive technology reads for the menu's entries (as drawn, without mnemonic marks).
QStringList spokenEntries(QMenu& menu) {
    QStringList names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&menu);
    for (int i = 0; accessible && i < accessible->childCount(); ++i) names << accessible->child(i)->text(QAccessible::Name);
    return names;
}

}  // namespace

TEST(MainMenuTextTest, TheWelcomeEntryShowsItsAmpersand) {
    const struct {
        bool english;
        QString shown;
    } cases[] = {{true, QStringLiteral("Welcome & Getting Started…")}, {false, QStringLiteral("欢迎与使用指南…")}};
    for (const auto& c : cases) {
        MainMenu menu(c.english, {});
        EXPECT_TRUE(spokenEntries(*menu.menu()).contains(c.shown)) << spokenEntries(*menu.menu()).join(u'|').toStdString();
        EXPECT_EQ(menu.welcomeAction()->iconText(), c.shown);
    }
}
