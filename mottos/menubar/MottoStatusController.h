#pragma once
// The motto status item kept up to date with the motto store: after every change
// of the store's status it takes the menu text, sizes the item by the layout text
// (the widest displayed motto or the whole horizontal line; kept as it was while
// the item's width is frozen), and presents text and mode through the view, which
// publishes the frames into the sink.
//
// The shell creates one for the process (create() below), implements the sink over
// its motto item, and calls redraw() after it (re)builds the items or releases
// frozen widths, setHovered() on the item's enter and exit, and
// refreshEnvironment() when the screens change. GUI thread only.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "core/store/Subscription.h"
#include "mottos/menubar/MottoStatusTextView.h"
#include "mottos/store/MottoStore.h"

namespace quillon {

class FrameClock;
class MottoStatusSink;
class ReducedMotion;

class MottoStatusController : public QObject {
    Q_OBJECT

public:
    // Follows `store` (the first status arrives on a later pass of the event loop).
    MottoStatusController(MottoStore& store, MottoStatusSink& sink, FrameClock& clock, ReducedMotion& motion,
                          QObject* parent = nullptr);
    ~MottoStatusController() override;

    // The one the application uses: the desktop's reduced-motion setting and a
    // frame clock of its own.
    static std::unique_ptr<MottoStatusController> create(MottoStore& store, MottoStatusSink& sink,
                                                          QObject* parent = nullptr);

    // Presents the last status again (the item was rebuilt, widths were released).
    void redraw();
    // The pointer entered (true) or left (false) the motto item.
    void setHovered(bool hovered) { view_.setHovered(hovered); }
    // The screens (their scale) changed.
    void refreshEnvironment() { view_.refreshEnvironment(); }

    MottoStatusTextView& view() { return view_; }
    const MottoStatusTextView& view() const { return view_; }
    // The text the item is sized by, as last taken.
    const QString& layoutText() const { return layoutText_; }

private:
    void apply(const MottoStatus& status);

    MottoStatusSink& sink_;
    std::unique_ptr<FrameClock> ownedClock_;
    MottoStatusTextView view_;
    std::optional<MottoStatus> status_;
    QString layoutText_;
    bool layoutTaken_ = false;
    Subscription subscription_;
};

}  // namespace quillon
