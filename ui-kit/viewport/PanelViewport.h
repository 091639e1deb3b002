#pragma once
// The root of a module panel's content: hands the size the panel offers to the content and
// pins the content to the top of that area. Content whose vertical size policy expands
// fills the area; any other content keeps its own height (for its width) and sits at the top.
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

namespace quillon {

class PanelViewport final : public QWidget {
    Q_OBJECT

public:
    explicit PanelViewport(QWidget* parent = nullptr);

    // Takes `content` as the one child; `sizeChanged` is called with every new available
    // size (the motto panel passes none, the to-do panel lays its pages out from it).
    void setContent(QWidget* content, std::function<void(QSize)> sizeChanged = {});
    QWidget* content() const { return content_; }

    // Places the content again (after its preferred height changed).
    void updateContentGeometry();

signals:
    void availableSizeChanged(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> content_;
    std::function<void(QSize)> sizeChanged_;
};

}  // namespace quillon
