/*
 * Paints lines that were wrapped elsewhere and turns a left press and release into one click
 * signal. setContent() stores the lines and flags and fixes the height from the same typography
 * style that paintEvent() looks up again, so the painted lines fit the height.
 */
#include "todo-panel/card/TodoSubtaskTitle.h"

#include <QMouseEvent>
#include <QPainter>

#include "todo-panel/card/TodoTextLine.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/typography/TodoSubtaskTypography.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

TodoSubtaskTitle::TodoSubtaskTitle(QWidget* parent) : QWidget(parent) { setCursor(Qt::IBeamCursor); }

// An empty list still counts as one line, so the title never collapses: at a line height of 24,
// three lines give 72 and none gives 24.
void TodoSubtaskTitle::setContent(const QString& title, const QStringList& lines, bool current, bool complete) {
    setAccessibleName(title);
    lines_ = lines;
    current_ = current;
    complete_ = complete;
    const TodoTextStyle style = TodoSubtaskTypography::style(current);
    setFixedHeight(int(std::ceil(std::max<qsizetype>(lines.size(), 1) * style.lineHeight)));
    update();
}

void TodoSubtaskTitle::paintEvent(QPaintEvent*) {
    const TodoTextStyle style = TodoSubtaskTypography::style(current_);
    QFont font = QtTodoTextMeasure::fontOf(style);
    font.setStrikeOut(complete_);
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(complete_ ? colors.secondary : colors.ink);
    const double baseline = TodoTextLine::baseline(QtTodoTextMeasure::fontOf(style), style.lineHeight);
    for (int i = 0; i < lines_.size(); ++i) {
        painter.drawText(QPointF(0, i * style.lineHeight + baseline), lines_[i]);
    }
}

void TodoSubtaskTitle::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TodoSubtaskTitle::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the title cancels the click. pressed_ is cleared before the signal goes
    // out, so no member is touched after the receiver has run.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked(event->position());
    event->accept();
}

}  // namespace quillon
