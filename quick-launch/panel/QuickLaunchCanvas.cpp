/*
 * Paints what lies behind and between the panel's child widgets, and passes clicks and keys on
 * empty space to the controller. Each paint picks one of three scenes: the labels of the address
 * editor, the empty state, or the two sections with either the drag picture or the drop hints.
 * Everything below the upper section moves down with the number of tile rows there, so paintEvent
 * works out the extra rows once and hands them to the drawing methods. Nothing is cached here; a
 * change in the controller or the store shows only after a repaint.
 */
#include "quick-launch/panel/QuickLaunchCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/panel/QuickLaunchPanelStyle.h"
#include "quick-launch/panel/QuickLaunchTileFace.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

namespace {

// The panel's title, drawn at its top in both languages.
QString panelTitle() { return QStringLiteral("快捷启动"); }

QColor withAlphaSetTo(QColor color, double alpha) {
    color.setAlphaF(alpha);
    return color;
}

// Dash lengths count in pen widths, so with a width of 1 this gives 3 on and 3 off. Saving and
// restoring the painter keeps the pen and the empty brush from leaking into later drawing.
void dashedRoundedRect(QPainter& painter, const QRectF& rect, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1);
    pen.setDashPattern({3, 3});
    pen.setDashOffset(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, 12, 12);
    painter.restore();
}

}  // namespace

// The controller is held by reference and read in each paint and input handler, so it must outlive
// the canvas.
QuickLaunchCanvas::QuickLaunchCanvas(QuickLaunchViewController& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setGeometry(0, 0, 404, 280);
    // The panel holds the keyboard here as it opens (Escape, and Tab into the controls),
    // but a screen reader has nothing to name here: never a Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    // The keyboard rests here as the panel opens: the reader names it by the title drawn on it.
    setAccessibleName(panelTitle());
    setObjectName(QStringLiteral("quick-launch-canvas"));
}

void QuickLaunchCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuickLaunchPanelColors colors = QuickLaunchPanelColors::of(this);
    if (PanelEnvironment::of(this).theme == PanelTheme::simple) painter.fillRect(rect(), colors.surface);

    // The editor replaces the whole scene, so this test comes before the title and the grid.
    if (owner_.webEditing()) {
        drawEditorLabels(painter);
        return;
    }
    drawPanelText(painter, panelTitle(), {22, 21.5, 180, 22}, quickLaunchFont(14, QFont::Medium), colors.label,
                  Qt::AlignLeft);
    // Whether the panel is empty is judged by the live layout, while the rows below come from the
    // displayed one.
    const QuickLaunchLayout live = owner_.layout();
    if (live.upperCount == 0 && live.lowerCount == 0) {
        drawEmptyState(painter);
        return;
    }
    const QuickLaunchLayout shown = owner_.displayLayout();
    // Rounds the upper count up to full rows of four and subtracts the first row, which the fixed
    // positions already include: 0 to 4 tiles give 0, 5 give 1 and 9 give 2. The max keeps an
    // empty section at one row, where its hint goes.
    const int extraRows = std::max(1, (shown.upperCount + 3) / 4) - 1;
    drawSections(painter, extraRows);
    if (owner_.dragID()) drawDrag(painter, extraRows);
    else drawHints(painter, extraRows);
}

void QuickLaunchCanvas::drawEditorLabels(QPainter& painter) {
    const QuickLaunchPanelColors colors = QuickLaunchPanelColors::of(this);
    // An id means an existing shortcut is being changed; without one the editor is adding a new
    // page.
    const QString title = owner_.editingID() ? QStringLiteral("更改网址") : QStringLiteral("添加网页");
    drawPanelText(painter, title, {22, 22, 300, 22}, quickLaunchFont(14, QFont::Medium), colors.label, Qt::AlignLeft);
    drawPanelText(painter, QStringLiteral("网址"), {22, 60, 360, 20}, quickLaunchFont(12), colors.secondaryLabel, Qt::AlignLeft);
    drawPanelText(painter, QStringLiteral("名称"), {22, 182, 30, 19}, quickLaunchFont(12), colors.secondaryLabel, Qt::AlignLeft);
    // This line starts at y 286, below the canvas's initial height of 280, so it shows only once
    // the canvas has been made taller.
    drawPanelText(painter, QStringLiteral("回车保存 · Esc 取消"), {22, 286, 360, 18}, quickLaunchFont(12, QFont::Medium),
                  colors.secondaryLabel, Qt::AlignRight);
}

void QuickLaunchCanvas::drawEmptyState(QPainter& painter) {
    const QuickLaunchPanelColors colors = QuickLaunchPanelColors::of(this);
    // 182 centres the 40-wide icon in the initial width of 404; the text boxes below, from 22 to
    // 382, share that centre at 202.
    QuillonIcons::image(QuillonIcon::quickLaunch, 40, QString()).paint(painter, {182, 73, 40, 40}, colors.secondaryLabel);
    drawPanelText(painter, QStringLiteral("把常用内容放进菜单栏"), {22, 133, 360, 24}, quickLaunchFont(15, QFont::Medium),
                  colors.label, Qt::AlignHCenter);
    drawPanelText(painter, QStringLiteral("网页、应用、文件和文件夹，一点即开"), {22, 164, 360, 22}, quickLaunchFont(13),
                  colors.secondaryLabel, Qt::AlignHCenter);
}

