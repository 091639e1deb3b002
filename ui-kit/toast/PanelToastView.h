#pragma once
// The one-line toast of the module panels: a rounded 360 by 40 bar with a leading
// mark, a single line of text, an optional blue action button (such as an undo)
// and a small close button. It reports hover and keyboard focus to its owner,
// which uses them to hold the toast's expiry, and can hand Tab on its buttons to
// the owner. PanelToastPresentation slides it in and out of a panel.
//
// Main thread only. Changing the description through `update` lays the toast out
// again (on the next turn of the event loop) only when something visible changed.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui-kit/toast/PanelToastContent.h"

class QGraphicsOpacityEffect;

namespace quillon {

class PanelToastButton;
class PanelToastLabel;

class PanelToastView : public QWidget {
    Q_OBJECT

public:
    explicit PanelToastView(const PanelToastContent& content, QWidget* parent = nullptr);

    using QWidget::update;
    // Applies a new description to the live toast.
    void update(const PanelToastContent& content);

    // Told whether one of the two buttons holds the keyboard focus, on the turn
    // after the focus moved.
    void setOnFocusChange(std::function<void(bool)> handler) { onFocusChange_ = std::move(handler); }
    // Told when the pointer enters (true) or leaves (false) the toast.
    void setOnHoverChange(std::function<void(bool)> handler) { onHoverChange_ = std::move(handler); }
    // Tab on either button calls this (true with Shift) instead of moving the focus.
    void setAdvanceFocus(std::function<void(bool backwards)> advance);
    // Passes `focused` to the focus handler, as if the buttons' focus had changed.
    void reportFocus(bool focused);

    // A retiring toast takes no clicks: they reach what lies beneath.
    bool isRetiring() const { return retiring_; }
    void setRetiring(bool retiring);

    // Fades the whole toast (1 opaque, 0 invisible).
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    QWidget* surface() const { return surface_; }
    QWidget* foreground() const { return foreground_; }
    PanelToastLabel* messageLabel() const { return messageLabel_; }
    PanelToastButton* actionButton() const { return actionButton_; }
    PanelToastButton* dismissButton() const { return dismissButton_; }
    QWidget* mark() const { return mark_; }
    bool markWarning() const { return markWarning_; }
    const std::optional<QString>& markSymbol() const { return markSymbol_; }
    const QString& accessibilityText() const { return accessibilityText_; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void requestLayout();
    void layoutControls();
    void replaceMark(bool warning, const std::optional<QString>& symbol);
    bool buttonHasFocus() const;
    void focusMoved();

    QWidget* surface_;
    QWidget* foreground_;
    PanelToastLabel* messageLabel_;
    PanelToastButton* actionButton_;
    PanelToastButton* dismissButton_;
    QWidget* mark_ = nullptr;
    bool markWarning_ = false;
    std::optional<QString> markSymbol_;
    QString accessibilityText_;
    std::function<void(bool)> onFocusChange_;
    std::function<void(bool)> onHoverChange_;
    bool retiring_ = false;
    bool layoutPending_ = false;
    double opacity_ = 1;
    QGraphicsOpacityEffect* opacityEffect_ = nullptr;
};

}  // namespace quillon
