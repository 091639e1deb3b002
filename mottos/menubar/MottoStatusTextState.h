#pragma once
// The motto text of the status item as three layers that move: the current text
// (in the marquee the first copy of the loop segment), the outgoing text while a
// vertical change runs, and the repeated copy right of the first while the
// marquee loops. It decides when a change animates, whether the line loops, how
// hovering pauses the loop and whether frames are needed, and answers where every
// layer is at a given moment. No drawing: the view draws what `layers` answers.
//
// Every state change re-renders from scratch (running animations end at once, a
// new one starts at `now`); `renderCount` tells the view when its text bitmaps
// must be redrawn.
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "mottos/menubar/MottoMarquee.h"
#include "mottos/menubar/MottoVerticalSlide.h"
#include "mottos/model/MottoDisplayMode.h"

namespace quillon {

enum class MottoTextLayerRole { outgoing, current, repeat };

// One layer at one moment: its rectangle in the text slot (y down, moved by the
// animation) and its opacity.
struct MottoTextLayerSample {
    MottoTextLayerRole role;
    QRectF frame;
    double opacity = 1;
};

class MottoStatusTextState {
public:
    static constexpr double kFrameInterval = 1.0 / 30;   // while something moves
    static constexpr double kPausedFrameInterval = 0.1;  // a paused marquee only watches the pointer

    explicit MottoStatusTextState(QFont font);

    // Stores the text (as one line) and the mode; re-renders when either changed.
    // Only a change between two non-empty texts, both in the vertical mode, slides.
    void update(const QString& text, MottoDisplayMode mode, double now);
    // Rebuilds the layers and animations, sliding from `previous` when given.
    void render(const std::optional<QString>& previous, double now);
    // The text slot's size; a changed size re-renders without a previous text.
    void setSize(QSizeF size, double now);
    // Whether the text shows at all; a change re-renders without a previous text.
    void setVisible(bool visible, double now);
    // Reduced motion; a change re-renders, so the animations take their other form.
    void setReduceMotion(bool reduced, double now);
    // Records the pointer over the item; pauses or resumes a looping marquee.
    // Answers whether the value changed.
    bool setHovered(bool hovered, double now);
    // Drops a vertical change that has ended by `now` (after its last frame).
    void settle(double now);

    const QString& text() const { return text_; }
    MottoDisplayMode mode() const { return mode_; }
    const std::optional<QString>& outgoingText() const { return outgoingText_; }
    QSizeF size() const { return size_; }
    bool isVisible() const { return visible_; }
    bool reduceMotion() const { return reduceMotion_; }
    bool isLooping() const { return horizontalLoop_; }
    bool isHovered() const { return hovered_; }
    bool isChanging() const { return slide_.has_value(); }
    const std::optional<MottoMarquee>& marquee() const { return marquee_; }
    // Incremented by every render.
    int renderCount() const { return renders_; }

    // The slot is sized, shown and has text: something is drawn.
    bool hasContent() const;
    // The loop segment: the text followed by the separator.
    QString segmentText() const;
    // Its width, rounded up to a whole point (0 unless looping).
    double segmentWidth() const { return segmentWidth_; }
    // What the current layer (and the repeat layer) shows, and its width.
    QString currentLayerText() const { return horizontalLoop_ ? segmentText() : text_; }
    double currentLayerWidth() const { return horizontalLoop_ ? segmentWidth_ : size_.width(); }

    // The interval of the frame clock the state needs: 1/30 s while a change runs
    // or the marquee loops, 0.1 s while the loop is paused, none while still.
    std::optional<double> frameInterval() const;

    // The visible layers at `now`, drawn in this order: outgoing, current, repeat.
    std::vector<MottoTextLayerSample> layers(double now) const;

private:
    double textWidth(const QString& text) const;

    QFont font_;
    QString text_;
    MottoDisplayMode mode_ = MottoDisplayMode::vertical;
    std::optional<QString> outgoingText_;
    QSizeF size_;
    bool visible_ = true;
    bool reduceMotion_ = false;
    bool horizontalLoop_ = false;
    bool hovered_ = false;
    double segmentWidth_ = 0;
    std::optional<MottoVerticalSlide> slide_;
    std::optional<MottoMarquee> marquee_;
    int renders_ = 0;
};

}  // namespace quillon
