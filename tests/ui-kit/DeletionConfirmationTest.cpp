#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

#include "ui-kit/confirmation/ConfirmationTextBlock.h"
#include "ui-kit/confirmation/ConfirmationButton.h"
#include "ui-kit/confirmation/PanelDeletionConfirmation.h"
#include "ui-kit/confirmation/ConfirmationStyle.h"
#include "ui-kit/style/StyleSettings.h"
#include "tests/support/ShownContrast.h"
#include "ImageProbe.h"
#include "ui-kit/style/Units.h"

#include <QPainter>

using namespace quillon;

namespace {

class DeletionConfirmationTest : public ::testing::Test {
protected:
    QWidget panel;
    QLineEdit* editor = new QLineEdit(&panel);
    QPushButton* behind = new QPushButton(QStringLiteral("behind"), &panel);
    int cancels = 0;
    int deletes = 0;
    int behindClicks = 0;

    void SetUp() override {
        panel.resize(360, 420);
        editor->setGeometry(10, 10, 200, 30);
        behind->setGeometry(0, 380, 360, 40);
        QObject::connect(behind, &QPushButton::clicked, [this] { ++behindClicks; });
        panel.show();
        panel.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    }

    PanelDeletionConfirmationContent content(QString detail = QStringLiteral("删除后无法恢复。")) {
        return {QStringLiteral("删除这条待办？"), std::move(detail), QStringLiteral("todo"), [this] { ++cancels; },
                [this] { ++deletes; }};
    }
};

TEST_F(DeletionConfirmationTest, EscapeCancelsAndReturnDeletesWhateverHadTheFocus) {
    editor->setFocus();
    ASSERT_TRUE(editor->hasFocus());
    // A window shortcut must not take the keys from the card.
    int shortcutRuns = 0;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &panel);
    QObject::connect(escape, &QShortcut::activated, [&] { ++shortcutRuns; });

    auto* confirmation = new PanelDeletionConfirmation(content(), &panel);
    confirmation->show();
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Enter);
    EXPECT_EQ(deletes, 2);

    // With a button focused the keys mean the same.
    confirmation->cancelButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_EQ(deletes, 3);
    EXPECT_EQ(shortcutRuns, 0);
    EXPECT_EQ(editor->text(), QString()) << "the editor beneath got nothing";

    delete confirmation;
    EXPECT_TRUE(editor->hasFocus()) << "the focus goes back where it was";
}

TEST_F(DeletionConfirmationTest, ClicksOnTheDimmedAreaAndTheCardReachNothing) {
    auto* confirmation = new PanelDeletionConfirmation(content(), &panel);
    confirmation->show();
    EXPECT_EQ(confirmation->geometry(), panel.rect()) << "covers the whole panel";

    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, QPoint(180, 400));  // on the button behind
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    const QRect card = confirmation->card()->geometry();
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, card.topLeft() + QPoint(30, 5));  // the card's padding
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(cancels + deletes, 0) << "a click outside does not dismiss either";
    EXPECT_TRUE(confirmation->isVisible());

    const QPoint cancelCentre =
        confirmation->cancelButton()->mapTo(&panel, confirmation->cancelButton()->rect().center());
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, cancelCentre);
    EXPECT_EQ(cancels, 1);
    const QPoint deleteCentre =
        confirmation->deleteButton()->mapTo(&panel, confirmation->deleteButton()->rect().center());
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, deleteCentre);
    EXPECT_EQ(deletes, 1);

    panel.resize(300, 500);
    EXPECT_EQ(confirmation->geometry(), QRect(0, 0, 300, 500)) << "follows the panel";
}

TEST_F(DeletionConfirmationTest, TheCardIsAtLeast174HighAndGrowsForALongDetail) {
    PanelDeletionConfirmation shortOne(content(), &panel);
    EXPECT_EQ(shortOne.card()->size(), QSize(280, 174));
    // Content centred: equal space above the title and below the buttons.
    const int above = shortOne.titleText()->y();
    const int below = 174 - (shortOne.cancelButton()->y() + 32);
    EXPECT_LE(std::abs(above - below), 1);
    EXPECT_EQ(shortOne.cancelButton()->geometry(), QRect(20, shortOne.cancelButton()->y(), 114, 32));
    EXPECT_EQ(shortOne.deleteButton()->geometry(), QRect(20 + 114 + 12, shortOne.cancelButton()->y(), 114, 32));

    const QString longDetail = QString(QStringLiteral("删除后这条待办及其全部子任务都会消失，无法恢复。")).repeated(6);
    PanelDeletionConfirmation tall(content(longDetail), &panel);
    const auto lines = tall.detailText()->lines(240);
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines.join(QString()), longDetail) << "nothing is cut";
    EXPECT_GT(tall.card()->height(), 174);
    EXPECT_EQ(tall.titleText()->y(), 22);
    EXPECT_EQ(tall.card()->height() - (tall.cancelButton()->y() + 32), 22);
    EXPECT_EQ(tall.detailText()->height(), tall.detailText()->heightFor(240));
}

