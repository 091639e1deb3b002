// What the drag overlay paints, read back from pixels: the insertion line also
// without a floating card, the subtask-band outline that does not fade with the
// rest, and nothing outside the visible list.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "todo-panel/drag/view/TodoDragOverlayPainter.h"
#include "ui-kit/style/VisualStyle.h"

using namespace quillon;

namespace {

QImage painted(const TodoDragOverlayContent& content) {
    QImage image(404, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TodoDragOverlayPainter::paint(painter, content, ColorScheme::light);
    return image;
}

bool bluish(QRgb pixel) { return qAlpha(pixel) > 0 && qBlue(pixel) > qRed(pixel); }

}  // namespace

TEST(DragOverlayPainter, TheLineShowsWithoutAFloatingCard) {
    TodoDragOverlayContent content;
    content.viewport = QRectF(0, 62, 404, 300);
    content.slot = QRectF(16, 152.5, 372, 45);  // line at y 151.5 from 10 to 394
    const QImage image = painted(content);
    EXPECT_TRUE(bluish(image.pixel(200, 151))) << "the line";
    EXPECT_TRUE(bluish(image.pixel(8, 151))) << "the dot at its left end";
    EXPECT_GT(qAlpha(image.pixel(200, 175)), 0) << "the slot's tint";
    EXPECT_EQ(qAlpha(image.pixel(200, 140)), 0);
}

// The dragged row floats across the place it would land: the line is drawn over it,
// whole, not hidden under it with only its ends showing.
TEST(DragOverlayPainter, TheLineIsDrawnOverTheDraggedRow) {
    TodoDragOverlayContent content;
    content.viewport = QRectF(0, 62, 404, 300);
    content.slot = QRectF(16, 152.5, 372, 45);  // line at y 151.5 from 10 to 394
    content.preview = QRectF(0, 130, 404, 50);  // the copy lies across the line
    const QImage image = painted(content);
    for (const int x : {30, 120, 200, 300, 380}) EXPECT_TRUE(bluish(image.pixel(x, 151))) << "the line at x " << x;
    EXPECT_TRUE(bluish(image.pixel(8, 151))) << "the dot at its left end";
}

TEST(DragOverlayPainter, OutlineStaysWhileTheFeedbackFadesAndNothingShowsOutsideTheList) {
    TodoDragOverlayContent content;
    content.viewport = QRectF(0, 62, 404, 300);
    content.slot = QRectF(51, 202.5, 333, 25);
    content.outline = QRectF(47, 198.5, 341, 94);
    content.subtaskDrag = true;
    content.preview = QRectF(0, 40, 404, 30);  // half over the header
    content.feedbackOpacity = 0;
    const QImage image = painted(content);
    EXPECT_TRUE(bluish(image.pixel(200, 198))) << "the outline's top edge";
    EXPECT_EQ(qAlpha(image.pixel(200, 201)), 0) << "no line, no tint at opacity 0";
    EXPECT_GT(qAlpha(image.pixel(200, 66)), 0) << "the copy's card inside the list";
    EXPECT_EQ(qAlpha(image.pixel(200, 50)), 0) << "but not over the header";
}
