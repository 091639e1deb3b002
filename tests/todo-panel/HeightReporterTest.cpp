// What the panel reports to its window, and when it stays silent.
#include <gtest/gtest.h>

#include <vector>

#include "todo-panel/heights/TodoHeightReporter.h"

namespace quillon {
namespace {

struct Recorder {
    std::vector<double> naturals;
    std::vector<double> heightChanges;
    std::vector<std::pair<double, bool>> contentResizes;

    TodoHeightReporter::Outputs outputs(bool withContentResize = true) {
        TodoHeightReporter::Outputs outputs;
        outputs.setNaturalHeight = [this](double h) { naturals.push_back(h); };
        outputs.onHeightChange = [this](double h) { heightChanges.push_back(h); };
        if (withContentResize) outputs.onContentResize = [this](double h, bool r) { contentResizes.push_back({h, r}); };
        return outputs;
    }
};

TEST(HeightReporter, FirstReportSetsTheSizeDirectly) {
    Recorder recorder;
    TodoHeightReporter reporter(recorder.outputs());
    reporter.reportFirst(700, 500);
    EXPECT_EQ(recorder.naturals, (std::vector<double>{700}));
    EXPECT_EQ(recorder.heightChanges, (std::vector<double>{500}));
    EXPECT_TRUE(recorder.contentResizes.empty());
}

TEST(HeightReporter, ChangesAreReportedCappedAtTheMaximum) {
    Recorder recorder;
    TodoHeightReporter reporter(recorder.outputs());
    reporter.reportFirst(300, 500);
    reporter.observe(300, 500, false);  // unchanged: nothing
    EXPECT_TRUE(recorder.contentResizes.empty());

    reporter.observe(300, 250, false);  // the maximum drops below the content
    reporter.observe(300, 600, false);  // and rises again
    reporter.observe(300, 600, true);   // the motion setting alone
    reporter.observe(331, 600, true);   // an error banner appears
    EXPECT_EQ(recorder.contentResizes, (std::vector<std::pair<double, bool>>{
                                           {250, false}, {300, false}, {300, true}, {331, true}}));
    EXPECT_EQ(recorder.naturals.back(), 331);
}

TEST(HeightReporter, WithoutContentResizeChangesGoThroughHeightChange) {
    Recorder recorder;
    TodoHeightReporter reporter(recorder.outputs(false));
    reporter.observe(300, 500, false);  // the first value seen is only remembered
    reporter.observe(320, 500, false);
    EXPECT_EQ(recorder.heightChanges, (std::vector<double>{320}));
}

TEST(HeightReporter, DragKeepsTheSizeAndCatchesUpWhenItEnds) {
    Recorder recorder;
    TodoHeightReporter reporter(recorder.outputs());
    reporter.reportFirst(300, 500);

    reporter.setDragging(true);
    reporter.observe(360, 500, false);
    reporter.report(380, 500, false);  // sort mode ended during the drag
    EXPECT_TRUE(recorder.contentResizes.empty());
    EXPECT_EQ(recorder.naturals.back(), 380);  // still handed on

    reporter.setDragging(false);
    EXPECT_EQ(recorder.contentResizes, (std::vector<std::pair<double, bool>>{{380, false}}));

    // A drag during which nothing changed reports nothing when it ends.
    reporter.setDragging(true);
    reporter.setDragging(false);
    EXPECT_EQ(recorder.contentResizes.size(), 1u);
}

}  // namespace
}  // namespace quillon
