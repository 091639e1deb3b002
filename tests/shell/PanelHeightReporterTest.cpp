// Heights a view reports: the first one plainly, later ones through the content-resize
// callback, none during a drag, and the one held back reported when the drag ends.
#include <gtest/gtest.h>
#include <vector>

#include "shell/panel/PanelHeightReporter.h"

using namespace quillon;

namespace {

struct Recorder {
    std::vector<double> plain;
    std::vector<std::pair<double, bool>> resized;

    PanelHeightReporter::Callbacks callbacks(bool withResize = true) {
        PanelHeightReporter::Callbacks c;
        c.onHeightChange = [this](double h) { plain.push_back(h); };
        if (withResize) c.onContentResize = [this](double h, bool reduce) { resized.emplace_back(h, reduce); };
        return c;
    }
};

}  // namespace

TEST(PanelHeightReporter, FirstReportIsPlainAndLaterOnesAreCappedResizes) {
    MenuBarPanelSizing sizing;
    sizing.setMaximumHeight(500);
    Recorder recorder;
    PanelHeightReporter reporter(sizing, recorder.callbacks());
    reporter.reportFirst(300);
    reporter.report(700, true);
    EXPECT_EQ(recorder.plain, std::vector<double>{300});
    ASSERT_EQ(recorder.resized.size(), 1u);
    EXPECT_EQ(recorder.resized[0], std::make_pair(500.0, true));
    EXPECT_EQ(sizing.naturalHeight(), 700);

    Recorder plainOnly;
    PanelHeightReporter withoutResize(sizing, plainOnly.callbacks(false));
    withoutResize.report(320, false);
    EXPECT_EQ(plainOnly.plain, std::vector<double>{320});
}

TEST(PanelHeightReporter, HeightChangedDuringADragIsReportedWhenTheDragEnds) {
    MenuBarPanelSizing sizing;
    Recorder recorder;
    PanelHeightReporter reporter(sizing, recorder.callbacks());
    reporter.reportFirst(300);

    reporter.dragBegan();
    reporter.report(340, false);
    reporter.report(380, false);  // e.g. sorting mode started, then an error banner showed
    EXPECT_TRUE(recorder.resized.empty());
    EXPECT_EQ(sizing.naturalHeight(), 380);  // kept current throughout

    sizing.setMaximumHeight(360);  // and the room changed meanwhile
    reporter.dragEnded(true);
    ASSERT_EQ(recorder.resized.size(), 1u);
    EXPECT_EQ(recorder.resized[0], std::make_pair(360.0, true));

    reporter.dragEnded(false);  // a second end (a cancel after the drop) sends nothing more
    EXPECT_EQ(recorder.resized.size(), 1u);
}

TEST(PanelHeightReporter, ADragWithoutChangesEndsSilently) {
    MenuBarPanelSizing sizing;
    Recorder recorder;
    PanelHeightReporter reporter(sizing, recorder.callbacks());
    reporter.dragBegan();
    reporter.dragEnded(false);
    EXPECT_TRUE(recorder.resized.empty());
    EXPECT_TRUE(recorder.plain.empty());
    EXPECT_FALSE(reporter.isDragging());
}
