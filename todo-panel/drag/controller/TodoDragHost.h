#pragma once
// What a drag needs of the panel that hosts the list: whether an in-place editor is
// open (no drag starts or saves meanwhile), whether Escape has cancelled the drag
// of the gesture still under way, the reduced-motion setting, whether the app is
// active (the closed-hand cursor is shown only then), and where to tell the panel
// that a drag began, started landing and ended (the panel holds its height during a
// drag, lets Escape send the card back and reports the held height afterwards).
//
// The panel in turn calls the drag controller's `settleDrag(false)` on Escape and
// `cancelDrag()` when the sort mode ends, the app resigns active, the timer session
// changes or the panel's content goes away.
#include <QUuid>
#include <optional>

namespace quillon {

class TodoDragHost {
public:
    virtual ~TodoDragHost() = default;

    virtual bool isEditing() const = 0;
    virtual bool dragCancelled() const = 0;
    virtual bool reduceMotion() const = 0;
    virtual bool isApplicationActive() const = 0;

    // A drag of the to-do `itemID`, or of its subtask `subtaskID`, wants to begin.
    // False when the panel refuses it; the drag then does not start.
    virtual bool dragBegan(const QUuid& itemID, const std::optional<QUuid>& subtaskID) = 0;
    virtual void dragSettling() = 0;
    // The drag is over (landed, sent back or cancelled); its state is already clear.
    virtual void dragEnded() = 0;
    // The gesture is over, by release or interruption: one turn of the event loop later
    // the panel settles a drag still standing (without saving) and forgets Escape's mark.
    virtual void gestureEnded() = 0;
};

}  // namespace quillon
