/*
 * Checks a row of preset durations with a custom segment that can turn into a text field. The
 * selector reports what the user asks for through callbacks and shows a choice once its owner
 * passes it back with setSelection, so the tests play the owner and check both directions. Label
 * texts and segment rectangles are tested first as plain functions, then the live widget is driven
 * with mouse clicks, key presses and rendered pixels.
 */
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui-kit/controls/DurationSelector.h"
#include "ui-kit/controls/DurationSelectorText.h"
#include "ui-kit/panel/PanelHost.h"

using namespace quillon;
using namespace quillon::test;

TEST(DurationSelectorText, WhichChipIsSelected) {
    // In order: the preset minutes, the custom minutes, whether the custom length is the choice,
    // and the draft being typed. The preset stays at 25 throughout, so the later refusals come
    // from the other fields.
    DurationSelectionState state{25, std::nullopt, false, std::nullopt};
    EXPECT_TRUE(DurationSelectorText::isPresetSelected(state, 25));
    EXPECT_FALSE(DurationSelectorText::isPresetSelected(state, 15));
    state.draft = QStringLiteral("");
    EXPECT_FALSE(DurationSelectorText::isPresetSelected(state, 25));  // a draft hides every selection
    state.draft.reset();
    state.customSelected = true;
    EXPECT_FALSE(DurationSelectorText::isPresetSelected(state, 25));  // the custom length is the choice
}

TEST(DurationSelectorText, LabelsKeepOrTrimThePrefix) {
    // The trailing space matters: the chip's name keeps it before the number, while the custom
    // names trim it so that no gap appears inside the Chinese phrase.
    const QString prefix = QStringLiteral("倒计时 ");
    EXPECT_EQ(DurationSelectorText::chipLabel(25), QStringLiteral("25"));
    EXPECT_EQ(DurationSelectorText::chipAccessibleName(prefix, 25), QStringLiteral("倒计时 25 分钟"));
    EXPECT_EQ(DurationSelectorText::customToolTip(prefix), QStringLiteral("自定义倒计时时长"));
    EXPECT_EQ(DurationSelectorText::customAccessibleName(prefix, std::nullopt), QStringLiteral("自定义倒计时时长"));
    EXPECT_EQ(DurationSelectorText::customAccessibleName(prefix, 40),
              QStringLiteral("自定义倒计时时长，当前 40 分钟，可编辑"));
    EXPECT_EQ(DurationSelectorText::customInputAccessibleName(prefix), QStringLiteral("自定义倒计时分钟数"));
    // The flag picks English. It applies to the visible title; the accessible names above take no
    // language and stay Chinese.
    EXPECT_EQ(DurationSelectorText::customTitle(std::nullopt, false), QStringLiteral("自定义…"));
    EXPECT_EQ(DurationSelectorText::customTitle(40, false), QStringLiteral("40 分钟"));
    EXPECT_EQ(DurationSelectorText::customTitle(std::nullopt, true), QStringLiteral("Custom…"));
    EXPECT_EQ(DurationSelectorText::customTitle(40, true), QStringLiteral("40 min"));
    EXPECT_EQ(DurationSelectorText::minutesWord(false), QStringLiteral("分钟"));
    EXPECT_EQ(DurationSelectorText::customIdentifier(QString()), QStringLiteral(".custom"));
}

TEST(DurationSelector, ChipsStretchOrKeepTheirWidth) {
    const auto stretched = DurationSelector::chipRects(3, std::nullopt, 300);
    ASSERT_EQ(stretched.size(), 3u);
    // Of the 300, 2 is kept free at each end and 75 goes to the custom segment. The remaining 221
    // is shared by three chips, about 73.67 each.
    EXPECT_NEAR(stretched[0].width(), (300 - 4 - 75) / 3.0, 1e-9);
    EXPECT_EQ(stretched[0].left(), 2);
    EXPECT_NEAR(DurationSelector::customRect(3, std::nullopt, 300).right(), 298, 1e-9);
    EXPECT_EQ(DurationSelector::customRect(3, std::nullopt, 300).size(), QSizeF(75, 34));

    const auto fixed = DurationSelector::chipRects(3, 50, 300);
    for (const QRectF& chip : fixed) EXPECT_EQ(chip.width(), 50);
    // With a fixed width the custom segment follows straight after the chips, at 2 + 3 * 50 = 152,
    // and no longer sits at the far end.
    EXPECT_EQ(DurationSelector::customRect(3, 50, 300).left(), 152);
}

