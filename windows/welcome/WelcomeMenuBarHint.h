#pragma once
// The small window that points at a status item after "Get Started": "Your tools
// are in the menu bar", with a "Got It" button (Escape presses it). It hangs under
// the item's frame, highlights the item's button while shown, and stays until the
// button, Escape, `dismiss()` or a new `show` closes it: no timeout, and clicks
// elsewhere leave it open. It sits above the menu bar (level 101) and takes the
// keyboard so Escape reaches it. GUI thread only.
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace quillon {

class StatusButton;

class WelcomeMenuBarHint final : public QObject {
    Q_OBJECT

public:
    static constexpr int kLevel = 101;
    static constexpr int kWidth = 340;
    // Room between the item and the hint.
    static constexpr int kGap = 6;

    WelcomeMenuBarHint();
    ~WelcomeMenuBarHint() override;

    // Shows the hint under `anchorFrame` (y-down, on screen), highlighting `button`
    // (may be null: the tray has no button to light). Any earlier hint goes first.
    // Answers whether the hint is shown afterwards.
    bool show(StatusButton* button, const QRectF& anchorFrame, const QRectF& availableArea, bool english);
    // Closes the hint if shown and releases the anchor.
    void dismiss();
    bool isShown() const;

    // Called after every close (the button, Escape, dismiss or a new show).
    std::function<void()> didClose = [] {};

    // The hint's window while it exists (tests and screenshots look at it).
    QWidget* window() const { return window_.get(); }

private:
    void closed();

    std::unique_ptr<QWidget> window_;
    QPointer<StatusButton> anchor_;
};

}  // namespace quillon