TEST_F(DeletionConfirmationTest, ButtonsAreNamedByThePrefixAndTheFocusStaysOnThem) {
    auto* confirmation = new PanelDeletionConfirmation(content(), &panel);
    EXPECT_EQ(confirmation->cancelButton()->objectName(), "todo-delete-cancel");
    EXPECT_EQ(confirmation->deleteButton()->objectName(), "todo-delete-confirm");
    EXPECT_EQ(confirmation->card()->accessibleName(), "删除这条待办？");
    EXPECT_EQ(confirmation->cancelButton()->text(), "取消");
    EXPECT_EQ(confirmation->deleteButton()->text(), "删除");
    EXPECT_TRUE(confirmation->deleteButton()->isDestructive());

    confirmation->show();
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == confirmation->cancelButton() || focus == confirmation->deleteButton()) << step;
    }
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space);
    EXPECT_EQ(cancels + deletes, 1) << "Space presses the focused button";
}

}  // namespace

namespace {

// In Light and in Dark both capsules' labels read at 4.5:1 at least, as drawn: the red
// of the delete label is deepened (Light) or brightened (Dark) until it does.
TEST_F(DeletionConfirmationTest, BothLabelsReadInLightAndDark) {
    auto* confirmation = new PanelDeletionConfirmation(content(), &panel);
    confirmation->show();
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        StyleSettings::shared().setAppearance(appearance);
        const QImage shot = panel.grab().toImage();
        for (QWidget* button : {static_cast<QWidget*>(confirmation->cancelButton()),
                                static_cast<QWidget*>(confirmation->deleteButton())}) {
            const QRect area = QRect(button->mapTo(&panel, QPoint(0, 0)), button->size()).adjusted(12, 6, -12, -6);
            EXPECT_GE(test::shownContrast(shot, area), 4.5) << button->objectName().toStdString();
        }
        // Still the red of the style, only as deep as reading needs.
        const QColor ink = ConfirmationStyle::of(StyleSettings::shared().colorScheme()).deleteInk;
        EXPECT_GT(ink.red(), 2 * ink.green());
    }
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

}  // namespace

namespace {

// How tall the ink of `line` is when nothing cuts it: drawn on a baseline in the middle
// of a picture three lines high.
int wholeInkHeight(const QString& line, const QFont& font) {
    const QFontMetricsF metrics(font);
    QImage picture(int(metrics.horizontalAdvance(line)) + 40, int(metrics.height() * 3), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, std::floor(metrics.height() * 1.5)), line);
    painter.end();
    return test::inkOf(picture).bounds.height();
}

// The ink of a text block as it draws itself, on nothing.
QRect drawnInk(ConfirmationTextBlock& block) {
    QImage picture(block.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    block.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return test::inkOf(picture).bounds;
}

// A line that quotes a user's Latin text in a Chinese sentence is drawn in the UI font
// and the taller Chinese fallback font: every glyph is drawn whole, the tails of g, j, p,
// q and y too, in the card's title and detail fonts and in a large one that shows a cut
// plainly.
TEST_F(DeletionConfirmationTest, LinesMixingLatinAndChineseAreDrawnWhole) {
    const struct {
        const char* what;
        QFont font;
    } fonts[] = {{"title", fontOfPixelSize(15, QFont::DemiBold)}, {"detail", fontOfPixelSize(13)}, {"large", fontOfPixelSize(40)}};
    const QString lines[] = {QStringLiteral("“Carpe diem gjpqy”将被删除。"), QStringLiteral("删除“M2 Keep going”？"),
                             QStringLiteral("Keep going")};
    for (const auto& font : fonts) {
        for (const QString& line : lines) {
            SCOPED_TRACE(std::string(font.what) + ": " + line.toStdString());
            ConfirmationTextBlock block(font.font, 4, &ConfirmationStyle::ink);
            block.setText(line);
            const int width = 2000;
            ASSERT_EQ(block.lines(width).size(), 1);
            block.resize(width, block.heightFor(width));
            const QRect ink = drawnInk(block);
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_GE(ink.height(), wholeInkHeight(line, font.font))
                << "the block (" << block.height() << " px high) cut its glyphs: ink rows " << ink.top() << ".." << ink.bottom();
            EXPECT_GT(ink.top(), 0) << "the ink reaches the block's top edge";
        }
    }
}

// In the card, a quoted motto on several lines: each line keeps its descenders, and the
// lines do not run into each other (the block is as tall as its lines say).
TEST_F(DeletionConfirmationTest, AQuotedDetailOnSeveralLinesKeepsEveryLineWhole) {
    const QString detail = QStringLiteral("“gjpqy 删除 gjpqy”将被删除。\n删除后可在提示中撤销。\nKeep going gjpqy");
    PanelDeletionConfirmation card(content(detail), &panel);
    ConfirmationTextBlock* block = card.detailText();
    const QStringList shown = block->lines(block->width());
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(block->height(), block->heightFor(block->width()));
    QImage picture(block->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    block->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // Rows without ink split the picture into the lines' bands; every band is as tall as its line's whole ink.
    QList<QPair<int, int>> bands;
    const test::Ink all = test::inkOf(picture);
    ASSERT_FALSE(all.bounds.isEmpty());
    int start = -1;
    for (int y = 0; y <= picture.height(); ++y) {
        bool inked = false;
        if (y < picture.height()) {
            for (int x = 0; x < picture.width() && !inked; ++x) inked = qAlpha(picture.pixel(x, y)) > 0;
        }
        if (inked && start < 0) start = y;
        if (!inked && start >= 0) {
            bands.append({start, y - 1});
            start = -1;
        }
    }
    ASSERT_EQ(bands.size(), 3) << "the lines touch each other";
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(shown[index].toStdString());
        EXPECT_GE(bands[index].second - bands[index].first + 1, wholeInkHeight(shown[index], fontOfPixelSize(13)));
    }
}

}  // namespace
