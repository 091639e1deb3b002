#pragma once
// The duration area holds the duration choices and the running summary on top
// of each other at all times and shows one of them: the choices while idle, the
// summary while a session exists. The hidden one is transparent, takes no
// clicks and is not read by the screen reader; whatever does not fit the area's
// height (158 idle, 35 running) is clipped.
namespace quillon {

struct PomodoroLayerVisibility {
    double opacity = 1;
    bool receivesHits = true;
    bool accessible = true;

    friend bool operator==(const PomodoroLayerVisibility&, const PomodoroLayerVisibility&) = default;
};

struct PomodoroDurationArea {
    bool ready = true;  // no session

    PomodoroLayerVisibility choices() const { return visibleWhen(ready); }
    PomodoroLayerVisibility summary() const { return visibleWhen(!ready); }

private:
    static PomodoroLayerVisibility visibleWhen(bool shown) { return {shown ? 1.0 : 0.0, shown, shown}; }
};

}  // namespace quillon
