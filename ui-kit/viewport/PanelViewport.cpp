/*
 * Gives its single content widget the full width, and either the full height or the content's own.
 * Placement runs again when the viewport is resized, when the content is replaced, or when the
 * content posts a layout request.
 */
#include "ui-kit/viewport/PanelViewport.h"

#include <QEvent>
#include <QResizeEvent>
#include <algorithm>

namespace quillon {

PanelViewport::PanelViewport(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PanelViewport::setContent(QWidget* content, std::function<void(QSize)> sizeChanged) {
    // Replaced content is deleted later, so it may be swapped from within its own event handler;
    // passing the same widget again keeps it.
    if (content_ && content_ != content) {
        content_->removeEventFilter(this);
        content_->deleteLater();
    }
    content_ = content;
    sizeChanged_ = std::move(sizeChanged);
    if (content_) {
        content_->setParent(this);
        content_->installEventFilter(this);
        content_->show();
        // The size is handed over before placement, so the height read next can already reflect
        // it.
        if (sizeChanged_) sizeChanged_(size());
    }
    updateContentGeometry();
}

void PanelViewport::updateContentGeometry() {
    if (!content_) return;
    const int width = this->width();
    int height = this->height();
    if (!(content_->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag)) {
        // In a 400 by 300 viewport, content preferring a height of 120 gets 400 by 120. A widget
        // without a layout hints -1, which the next line raises to 0.
        height = content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
        height = std::max(0, height);
    }
    content_->setGeometry(0, 0, width, height);
}

void PanelViewport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size() == event->oldSize()) return;
    if (sizeChanged_) sizeChanged_(event->size());
    emit availableSizeChanged(event->size());
    updateContentGeometry();
}

bool PanelViewport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::LayoutRequest) updateContentGeometry();
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillon
