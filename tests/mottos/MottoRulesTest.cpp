/*
 * Checks motto rules on fixed inputs: flattening a text to one line, turning a pointer height into
 * a drop position, and taking colours and fonts from the shared style code. The tests share no
 * state, so they can run in any order. Inside the drag test order does matter: one map of measured
 * frames serves all the pointer heights and loses an entry only at the end.
 */
#include <gtest/gtest.h>

#include "mottos/drag/MottoDrag.h"
#include "mottos/rules/MottoTextRules.h"
#include "mottos/style/MottoVisualStyle.h"
#include "tests/mottos/MottoFixtures.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/style/VisualStyle.h"

using namespace quillon;
using test::motto;
using test::mottoID;
using test::snapshotOf;

TEST(MottoTextRulesTest, MenuBarLineCollapsesEveryKindOfLineBreak) {
    // A run of breaks between words becomes one space, and breaks at either end vanish, so a text
    // of breaks alone comes out empty. Ordinary spaces and tabs stay as typed. The 64-unit cap
    // counts per character, not per line: "a " survives in front of 64 jamo, while the letter e
    // uses one unit itself and leaves 63 for its marks.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a\n\nb"), QStringLiteral("a b")},
        {QStringLiteral("\r\ninner text\r\n"), QStringLiteral("inner text")},
        {QStringLiteral("one\u2028two"), QStringLiteral("one two")},
        {QStringLiteral("a\u000Bb\u000Cc\rd\u0085e\u2029f"), QStringLiteral("a b c d e f")},
        {QStringLiteral("keeps  two\tspaces"), QStringLiteral("keeps  two\tspaces")},
        {QStringLiteral("\n\r\n\u2028"), QString()},
        // A character is one line's worth at most, as it is drawn.
        {QStringLiteral("a\n") + QString(1000000, QChar(0x1100)), QStringLiteral("a ") + QString(64, QChar(0x1100))},
        {QLatin1Char('e') + QString(999999, QChar(0x0301)), QLatin1Char('e') + QString(63, QChar(0x0301))},
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(MottoTextRules::menuBarText(text), line) << text.toStdString();
    EXPECT_EQ(MottoTextRules::fontWeight(), QFont::Normal);
}

TEST(MottoDragTest, DestinationKeys) {
    EXPECT_EQ((MottoDragDestination{MottoRegion::hidden, 12}).key(), "hidden-12");
    EXPECT_EQ((MottoDragDestination{MottoRegion::displayed, 0}).key(), "displayed-0");
}

TEST(MottoDragTest, PointerPicksTheRegionByTheGapsMiddleAndTheIndexByRowMiddles) {
    const MottoSnapshot snapshot =
        snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "unmeasured"), motto(4, "X", MottoRegion::hidden)});
    // Motto 3 gets no row frame on purpose. The sections leave a gap from 200 to 240, so the
    // regions change over at 220, and 220 itself already counts as hidden.
    MottoDragFrames frames;
    frames.insert(MottoDragAnchor::region(MottoRegion::displayed), QRectF(0, 100, 300, 100));  // ends at 200
    frames.insert(MottoDragAnchor::region(MottoRegion::hidden), QRectF(0, 240, 300, 60));      // starts at 240
    frames.insert(MottoDragAnchor::row(mottoID(1)), QRectF(0, 100, 300, 40));                  // middle 120
    frames.insert(MottoDragAnchor::row(mottoID(2)), QRectF(0, 140, 300, 40));                  // middle 160
    frames.insert(MottoDragAnchor::row(mottoID(4)), QRectF(0, 250, 300, 40));                  // middle 270

    struct Case {
        double y;
        MottoDragDestination expected;
    };
    // At 219.9 the pointer is below both measured middles, 120 and 160, and the index is 3, the
    // end of the displayed list with the unmeasured motto counted in.
    const Case cases[] = {
        {50, {MottoRegion::displayed, 0}},   {120, {MottoRegion::displayed, 1}},  // on a middle: passes the row
        {150, {MottoRegion::displayed, 1}},  {219.9, {MottoRegion::displayed, 3}},  // the unmeasured row is skipped
        {220, {MottoRegion::hidden, 0}},     {280, {MottoRegion::hidden, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MottoVerticalDrag::destination(c.y, snapshot, frames), c.expected) << c.y;
    }

    // The frame of row 4 is still in the map, with its middle at 270 above the pointer, yet the
    // index is 0: rows are taken from the snapshot, not from leftover frames.
    const MottoSnapshot noHidden = snapshotOf({motto(1, "A")});
    EXPECT_EQ(MottoVerticalDrag::destination(280, noHidden, frames), (MottoDragDestination{MottoRegion::hidden, 0}));

    // Height 120 gave displayed index 1 above, so the empty result comes from the removed frame
    // alone.
    frames.remove(MottoDragAnchor::region(MottoRegion::hidden));
    EXPECT_FALSE(MottoVerticalDrag::destination(120, snapshot, frames)) << "without both section frames: no destination";
}

TEST(MottoVisualStyleTest, NamedColoursFollowTheSharedPalettes) {
    // Both schemes are resolved from the same named colour, so one that ignored the scheme would
    // fail wherever the palettes differ.
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const VisualPalette& palette = VisualStyle::palette(scheme);
        EXPECT_EQ(MottoVisualStyle::textColor().resolved(scheme), SystemColors::of(scheme).label);
        EXPECT_EQ(MottoVisualStyle::ink().resolved(scheme), SystemColors::of(scheme).label);
        EXPECT_EQ(MottoVisualStyle::hiddenText().resolved(scheme), palette.ink);
        EXPECT_EQ(MottoVisualStyle::listLabel().resolved(scheme), palette.secondary);
        EXPECT_EQ(MottoVisualStyle::cancel().resolved(scheme), palette.red);
        EXPECT_EQ(MottoVisualStyle::disabled().resolved(scheme), palette.disabled);
    }
    EXPECT_EQ(MottoVisualStyle::addAction(), fontOfPixelSize(15, QFont::Medium));
    EXPECT_EQ(MottoVisualStyle::counter(), fontOfPixelSize(13, QFont::Medium));
    EXPECT_EQ(MottoVisualStyle::keyboardHint(), fontOfPixelSize(12, QFont::Medium));
    EXPECT_EQ(MottoVisualStyle::quoteWeight(), QFont::Normal);
}
