#pragma once
// The toast of a store's feedback (a to-do or motto change): the feedback's title
// (or a given message) with the check or warning mark, an optional action such as
// an undo, and the close button; the detail and the title are announced together.
// It tells its owner whether the user is interacting with it (the pointer rests
// on it or one of its buttons has the keyboard focus), so the owning store can
// hold the toast's expiry; the report is made again whenever a new feedback takes
// the toast's place, and ends with false when the toast goes.
//
// The desktop's accessibility focus cannot be observed, so keyboard focus stands
// for it. Main thread only.
#include <functional>
#include <optional>

#include "ui-kit/toast/PanelToastView.h"
#include "core/store/Feedback.h"

namespace quillon {

struct PanelFeedbackToastContent {
    Feedback feedback;
    std::optional<QString> message;      // shown instead of the feedback's title when given
    bool warning = false;
    std::optional<QString> actionTitle;  // none hides the action button
    std::function<void()> action;
    std::function<void()> dismiss;
    std::function<void(bool)> onFocusChange;        // a toast button gained or lost the keyboard focus
    std::function<void(bool)> onInteractionChange;  // the user is (or is no longer) interacting
};

class PanelFeedbackToast final : public PanelToastView {
    Q_OBJECT

public:
    static constexpr int toastHeight = 40;

    explicit PanelFeedbackToast(PanelFeedbackToastContent content, QWidget* parent = nullptr);
    ~PanelFeedbackToast() override;

    // Shows a new description; a feedback with another id reports the interaction again.
    void setContent(PanelFeedbackToastContent content);
    const PanelFeedbackToastContent& content() const { return content_; }

    bool isHovered() const { return hovered_; }
    bool isControlFocused() const { return controlFocused_; }
    bool isInteracting() const { return hovered_ || controlFocused_; }

    // The text announced for the message: detail, "：", title.
    static QString accessibilityMessage(const Feedback& feedback);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static PanelToastContent toastContent(const PanelFeedbackToastContent& content);
    void reportInteraction();
    void reportInteraction(bool interacting);

    PanelFeedbackToastContent content_;
    bool hovered_ = false;
    bool controlFocused_ = false;
    bool appeared_ = false;
};

}  // namespace quillon
