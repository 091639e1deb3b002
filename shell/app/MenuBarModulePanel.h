/*
 * Adapts a MenuBarPanel to the ModulePanel interface: it owns one and forwards each call, so code
 * that knows only the interface can drive the real window. It holds no other state; visibility,
 * content size and the close handler are read from or handed to the wrapped panel.
 */
#pragma once
// A module panel on the panel window of shell/panel (placement under the status
// button, keyboard, Escape, live resizes), seen through ModulePanel.
#include <memory>

#include "preferences/SettingEnums.h"
#include "shell/app/ModulePanel.h"
#include "shell/panel/MenuBarPanel.h"

namespace quillon {

class MenuBarModulePanel final : public ModulePanel {
public:
    explicit MenuBarModulePanel(MenuBarPanelOptions options, MenuBarPanelServices services = {});

    // The window options of a module's panel.
    static MenuBarPanelOptions optionsFor(SettingsModule module);

    // Reaches past the interface to the wrapped panel; the reference ends with this object.
    MenuBarPanel& panel() { return panel_; }

    bool isVisible() const override { return panel_.isVisible(); }
    QWidget* window() const override;
    QRectF frame() const override;
    QSizeF contentSize() const override { return panel_.contentSize(); }
    void setContentSize(QSizeF size) override { panel_.setContentSize(size); }
    void setContent(QWidget* view) override { panel_.setContent(view); }
    void setOnClose(std::function<void()> onClose) override { panel_.setOnClose(std::move(onClose)); }
    void resizeForContentChange(QSizeF size, bool reduceMotion) override {
        panel_.resizeForContentChange(size, reduceMotion);
    }
    void setContentMotionReduced(bool reduced) override { panel_.setContentMotionReduced(reduced); }
    // Replaces the base version, which runs the content update, the size change and the completion
    // at once, without using the duration.
    void animateSize(QSizeF size, double duration, std::optional<PanelResizeContent> content,
                     std::function<void()> completion) override {
        panel_.animateSize(size, duration, std::move(content), std::move(completion));
    }
    // The base version does nothing, so the freeze takes effect only through this override.
    void freezeFrameUntilClose() override { panel_.freezeFrameUntilClose(); }
    void showUnder(StatusButton* button, StatusBar* bar) override { panel_.showUnder(button, bar); }
    void performClose() override { panel_.performClose(); }
    std::optional<double> maximumContentHeight(StatusButton* button, StatusBar* bar) const override;

private:
    MenuBarPanel panel_;
};

}  // namespace quillon
