// The duration slider lands only on offered durations, whether dragged, stepped with
// the arrow keys (whatever the modifiers) or through its accessibility actions.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "reminders/draft/TodoReminderDurationScale.h"
#include "reminders/editor/TodoReminderDurationSlider.h"

using namespace quillon;

namespace {

// Holds a slider and records in bound each duration it announces, so a test can tell a knob placed
// by the program from one moved by the user. The slider is a widget, so a QApplication must exist
// before the fixture is constructed.
class SliderTest : public ::testing::Test {
protected:
    TodoReminderDurationSlider slider;
    std::vector<double> bound;

    void SetUp() override {
        QObject::connect(&slider, &TodoReminderDurationSlider::minutesChanged,
                         [this](double minutes) { bound.push_back(minutes); });
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&slider, key, modifiers);
    }
};

TEST_F(SliderTest, EveryOfferedDurationSurvivesTheSlidersResolution) {
    // The slider stores whole numbers, a thousand to one unit of position. The closest durations,
    // 30 minutes apart in the last range, are about 28 steps from each other, so rounding to a
    // whole step cannot reach a neighbour.
    for (const int value : TodoReminderDurationScale::values()) {
        slider.setMinutes(value);
        EXPECT_EQ(slider.minutes(), value);
    }
    EXPECT_TRUE(bound.empty()) << "placing the knob from the draft announces nothing";
}

TEST_F(SliderTest, ADragSnapsTheKnobToTheOfferedDurationAndBindsIt) {
    // 0.25 stands for 4.5 minutes, which rounds to 5. The knob then moves from 0.25 to the exact
    // place of 5 minutes, 4/14.
    slider.setValue(250);  // position 0.25
    ASSERT_FALSE(bound.empty());
    EXPECT_EQ(bound.back(), 5);
    EXPECT_NEAR(slider.position(), TodoReminderDurationScale::position(5), 0.001);  // about 0.2857

    // 1500 means 37.5 minutes and 3990 means 1429.2, which become 40 and 1440.
    slider.setValue(1500);
    EXPECT_EQ(bound.back(), 40);
    slider.setValue(3990);
    EXPECT_EQ(bound.back(), 1440);
}

TEST_F(SliderTest, TheBoundValueSetsTheKnob) {
    slider.setMinutes(10);
    EXPECT_NEAR(slider.position(), 9.0 / 14.0, 0.001);
    slider.setMinutes(90);
    // 90 minutes is 30 of the 300 minutes between 60 and 360, so the knob stands at 2.1.
    EXPECT_NEAR(slider.position(), 2 + 30.0 / 300.0, 0.001);
}

struct StepCase {
    int from;
    Qt::Key key;
    int to;
};

TEST_F(SliderTest, ArrowKeysStepOneOfferedDurationWhateverTheModifiers) {
    // The step depends on the direction at the border of two ranges: from 60 it is 15 minutes up
    // but 5 down. At 1 and 1440 the value stays where it is.
    const StepCase cases[] = {
        {15, Qt::Key_Up, 20},      {15, Qt::Key_Down, 14},   {60, Qt::Key_Right, 75}, {60, Qt::Key_Left, 55},
        {360, Qt::Key_Up, 390},    {360, Qt::Key_Down, 345}, {1440, Qt::Key_Up, 1440}, {1440, Qt::Key_Right, 1440},
        {1, Qt::Key_Down, 1},      {1, Qt::Key_Left, 1},     {10, Qt::Key_Up, 11},
    };
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        for (const StepCase& step : cases) {
            slider.setMinutes(step.from);
            // Cleared after the knob is placed, so that the count below covers the key press
            // alone.
            bound.clear();
            press(step.key, modifiers);
            EXPECT_EQ(slider.minutes(), step.to) << step.from << " key " << step.key;
            ASSERT_EQ(bound.size(), 1u) << "every step is announced, also at the ends";
            EXPECT_EQ(bound.back(), step.to);
        }
    }
}

TEST_F(SliderTest, AssistiveTechnologyReadsTheLabelAndStepsLikeTheArrows) {
    // Qt keeps ownership of this interface, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&slider);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Slider);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("多久后提醒"));
    ASSERT_NE(accessible->valueInterface(), nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));

    slider.setMinutes(10);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("10 分钟后"));
    slider.setMinutes(90);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("1 小时 30 分钟后"));

    slider.setMinutes(1440);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(slider.minutes(), 1440);
    // One step down from the top is 30 minutes, the same as with the arrow keys.
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(slider.minutes(), 1410);
    slider.setMinutes(1);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(slider.minutes(), 1);
    EXPECT_EQ(bound.back(), 1);

    // 16 lies between 15 and 20; the test accepts any offered value, but the slider and the
    // announcement must agree on it.
    accessible->valueInterface()->setCurrentValue(16);  // not offered: lands on one that is
    EXPECT_TRUE(TodoReminderDurationScale::values().contains(slider.minutes()));
    EXPECT_EQ(bound.back(), slider.minutes());
}

}  // namespace