void QuickLaunchCanvas::drawSections(QPainter& painter, int extraRows) {
    const QuickLaunchPanelColors colors = QuickLaunchPanelColors::of(this);
    // One extra row adds 98 to everything under the upper section. With 9 upper tiles there are 2
    // extra rows, so the line moves from 184.5 to 380.5 and the lower heading from 200 to 396. The
    // same 98 is used in drawDrag and drawHints and must change together with it.
    const double shift = 98.0 * extraRows;
    drawPanelText(painter, QStringLiteral("菜单栏显示"), {22, 64, 280, 22}, quickLaunchFont(14, QFont::Medium),
                  colors.secondaryLabel, Qt::AlignLeft);
    strokePolyline(painter, {{22, 184.5 + shift}, {382, 184.5 + shift}}, colors.separator, 0.5);
    drawPanelText(painter, QStringLiteral("仅在面板显示"), {22, 200 + shift, 280, 22}, quickLaunchFont(14, QFont::Medium),
                  colors.secondaryLabel, Qt::AlignLeft);
}

void QuickLaunchCanvas::drawDrag(QPainter& painter, int extraRows) {
    const QuickLaunchPanelColors colors = QuickLaunchPanelColors::of(this);
    const auto point = owner_.dragPoint();
    if (!point) return;
    const auto dragged = owner_.store().state().find(*owner_.dragID());
    if (!dragged) return;
    const auto target = owner_.dropTarget(*point, dragged->id);
    const bool inside = owner_.inDropArea(*point);
    const QuickLaunchLayout shown = owner_.displayLayout();
    for (const bool upper : {true, false}) {
        const auto items = owner_.dragItems(upper);
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const QRectF cell = shown.tile(upper, i);
            // The dragged shortcut's own cell is not drawn as a tile. The index still advances, so
            // the others keep their places around the gap, and the gap is marked only while the
            // pointer is in the drop area and aims at this section.
            if (items[i].id == dragged->id) {
                if (inside && target.upper == upper) {
                    const QRectF place(cell.x() + 5, cell.y(), 80, 80);
                    painter.save();
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(withAlphaSetTo(colors.blue, 0.06));
                    painter.drawRoundedRect(place, 12, 12);
                    painter.restore();
                    // Half a unit inwards puts the centre of the one-unit pen on pixel centres at
                    // normal scale and keeps the outline within the filled square.
                    dashedRoundedRect(painter, place.adjusted(0.5, 0.5, -0.5, -0.5), withAlphaSetTo(colors.blue, 0.3));
                }
                continue;
            }
            QuickLaunchTileFace::draw(painter, owner_.icons(), items[i], cell.topLeft(), 1, true, colors.label);
        }
    }
    if (inside) {
        const double shift = 98.0 * extraRows;
        // The message stands at the right of the heading of the section that would receive the
        // drop; the lower one moves with its heading.
        if (target.upper) {
            drawPanelText(painter, QStringLiteral("松开，显示在菜单栏"), {248, 65, 134, 20}, quickLaunchFont(11),
                          colors.secondaryLabel, Qt::AlignRight);
        } else {
            drawPanelText(painter, QStringLiteral("松开，仅在面板显示"), {248, 201 + shift, 134, 20}, quickLaunchFont(11),
                          colors.secondaryLabel, Qt::AlignRight);
        }
    }
    // Drawn after the grid so that the tile under the pointer lies on top of the others.
    if (const auto preview = owner_.dragPreviewFrame()) {
        QuickLaunchTileFace::draw(painter, owner_.icons(), *dragged, preview->topLeft(), 0.9, true, colors.label);
    }
}

void QuickLaunchCanvas::drawHints(QPainter& painter, int extraRows) {
    const QuickLaunchPanelColors colors = QuickLaunchPanelColors::of(this);
    const auto& state = owner_.store().state();
    if (state.upper.empty()) {
        if (owner_.showsPinHint()) {
            // The same outline that drawDrag gives a cell at (22, 88): 5 in from the left, 80
            // square, then half a unit inwards on each side.
            dashedRoundedRect(painter, {27.5, 88.5, 79, 79}, withAlphaSetTo(colors.blue, 0.3));
            drawPanelText(painter, QStringLiteral("拖到这里"), {22, 118, 90, 22}, quickLaunchFont(13), colors.blue, Qt::AlignHCenter);
            drawPanelText(painter, QStringLiteral("放进菜单栏，随时一点即开"), {132, 112, 250, 40}, quickLaunchFont(13),
                          colors.secondaryLabel, Qt::AlignLeft);
        } else {
            drawPanelText(painter, QStringLiteral("拖到这里，从菜单栏直接打开"), {22, 117, 360, 22}, quickLaunchFont(13),
                          colors.secondaryLabel, Qt::AlignHCenter);
        }
    }
    if (state.lower.empty()) {
        // Follows the lower section down: with 5 upper tiles shown it starts at 351 instead of
        // 253.
        drawPanelText(painter, QStringLiteral("拖到这里，仅在面板中显示"), {22, 253 + 98.0 * extraRows, 360, 22}, quickLaunchFont(13),
                      colors.secondaryLabel, Qt::AlignHCenter);
    }
}

void QuickLaunchCanvas::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A click during a rename only commits the name; the steps below wait for the next click.
    if (owner_.renamingID()) {
        owner_.commitRename();
        return;
    }
    owner_.clearCapacity();
    owner_.store().saved();
    owner_.refresh();
}

// A Tab with Ctrl or Alt arrives here rather than through focusNextPrevChild. Keys other than Tab
// and Escape go to QWidget, which leaves them unaccepted so that the parent can have them.
void QuickLaunchCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        owner_.advanceFocus(event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        owner_.cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Always reports the move as done, so Qt never applies its own child order; the controller alone
// decides where the focus goes.
bool QuickLaunchCanvas::focusNextPrevChild(bool next) {
    owner_.advanceFocus(!next);
    return true;
}

}  // namespace quillon
