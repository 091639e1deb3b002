/*
 * Covers the choice between the strip and the tray. requestedStatusBar reads the command line and
 * a variable, automaticStatusBar decides from facts about the display, and missingTrayNote words
 * the message for a tray that is not there. The tests are tables of plain values, so no display or
 * tray is needed.
 */
#include <gtest/gtest.h>

#include "platform/menubar/StatusBarChoice.h"

namespace quillon {
namespace {

TEST(StatusBarChoice, TheOptionWinsOverTheVariableAndUnknownWordsAreReported) {
    const QString program = QStringLiteral("quillon-todo");
    struct Case {
        QStringList arguments;
        // nullopt means the variable is unset and an empty string that it is set to nothing; both
        // lead to automatic without a problem.
        std::optional<QString> variable;
        StatusBarKind kind;
        bool problem;
    };
    // If the option is repeated, the last one counts. An option without a value is a problem and
    // does not fall back to the variable, even when that holds a good word. Words are matched with
    // their case, so "Tray" is unknown.
    const std::vector<Case> cases{
        {{program}, std::nullopt, StatusBarKind::automatic, false},
        {{program, "--menu-bar=tray"}, std::nullopt, StatusBarKind::tray, false},
        {{program, "--menu-bar", "strip"}, QStringLiteral("tray"), StatusBarKind::strip, false},
        {{program, "--show-settings", "--menu-bar=strip", "--menu-bar=tray"}, std::nullopt, StatusBarKind::tray, false},
        {{program}, QStringLiteral("tray"), StatusBarKind::tray, false},
        {{program}, QStringLiteral("automatic"), StatusBarKind::automatic, false},
        {{program}, QString(), StatusBarKind::automatic, false},
        {{program}, QStringLiteral("Tray"), StatusBarKind::automatic, true},
        {{program, "--menu-bar"}, QStringLiteral("tray"), StatusBarKind::automatic, true},
        {{program, "--menu-bar=wayland"}, std::nullopt, StatusBarKind::automatic, true},
        // Only the option itself counts, not a word that merely starts like it.
        {{program, "--menu-bars=tray"}, std::nullopt, StatusBarKind::automatic, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + " / " + c.variable.value_or("unset").toStdString());
        const StatusBarRequest request = requestedStatusBar(c.arguments, c.variable);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.problem.has_value(), c.problem);
    }
    const auto problem = requestedStatusBar({program, "--menu-bar=wayland"}, std::nullopt).problem;
    ASSERT_TRUE(problem);
    // The message has to repeat the rejected word and list the accepted ones.
    EXPECT_TRUE(problem->contains(QLatin1String("wayland")) && problem->contains(QLatin1String("strip, tray")));
}

// Under a window manager that ignores docks (sway's or weston's XWayland) the strip is
// tiled or floated like any window; a bare X server (no window manager) moves nothing.
TEST(StatusBarChoice, AutomaticallyTheTrayWhereTheStripCannotStayInPlace) {
    struct Case {
        const char* what;
        // In order: X11, native Wayland, docks ignored, tray there.
        DisplayFacts facts;
        StatusBarKind kind;
    };
    // On X11 the strip is given up only when docks are ignored and a tray is there to take over.
    // Native Wayland takes the tray even before one exists. With neither, the presence of a tray
    // decides.
    const std::vector<Case> cases{
        {"X11, docks honoured, tray there", {true, false, false, true}, StatusBarKind::strip},
        {"X11, no window manager, no tray", {true, false, false, false}, StatusBarKind::strip},
        {"X11, docks ignored, tray there", {true, false, true, true}, StatusBarKind::tray},
        {"X11, docks ignored, no tray yet", {true, false, true, false}, StatusBarKind::strip},
        {"native Wayland with a tray", {false, true, false, true}, StatusBarKind::tray},
        {"native Wayland, no tray yet", {false, true, false, false}, StatusBarKind::tray},
        {"offscreen with a tray", {false, false, false, true}, StatusBarKind::tray},
        {"offscreen without", {false, false, false, false}, StatusBarKind::strip},
    };
    for (const Case& c : cases) EXPECT_EQ(automaticStatusBar(c.facts), c.kind) << c.what;
}

TEST(StatusBarChoice, AMissingTrayIsNamedOnceAndPlainlyWhereNothingElseCanShow) {
    const DisplayFacts wayland{false, true, false, false};
    const DisplayFacts x11{true, false, false, false};
    const DisplayFacts withTray{false, true, false, true};
    // On native Wayland the strip is no way out, so the note must say that nothing shows.
    const auto note = missingTrayNote(StatusBarKind::tray, wayland);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->contains(QLatin1String("nothing of the app can be shown"))) << note->toStdString();
    const auto later = missingTrayNote(StatusBarKind::tray, x11);
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->contains(QLatin1String("nothing of the app")));
    // No note is due when the tray is there, or when the strip was chosen and needs none.
    EXPECT_FALSE(missingTrayNote(StatusBarKind::tray, withTray));
    EXPECT_FALSE(missingTrayNote(StatusBarKind::strip, wayland));
}

}  // namespace
}  // namespace quillon
