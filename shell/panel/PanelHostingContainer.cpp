#include "shell/panel/PanelHostingContainer.h"

#include <QMouseEvent>

namespace quillon {

PanelHostingContainer::PanelHostingContainer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("panel-hosting-container"));
    setAttribute(Qt::WA_StaticContents);
}

void PanelHostingContainer::setBlocksContentInteraction(bool blocks, QWidget* content) {
    blocks_ = blocks;
    // A widget transparent for mouse events is skipped with its whole subtree when Qt
    // looks for the widget under the pointer, so the press lands here instead.
    if (content) content->setAttribute(Qt::WA_TransparentForMouseEvents, blocks);
}

void PanelHostingContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onViewportLayout) onViewportLayout(height());
}

void PanelHostingContainer::mousePressEvent(QMouseEvent* event) {
    if (blocks_) return event->accept();
    QWidget::mousePressEvent(event);
}

void PanelHostingContainer::mouseReleaseEvent(QMouseEvent* event) {
    if (blocks_) return event->accept();
    QWidget::mouseReleaseEvent(event);
}

void PanelHostingContainer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (blocks_) return event->accept();
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace quillon
