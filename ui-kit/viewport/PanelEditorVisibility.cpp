/*
 * Keeps an inline editor in view by scrolling the list around it. The various triggers all lead to
 * requestReveal, which queues one reveal; that finds the scroll area, measures the marker inside
 * its content and moves both scroll bars. Event filters on the row and on the viewport supply the
 * size changes the marker would not otherwise hear of.
 */
#include "ui-kit/viewport/PanelEditorVisibility.h"

#include <QEvent>
#include <QLayout>
#include <QMetaObject>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace quillon {

namespace {

// The scroll-bar value that brings [start, start + length) into a window of `visible`
// units now at `value`, moving as little as possible and preferring the start.
int valueRevealing(int value, int visible, int start, int length) {
    // With value 100 and visible 200 the window is 100 to 300: a start of 50 gives 50, a start of
    // 280 with length 40 gives 120, and a start of 150 with length 40 leaves 100. An item longer
    // than the window is aligned to its start.
    if (start < value || length > visible) return start;
    if (start + length > value + visible) return start + length - visible;
    return value;
}

}  // namespace

PanelEditorVisibility::PanelEditorVisibility(QWidget* row) : QWidget(row) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    if (row) {
        setGeometry(row->rect());
        // Qt does not resize a child along with its parent unless a layout does it, so the marker
        // follows the row through this filter.
        row->installEventFilter(this);
    }
    show();  // a child made after its row was shown stays hidden otherwise
}

void PanelEditorVisibility::setRevision(const QString& revision) {
    // The first revision counts as new even when it is an empty string, because nothing is stored
    // yet.
    if (revision_ && *revision_ == revision) return;
    revision_ = revision;
    requestReveal();
}

void PanelEditorVisibility::requestReveal() {
    if (revealPending_) return;
    revealPending_ = true;
    QMetaObject::invokeMethod(this, &PanelEditorVisibility::reveal, Qt::QueuedConnection);
}

void PanelEditorVisibility::reveal() {
    // Cleared first, so a request made while scrolling queues another reveal.
    revealPending_ = false;
    QScrollArea* area = enclosingScrollArea();
    // A hidden marker gives up without emitting revealed; its next Show event asks again.
    if (!area || !isVisible()) return;
    QWidget* content = area->widget();
    // Applies any pending layout now; otherwise the marker would be measured at its old position.
    if (content->layout()) content->layout()->activate();
    const QRect target(mapTo(content, QPoint(0, 0)), size());
    const QSize visible = area->viewport()->size();
    QScrollBar* vertical = area->verticalScrollBar();
    QScrollBar* horizontal = area->horizontalScrollBar();
    vertical->setValue(valueRevealing(vertical->value(), visible.height(), target.top(), target.height()));
    horizontal->setValue(valueRevealing(horizontal->value(), visible.width(), target.left(), target.width()));
    emit revealed();
}

bool PanelEditorVisibility::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        // A new parent or a first show can put the marker in a different scroll area, so the
        // watched viewport is looked up again.
        watchViewport();
        requestReveal();
    }
    return QWidget::event(event);
}

void PanelEditorVisibility::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size() == previousSize_) return;
    previousSize_ = event->size();
    requestReveal();
}

bool PanelEditorVisibility::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == parentWidget()) setGeometry(parentWidget()->rect());
        if (watched == watchedViewport_) requestReveal();
    }
    return QWidget::eventFilter(watched, event);
}

void PanelEditorVisibility::watchViewport() {
    QScrollArea* area = enclosingScrollArea();
    QWidget* viewport = area ? area->viewport() : nullptr;
    if (viewport == watchedViewport_) return;
    // The pointer turns null if the old viewport was destroyed, so there is then no filter to
    // remove.
    if (watchedViewport_) watchedViewport_->removeEventFilter(this);
    watchedViewport_ = viewport;
    if (viewport) viewport->installEventFilter(this);
}

QScrollArea* PanelEditorVisibility::enclosingScrollArea() const {
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // An area counts only if the marker is inside its scrolled content; mapping the marker's
        // position to that content requires it to be an ancestor.
        if (auto* area = qobject_cast<QScrollArea*>(ancestor); area && area->widget() &&
                                                              area->widget()->isAncestorOf(this)) {
            return area;
        }
    }
    return nullptr;
}

}  // namespace quillon
