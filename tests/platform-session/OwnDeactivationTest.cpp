// When the app turning inactive is its own doing and when it is the user turning to
// another program.
#include <gtest/gtest.h>

#include "platform/session/desktop/OwnDeactivation.h"

using namespace quillon;

namespace {

using Active = OwnDeactivation::ActiveWindow;

// Another program named active means the user's turn, even after one of our windows came or went;
// one of ours named active means our own doing, even if none had the keyboard before. When none is
// named or it is unknown, one of ours must have had the keyboard and a window must have closed,
// come or gone.
TEST(OwnDeactivationRule, OnlyAnotherProgramTakingTheKeyboardIsTheUsersTurn) {
    struct Case {
        const char* name;
        OwnDeactivation::Facts facts;
        bool own;
    };
    // Going by the row names, the facts are in order: ours had the keyboard, that window was
    // closed, who is named active, one of ours came or went.
    const Case cases[] = {
        {"another program is named active", {true, false, Active::another, false}, false},
        {"another program is named active after one of ours flashed", {true, false, Active::another, true}, false},
        {"one of our windows is named active", {true, false, Active::ours, false}, true},
        {"one of ours is named active before any had the keyboard", {false, false, Active::ours, false}, true},
        {"none is named active after one of ours came or went", {true, false, Active::none, true}, true},
        {"none is named active and ours stayed as they were", {true, false, Active::none, false}, false},
        {"no window manager names one, after one of ours came or went", {true, false, Active::unknown, true}, true},
        {"no window manager names one, ours stayed as they were", {true, false, Active::unknown, false}, false},
        {"the window with the keyboard was closed", {true, true, Active::unknown, false}, true},
        {"nothing of ours ever had the keyboard", {false, false, Active::none, true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OwnDeactivation::isOwn(c.facts), c.own) << c.name;
}

}  // namespace