namespace {

// An owner that keeps the state and records what the selector asks for.
class SelectorOwner : public QWidget {
public:
    explicit SelectorOwner(bool withCancel) {
        DurationSelector::Actions actions;
        // The callbacks just record. None of them calls setSelection, so the selector's state
        // changes only when a test passes a new one.
        actions.select = [this](int minutes) { calls.push_back(QStringLiteral("select %1").arg(minutes)); };
        actions.begin = [this] { calls.push_back(QStringLiteral("begin")); };
        actions.commit = [this] { calls.push_back(QStringLiteral("commit")); };
        // Left unset when withCancel is false; that is the case in which Escape has to travel on
        // to this widget.
        if (withCancel) actions.cancel = [this] { calls.push_back(QStringLiteral("cancel")); };
        actions.draftChanged = [this](const QString& draft) { calls.push_back(QStringLiteral("draft ") + draft); };
        selector = new DurationSelector({{15, 25, 45}, QStringLiteral("倒计时 "), QStringLiteral("todo.countdown"), std::nullopt},
                                        actions);
        auto* layout = new QVBoxLayout(this);
        // The layout makes the selector a child of this widget, which then deletes it; the raw
        // pointer stays valid as long as the owner lives.
        layout->addWidget(selector);
        resize(340, 60);
    }
    // Finds a chip by its accessible name, so it depends on the preset minutes and the prefix
    // given above. It returns null when no chip carries that name.
    QAbstractButton* chip(int minutes) const {
        for (auto* button : selector->findChildren<QAbstractButton*>())
            if (button->accessibleName() == QStringLiteral("倒计时 %1 分钟").arg(minutes)) return button;
        return nullptr;
    }
    QStringList calls;
    QStringList escapesSeen;
    DurationSelector* selector;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Qt offers a key to the parent when the focused child ignores it, so an entry here means
        // that the selector let Escape through.
        if (event->key() == Qt::Key_Escape) escapesSeen << QStringLiteral("escape");
    }
};

QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

TEST(DurationSelector, ClicksReportPresetsAndTheCustomSegment) {
    SelectorOwner owner(true);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    // Selects the preset 25, with no custom length and no draft.
    owner.selector->setSelection({25, std::nullopt, false, std::nullopt});
    ASSERT_NE(owner.chip(25), nullptr);
    EXPECT_TRUE(owner.chip(25)->isChecked());
    EXPECT_FALSE(owner.chip(15)->isChecked());

    QTest::mouseClick(owner.chip(45), Qt::LeftButton);
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("select 45")});
    // The owner decides: until it passes a new selection, 25 stays selected.
    EXPECT_TRUE(owner.chip(25)->isChecked());
    // The clicked chip must not check itself, or two chips could look selected until the owner
    // answers.
    EXPECT_FALSE(owner.chip(45)->isChecked());

    // The segment's object name is the identifier given by the owner followed by ".custom"; the
    // text field uses ".custom-input" in the same way.
    auto* custom = owner.selector->findChild<QAbstractButton*>(QStringLiteral("todo.countdown.custom"));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->text(), QStringLiteral("自定义…"));
    EXPECT_EQ(custom->toolTip(), QStringLiteral("自定义倒计时时长"));
    EXPECT_EQ(custom->accessibleName(), QStringLiteral("自定义倒计时时长"));
    // The whole segment is clickable, also near its edge.
    QTest::mouseClick(custom, Qt::LeftButton, {}, QPoint(3, 30));
    EXPECT_EQ(owner.calls.last(), QStringLiteral("begin"));

    // A custom length chosen: no preset is selected, the segment names it.
    owner.selector->setSelection({25, 40, true, std::nullopt});
    // The preset 25 is still in the state, but the custom flag takes precedence over it.
    for (int preset : {15, 25, 45}) EXPECT_FALSE(owner.chip(preset)->isChecked());
    EXPECT_EQ(custom->text(), QStringLiteral("40 分钟"));
    EXPECT_EQ(custom->accessibleName(), QStringLiteral("自定义倒计时时长，当前 40 分钟，可编辑"));
}

