/*
 * Lays out, measures and paints a title of one or two lines, with an icon after the first line of
 * a selected one. Content enters through setContent; when it is new, relayout splits the text into
 * lines_, places the icon and fixes the widget's size, and painting then only draws lines_. The
 * height is counted from the title itself, because lines_ is empty while an editor hides the text.
 * Text, icon and firstBaseline all start from the same top padding and baseline, so a change to
 * either moves them together.
 */
#include "todo-panel/card/TodoTitleView.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "todo-panel/card/TodoCardGeometry.h"
#include "todo-panel/card/TodoCurrentDisplayIcon.h"
#include "todo-panel/card/TodoListText.h"
#include "todo-panel/card/TodoTextLine.h"
#include "todo-panel/card/TodoTitleTruncation.h"
#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/typography/TodoTitleLayout.h"
#include "todo-panel/typography/TodoTypography.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/TextHeadFit.h"
#include "ui-kit/text/TextLayout.h"

namespace quillon {

namespace {

constexpr double kIconGap = 10;
// With the gap this makes 27, the same room that InlineTodoTitleEditor::kTrailingExclusion keeps
// free, so text being edited does not run under the icon.
constexpr double kIconFrameWidth = 17;

TodoTextStyle titleFont(bool prominent) {
    return prominent ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                     : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
}

// The ordinary title wraps at the width; the second line holds the rest, cut at the tail.
QStringList wrappedTitle(const QString& title, double width, const QFont& font) {
    const TextLayout::Fragments fragments =
        TextLayout::fragments(title, width, ContentTypography::attributes(ContentTypography::weight(), 16, 24), {}, 2);
    if (fragments.lines.size() <= 1) {
        // An empty layout still yields one entry, which keeps lines_ non-empty for a drawn title;
        // setContent relies on that to skip a repeated layout.
        return fragments.lines.isEmpty() ? QStringList{TextHeadFit::shownHead(title)} : fragments.lines;
    }
    const QString first = fragments.lines.first();
    const qsizetype at = title.indexOf(first);
    // The rest starts after the first line's text, and trimming drops the space at the break: "buy
    // milk and eggs" split after "buy milk" leaves "and eggs". If the line is not found verbatim
    // in the title, its length is skipped from the start instead.
    const QString rest = title.mid(at < 0 ? first.size() : at + first.size()).trimmed();
    // The cut is made from all that the line can show of the rest, never the whole of it.
    const QFontMetricsF metrics(font);
    const QString shown = TextHeadFit::overflowingHead(
        rest, width, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
    return {first, metrics.elidedText(shown, Qt::ElideRight, width)};
}

}  // namespace

// The measure is held by reference and must outlive the view. The icon stays hidden until relayout
// shows it for a selected title.
TodoTitleView::TodoTitleView(const TodoTextMeasure& measure, QWidget* parent)
    : QWidget(parent), measure_(measure), icon_(new TodoCurrentDisplayIcon(this)) {
    icon_->hide();
    setCursor(Qt::IBeamCursor);
}

// Hides QWidget::font, so unqualified calls in this class get the title's font and not the
// widget's.
QFont TodoTitleView::font() const { return QtTodoTextMeasure::fontOf(titleFont(content_.prominent)); }

double TodoTitleView::lineHeight() const {
    return content_.prominent ? TodoTitleTypography::lineHeight : TodoOrdinaryTypography::lineHeight;
}

double TodoTitleView::iconOffset(const QString& firstLine, bool prominent) {
    QString letters;
    for (const QChar c : firstLine) {
        if (!c.isPunct() && !c.isSpace()) letters.append(c);
    }
    if (letters.isEmpty()) letters = firstLine;
    const double middle = TodoTextLine::inkMiddle(letters, QtTodoTextMeasure::fontOf(titleFont(prominent)));
    // Doubling, rounding and halving snaps to half points: a middle of 4.6 gives 14.1, then 28.2,
    // 28 and finally 14.
    return std::round((middle + 7 + 2.5) * 2) / 2;
}

double TodoTitleView::firstBaseline() const {
    return TodoCardGeometry::titleTopPadding(content_.prominent) + TodoTextLine::baseline(font(), lineHeight());
}

double TodoTitleView::capMiddle() const {
    // Baseline rows line their controls up with the ordinary title's capitals.
    const QFont capitals = content_.prominent ? font() : QtTodoTextMeasure::fontOf(TodoOrdinaryTypography::style());
    // Widget y grows downward, so half the cap height is subtracted: a baseline at 20 with
    // capitals 11 high gives 14.5.
    return firstBaseline() - TodoTextLine::capHeight(capitals) / 2;
}

int TodoTitleView::titleLines(const QString& title, double width, bool selected, bool prominent,
                              const TodoTextMeasure& measure) {
    // Uses the same split as relayout, so the lines counted for a selected title agree with the
    // lines drawn.
    if (selected) return TodoTitleLayout::firstLine(title, width, prominent, measure).second.isEmpty() ? 1 : 2;
    return std::clamp(measure.lines(title, width, TodoOrdinaryTypography::style(), std::nullopt, 2).withCaretLine(), 1, 2);
}

double TodoTitleView::blockHeight() const {
    // Counts title even while editingText is on screen, so typing does not change this height;
    // room for a taller editor comes in through reserve.
    const int lines = titleLines(content_.title, content_.width, content_.selected, content_.prominent, measure_);
    return TodoCardGeometry::titleTopPadding(content_.prominent) + lines * lineHeight() + content_.reserve;
}

void TodoTitleView::setContent(const TodoTitleContent& content) {
    // While the text is hidden lines_ is empty, so equal content is laid out again on each call.
    if (content_ == content && !lines_.isEmpty()) {
        // The same row, but the language may have changed since it was laid out.
        refreshTexts();
        return;
    }
    content_ = content;
    relayout();
}

void TodoTitleView::refreshTexts() {
    icon_->setName(todoListText(QStringLiteral("当前显示"), PanelEnvironment::of(this).english));
}

bool TodoTitleView::event(QEvent* event) {
    // Built before joining its panel, or the panel's language changed since.
    if (event->type() == PanelEnvironmentChangeEvent::type() || event->type() == QEvent::ParentChange) refreshTexts();
    return QWidget::event(event);
}

void TodoTitleView::relayout() {
    setAccessibleName(content_.title);
    refreshTexts();
    lines_.clear();
    QString iconLine;
    if (content_.selected) {
        // With an editor over the title, the split serves only to find the first line that the
        // icon follows; lines_ stays empty and paintEvent draws nothing.
        const auto [first, rest] =
            TodoTitleLayout::firstLine(content_.hidesText ? content_.editingText : content_.title, content_.width,
                                       content_.prominent, measure_);
        iconLine = first;
        if (!content_.hidesText) {
            lines_.append(first);
            if (!rest.isEmpty()) {
                lines_.append(TodoTitleTruncation::truncatedLine(rest, content_.width, content_.prominent, measure_));
            }
        }
    } else if (!content_.hidesText) {
        lines_ = wrappedTitle(content_.title, content_.width, font());
    }
    icon_->setVisible(content_.selected);
    icon_->setConcealed(content_.iconConcealed);
    if (content_.selected) {
        const double baseline = firstBaseline();
        // The text width is rounded up before the gap is added: 100.3 puts the icon's frame at
        // 111, and the icon is then centred in that frame.
        const double x = std::ceil(measure_.width(iconLine, titleFont(content_.prominent))) + kIconGap;
        // The offset is a distance up from the baseline: baseline 20 and offset 14.5 give a top of
        // 6. Rounding to whole pixels waits until the move.
        const double top = baseline - iconOffset(iconLine, content_.prominent) + 0.5;
        icon_->move(int(std::lround(x + (kIconFrameWidth - TodoCurrentDisplayIcon::kSide) / 2)), int(std::lround(top)));
    }
    // Rounded up so that a fractional size does not clip the text: a width of 200.4 becomes 201.
    setFixedSize(int(std::ceil(content_.width)), int(std::ceil(blockHeight())));
    update();
}

void TodoTitleView::paintEvent(QPaintEvent*) {
    if (lines_.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(PanelEnvironment::of(this).colors().ink);
    const double top = TodoCardGeometry::titleTopPadding(content_.prominent);
    const double baseline = TodoTextLine::baseline(font(), lineHeight());
    for (int i = 0; i < lines_.size(); ++i) {
        // drawText takes the baseline as y, not the top of the line: with no padding, lines of 24
        // and a baseline of 18, the two lines are drawn at 18 and 42.
        painter.drawText(QPointF(0, top + i * lineHeight() + baseline), lines_[i]);
    }
}

void TodoTitleView::mousePressEvent(QMouseEvent* event) {
    // A press of another button clears a pending left click. Accepting the event keeps it from
    // passing on to the parent widget.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TodoTitleView::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so a handler that leads back here finds no pending
    // press. A release outside the block clears it too, without a click.
    pressed_ = false;
    if (click) emit clicked(event->position());
    event->accept();
}

}  // namespace quillon
