#pragma once
// Tells the panel window how tall the to-do panel's content wants to be. The
// first report after the panel is shown sets the size directly; later changes of
// the natural height, of the maximum the window allows or of the reduce-motion
// setting are reported as content resizes (animated by the shell) when the shell
// takes those, else as plain height changes. The natural height is always handed
// on; the reported one never exceeds the maximum.
//
// While a to-do or subtask is dragged the panel keeps its size: nothing is
// reported. A change that arrives meanwhile is not lost: when the drag ends or is
// cancelled, the latest height is reported once.
#include <functional>
#include <optional>

namespace quillon {

class TodoHeightReporter {
public:
    struct Outputs {
        std::function<void(double)> setNaturalHeight;       // the shared sizing object's natural height
        std::function<void(double)> onHeightChange;
        std::function<void(double, bool)> onContentResize;  // optional: height and reduce-motion flag
    };

    explicit TodoHeightReporter(Outputs outputs);

    // The panel has come on screen.
    void reportFirst(double natural, double maximum);
    // Reports now (the sort mode changed, or a caller wants the size refreshed).
    void report(double natural, double maximum, bool reduceMotion);
    // Reports when the natural height, the maximum or the motion setting differs from
    // what was last seen; the first values seen are only remembered.
    void observe(double natural, double maximum, bool reduceMotion);
    void setDragging(bool dragging);

    bool isDragging() const { return dragging_; }

private:
    struct Seen {
        double natural = 0;
        double maximum = 0;
        bool reduceMotion = false;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    Outputs outputs_;
    std::optional<Seen> seen_;
    bool dragging_ = false;
    bool missedDuringDrag_ = false;
};

}  // namespace quillon
