#pragma once
// Ends a draft when the user clicks elsewhere in its panel. An invisible widget laid over
// the editor's frame (it takes no clicks itself) that watches every left mouse-down the
// application receives, without consuming any: a press in the same window, outside the
// editor and the controls to its right, while no composition is in progress, queues
// `onOutsideClick` to run after the click has reached its own target. Clicks in other
// windows (the menu bar, other panels, menus) never count. The queued action may run
// after its draft has ended; the panel's action checks that its draft is still open.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace quillon {

class DraftOutsideClickMonitor final : public QWidget {
    Q_OBJECT

public:
    // `actionContext` must outlive the queued action or the action is dropped with it.
    DraftOutsideClickMonitor(QObject* actionContext, QWidget* parent = nullptr);
    ~DraftOutsideClickMonitor() override;

    // Whether an input-method composition is in progress in the draft.
    void setIsComposing(std::function<bool()> isComposing) { isComposing_ = std::move(isComposing); }
    // Width of the controls to the right of the editor that count as inside.
    void setTrailingControls(double width) { trailingControls_ = width; }
    void setOnOutsideClick(std::function<void()> action) { onOutsideClick_ = std::move(action); }

    // The area that counts as inside, in this widget's coordinates.
    QRectF insideArea() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> actionContext_;
    std::function<bool()> isComposing_;
    double trailingControls_ = 0;
    std::function<void()> onOutsideClick_;
};

}  // namespace quillon
