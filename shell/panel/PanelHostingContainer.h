#pragma once
// The container inside a panel window that holds the live content (and, during an
// animated resize, the presentation over it). It is the panel's surface host: the
// interface kit's panel background paints it in the theme's surface colour. It
// reports its height after every size change (the panel's viewport handler), and
// while a presentation covers the content it keeps every click away from the live
// content and its children.
#include <QWidget>
#include <functional>

#include "shell/panel/PanelSurfaceHost.h"

namespace quillon {

class PanelHostingContainer final : public QWidget, public PanelSurfaceHosting {
    Q_OBJECT

public:
    explicit PanelHostingContainer(QWidget* parent = nullptr);

    // While true, `content` (and everything in it) receives no mouse events; clicks land
    // on the container, which swallows them.
    void setBlocksContentInteraction(bool blocks, QWidget* content);
    bool blocksContentInteraction() const { return blocks_; }

    // Called with the container's height after each of its size changes.
    std::function<void(double height)> onViewportLayout;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool blocks_ = false;
};

}  // namespace quillon