TEST(DurationSelector, TheOpenFieldTypesCommitsAndCancels) {
    SelectorOwner owner(true);
    owner.show();
    owner.activateWindow();
    // The focus and key checks below need an active window; being exposed is not enough for them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    owner.selector->setSelection({25, std::nullopt, false, QStringLiteral("")});
    auto* input = owner.selector->findChild<QLineEdit*>(QStringLiteral("todo.countdown.custom-input"));
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->isVisible());
    // The field replaces the segment: as long as a draft is set, the button is hidden.
    EXPECT_FALSE(owner.selector->findChild<QAbstractButton*>(QStringLiteral("todo.countdown.custom"))->isVisible());
    EXPECT_EQ(input->accessibleName(), QStringLiteral("自定义倒计时分钟数"));
    EXPECT_EQ(input->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    for (int preset : {15, 25, 45}) EXPECT_FALSE(owner.chip(preset)->isChecked());

    // The border turns blue as soon as the focus reaches the field.
    const QRectF custom = DurationSelector::customRect(3, std::nullopt, owner.selector->width());
    // A point at the middle of the custom segment, near its top edge, where the border is drawn.
    // The idle colour has to be sampled before the field gets the focus.
    const int x = int(custom.center().x()), y = 2;
    const QColor idle = pixel(render(*owner.selector), x, y);
    QSignalSpy focus(owner.selector, &DurationSelector::customFieldFocusChanged);
    owner.selector->focusCustomField();
    EXPECT_TRUE(owner.selector->customFieldHasFocus());
    EXPECT_EQ(focus.count(), 1);
    const QColor focused = pixel(render(*owner.selector), x, y);
    // Idle, the border is close to grey, with red and blue less than 30 apart. Focused, blue must
    // lead red by more than 100, a gap too wide for slight shading to pass as the highlight.
    EXPECT_LT(std::abs(idle.red() - idle.blue()), 30);
    EXPECT_GT(focused.blue() - focused.red(), 100);

    // Drops whatever was recorded while the field was opened and focused, so the list below comes
    // from the key presses alone.
    owner.calls.clear();
    QTest::keyClicks(input, QStringLiteral("30"));
    QTest::keyClick(input, Qt::Key_Return);
    QTest::keyClick(input, Qt::Key_Escape);
    // Each keystroke reports the whole text so far, not the added character. Return commits but
    // does not close the field, since the owner passes no new selection, and so Escape still
    // reaches it.
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("draft 3"), QStringLiteral("draft 30"), QStringLiteral("commit"),
                                        QStringLiteral("cancel")}));
    // With a cancel action set, the selector consumes Escape and the owner never sees the key.
    EXPECT_TRUE(owner.escapesSeen.isEmpty());

    // The owner closes the draft: the segment returns.
    owner.selector->setSelection({30, 30, true, std::nullopt});
    EXPECT_FALSE(input->isVisible());
    EXPECT_FALSE(owner.selector->customFieldHasFocus());
}

TEST(DurationSelector, WithoutCancelEscapeIsLeftToTheOwner) {
    SelectorOwner owner(false);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    owner.selector->setSelection({25, std::nullopt, false, QStringLiteral("12")});
    auto* input = owner.selector->customInput();
    EXPECT_EQ(input->text(), QStringLiteral("12"));
    owner.selector->focusCustomField();
    QTest::keyClick(input, Qt::Key_Escape);
    // Filling the field from setSelection is not reported as a draft change; otherwise a "draft
    // 12" entry would be here.
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(owner.escapesSeen, QStringList{QStringLiteral("escape")});
}

TEST(DurationSelector, FollowsTheInterfaceLanguage) {
    StyleSettings settings;
    // Set before the host exists, so the first check covers the language picked up at the start
    // and the later switch covers a live change.
    settings.setEnglish(true);
    auto* selector = new DurationSelector({{25, 50}, QStringLiteral("专注 "), QString(), 40}, {});
    PanelHost host(settings, selector);
    auto* custom = selector->findChild<QAbstractButton*>(QStringLiteral(".custom"));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->text(), QStringLiteral("Custom…"));
    // Spoken labels stay Chinese.
    EXPECT_EQ(custom->accessibleName(), QStringLiteral("自定义专注时长"));
    settings.setEnglish(false);
    // The title changes although no new selection was passed, so the language setting alone is
    // enough to refresh it.
    EXPECT_EQ(custom->text(), QStringLiteral("自定义…"));
    // The two outer gaps of 2, two chips at their fixed width of 40 and the custom segment of 75
    // add up to 159.
    EXPECT_EQ(selector->sizeHint().width(), 4 + 2 * 40 + 75);
}
