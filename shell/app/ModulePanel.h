#pragma once
// What the application delegate needs of one module's panel window: show it under a
// status button, close it (calling its close handler), host the module's view, take
// the content size the delegate computes, and say how tall it could be under a
// button. The panel window of shell/panel implements it for the app; tests use a
// plain recording window.
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/panel/PanelResizeContent.h"

namespace quillon {

class StatusBar;
class StatusButton;

class ModulePanel {
public:
    virtual ~ModulePanel() = default;

    // The window is shown.
    virtual bool isVisible() const = 0;
    // The top-level window (for outside-click tests and the diagnostics).
    virtual QWidget* window() const = 0;
    // The window's frame on screen, y-down.
    virtual QRectF frame() const = 0;

    virtual QSizeF contentSize() const = 0;
    virtual void setContentSize(QSizeF size) = 0;
    // The module's view; the panel owns it.
    virtual void setContent(QWidget* view) = 0;
    // Called at the end of every close of a visible panel.
    virtual void setOnClose(std::function<void()> onClose) = 0;

    // Follows a content change to `size` (animated unless `reduceMotion`).
    virtual void resizeForContentChange(QSizeF size, bool reduceMotion) = 0;
    // An animated size transition that applies the module's change (`content.update`)
    // on the way; `completion` runs when it ends. A panel that cannot animate applies
    // the change and the size at once.
    virtual void animateSize(QSizeF size, double duration, std::optional<PanelResizeContent> content,
                             std::function<void()> completion) {
        (void)duration;
        if (content && content->update) content->update();
        setContentSize(size);
        if (completion) completion();
    }
    // Keeps the window where it is until it closes (a drag inside it is under way).
    virtual void freezeFrameUntilClose() {}
    // Whether the coming content change runs with reduced motion.
    virtual void setContentMotionReduced(bool reduced) = 0;

    // Shows the panel under `button` and takes the keyboard.
    virtual void showUnder(StatusButton* button, StatusBar* bar) = 0;
    // Closes a visible panel and calls the close handler; nothing on a hidden one.
    virtual void performClose() = 0;
    // The tallest content the panel can show under `button`; none when unknown.
    virtual std::optional<double> maximumContentHeight(StatusButton* button, StatusBar* bar) const = 0;
};

}  // namespace quillon
