#pragma once
// A plain module panel window: a frameless, always-on-top tool window at the menu
// bar's level (25) that opens 2 px under its status button (kept inside the screen),
// takes the keyboard, and closes on an Escape no child used. It follows content-size
// writes at once, without animation. It serves until the animated panel window of
// shell/panel takes its place behind ModulePanel.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/menubar/StatusButton.h"
#include "shell/app/ModulePanel.h"

namespace quillon {

class BasicModulePanel final : public ModulePanel {
public:
    static constexpr double kGapBelowButton = 2;
    static constexpr double kScreenMargin = 8;

    BasicModulePanel();
    ~BasicModulePanel() override;

    bool isVisible() const override;
    QWidget* window() const override;
    QRectF frame() const override;
    QSizeF contentSize() const override { return contentSize_; }
    void setContentSize(QSizeF size) override;
    void setContent(QWidget* view) override;
    void setOnClose(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
    void showUnder(StatusButton* button, StatusBar* bar) override;
    void performClose() override;
    std::optional<double> maximumContentHeight(StatusButton* button, StatusBar* bar) const override;

private:
    class Window;
    void place();

    std::unique_ptr<Window> window_;
    QSizeF contentSize_{404, 352};
    std::optional<QRectF> anchor_;   // the button on screen, y-down
    std::optional<QRectF> screen_;   // its screen's visible frame, y-down
    std::function<void()> onClose_;
    QPointer<StatusButton> highlighted_;
};

}  // namespace quillon
