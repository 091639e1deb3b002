/*
 * Checks a viewport that lays its content out from the top and reports its size, and a marker
 * widget that scrolls the list around its parent row until the row is in view. Reveals are served
 * when events are processed, so the tests make their changes, call settle(), then compare the
 * reveal count and the scroll bar. Putting the bar back to 0 first makes a new scroll visible in
 * its value.
 */
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "ui-kit/viewport/PanelEditorVisibility.h"
#include "ui-kit/viewport/PanelViewport.h"

using namespace quillon;

namespace {

class FixedHeightContent : public QWidget {
public:
    explicit FixedHeightContent(int height) : height_(height) {
        // Fixed makes the hint's height binding, while the width may grow past the hinted 10.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(10, height_); }

private:
    int height_;
};

TEST(PanelViewport, PinsShorterContentToTheTopAndHandsOverTheSize) {
    PanelViewport viewport;
    std::vector<QSize> sizes;
    auto* content = new FixedHeightContent(50);
    viewport.setContent(content, [&](QSize size) { sizes.push_back(size); });
    viewport.resize(200, 300);
    viewport.show();
    EXPECT_EQ(content->geometry(), QRect(0, 0, 200, 50));
    viewport.resize(180, 260);
    EXPECT_EQ(content->geometry(), QRect(0, 0, 180, 50));
    ASSERT_FALSE(sizes.empty());
    // The callback is given the viewport's own size, not that of the content, which is only 50
    // high.
    EXPECT_EQ(sizes.back(), QSize(180, 260));

    auto* filling = new QWidget;
    filling->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    viewport.setContent(filling);
    EXPECT_EQ(filling->geometry(), QRect(0, 0, 180, 260));
}

// A 100 × 100 list over 1000 px of content with an editor row at y = 600.
class EditorRevealTest : public ::testing::Test {
protected:
    void SetUp() override {
        area.resize(100, 100);
        area.setFrameShape(QFrame::NoFrame);
        // With no frame and no bars the visible area equals the widget's size, so the expected
        // offsets follow from it; the hidden bar still scrolls.
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        content->setFixedSize(100, 1000);
        row = new QWidget(content);
        row->setGeometry(0, 600, 100, 50);
        marker = new PanelEditorVisibility(row);
        // Connected before the area is shown, so the first reveal is counted as well.
        QObject::connect(marker, &PanelEditorVisibility::revealed, [this] { ++reveals; });
        area.setWidget(content);
    }

    void settle() { QCoreApplication::processEvents(); }

    QScrollArea area;
    QWidget* row = nullptr;
    PanelEditorVisibility* marker = nullptr;
    int reveals = 0;
};

TEST_F(EditorRevealTest, ScrollsTheEditorIntoViewOnceForEachTurnOfRequests) {
    area.show();
    settle();
    EXPECT_EQ(reveals, 1);  // shown in a window
    // The row's bottom edge, 600 + 50, less the 100 px visible: just far enough to show the whole
    // row.
    EXPECT_EQ(area.verticalScrollBar()->value(), 550);
    EXPECT_EQ(marker->geometry(), row->rect());

    area.verticalScrollBar()->setValue(0);
    marker->setRevision("draft-1");
    row->resize(100, 80);             // the marker follows the row to a new size
    area.resize(100, 120);            // and the visible area changes
    EXPECT_TRUE(marker->isRevealPending());
    settle();
    EXPECT_EQ(reveals, 2);
    EXPECT_FALSE(marker->isRevealPending());
    // Gives 560, from the sizes at the time the reveal is served; those at the first request would
    // have given 550.
    EXPECT_EQ(area.verticalScrollBar()->value(), 600 + 80 - 120);

    area.verticalScrollBar()->setValue(0);
    marker->setRevision("draft-1");  // the same revision again
    settle();
    EXPECT_EQ(reveals, 2);
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
}

TEST_F(EditorRevealTest, AMarkerAddedToAShownRowRevealsIt) {
    area.show();
    settle();
    area.verticalScrollBar()->setValue(0);
    auto* late = new PanelEditorVisibility(row);
    int lateReveals = 0;
    QObject::connect(late, &PanelEditorVisibility::revealed, [&] { ++lateReveals; });
    settle();
    // Qt does not show a child added to an already visible parent by itself, so the marker's
    // visibility is checked too.
    EXPECT_TRUE(late->isVisible());
    EXPECT_EQ(lateReveals, 1);
    EXPECT_EQ(area.verticalScrollBar()->value(), 550);
}

TEST_F(EditorRevealTest, NeverScrollsOutsideAWindowOrAList) {
    // The area has not been shown here, and the request is dropped instead of staying pending.
    marker->setRevision("hidden");
    settle();
    EXPECT_EQ(reveals, 0);
    EXPECT_FALSE(marker->isRevealPending());

    // Shown in a window this time, but with no scroll area around it.
    QWidget loose;
    auto* looseMarker = new PanelEditorVisibility(&loose);
    int looseReveals = 0;
    QObject::connect(looseMarker, &PanelEditorVisibility::revealed, [&] { ++looseReveals; });
    loose.show();
    looseMarker->setRevision("free");
    settle();
    EXPECT_EQ(looseReveals, 0);
    EXPECT_FALSE(looseMarker->isRevealPending());
}

}  // namespace
