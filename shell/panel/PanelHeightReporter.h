#pragma once
// How a module view tells its panel's owner the height it wants (used by the to-do
// view, whose callbacks the delegate supplies). Every report keeps the natural height
// in the shared sizing and sends min(natural, maximum) through the content-resize
// callback (with the view's reduce-motion flag) or, without one, the plain height
// callback. The first report after the view is shown always goes through the plain
// callback.
//
// While a drag runs inside the view nothing is sent: the panel keeps its size under
// the pointer. A height that changed during the drag is not lost: when the drag ends
// or is cancelled, the latest height is reported once.
#include <functional>
#include <optional>

#include "shell/panel/MenuBarPanelSizing.h"

namespace quillon {

class PanelHeightReporter {
public:
    struct Callbacks {
        std::function<void(double height)> onHeightChange;
        // Optional; when absent every report uses onHeightChange.
        std::function<void(double height, bool reduceMotion)> onContentResize;
    };

    PanelHeightReporter(MenuBarPanelSizing& sizing, Callbacks callbacks);

    // The view has just been shown.
    void reportFirst(double naturalHeight);
    // A later change of the natural height, the maximum height or the reduce-motion flag.
    void report(double naturalHeight, bool reduceMotion);

    // A task or subtask drag begins / ends (dropped or cancelled alike).
    void dragBegan();
    void dragEnded(bool reduceMotion);
    bool isDragging() const { return dragging_; }

private:
    void send(double naturalHeight, bool reduceMotion);

    MenuBarPanelSizing& sizing_;
    Callbacks callbacks_;
    bool dragging_ = false;
    bool heldDuringDrag_ = false;
};

}  // namespace quillon
