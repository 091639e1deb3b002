/*
 * Maps a feedback description onto the base toast's content and passes user interaction back
 * through the description's callbacks. Hover and focus changes are stored as flags first, and the
 * report combines both flags. Hiding or destroying a visible toast sends false whatever the flags
 * say, and appeared_ stops the destructor from repeating what the hide event has already sent.
 */
#include "ui-kit/toast/PanelFeedbackToast.h"

namespace quillon {

// The base is built before content_, so toastContent reads the parameter before it is moved from.
PanelFeedbackToast::PanelFeedbackToast(PanelFeedbackToastContent content, QWidget* parent)
    : PanelToastView(toastContent(content), parent), content_(std::move(content)) {
    setFixedHeight(toastHeight);
    setOnHoverChange([this](bool hovered) {
        hovered_ = hovered;
        reportInteraction();
    });
    setOnFocusChange([this](bool focused) {
        controlFocused_ = focused;
        if (const auto handler = content_.onFocusChange) handler(focused);
        reportInteraction();
    });
}

PanelFeedbackToast::~PanelFeedbackToast() {
    // Deleted while still on screen: the owner must not wait for a hide.
    if (appeared_) reportInteraction(false);
}

PanelToastContent PanelFeedbackToast::toastContent(const PanelFeedbackToastContent& content) {
    PanelToastContent toast;
    toast.message = content.message.value_or(content.feedback.title);
    toast.warning = content.warning;
    toast.actionTitle = content.actionTitle;
    toast.showsDismiss = true;
    toast.accessibilityMessage = accessibilityMessage(content.feedback);
    toast.action = content.action;
    toast.dismiss = content.dismiss;
    return toast;
}

QString PanelFeedbackToast::accessibilityMessage(const Feedback& feedback) {
    return feedback.detail + QStringLiteral("：") + feedback.title;
}

void PanelFeedbackToast::setContent(PanelFeedbackToastContent content) {
    // Compared before content_ is overwritten, since the old id is lost afterwards.
    const bool newFeedback = content.feedback.id != content_.feedback.id;
    content_ = std::move(content);
    update(toastContent(content_));
    if (newFeedback) reportInteraction();
}

void PanelFeedbackToast::showEvent(QShowEvent* event) {
    PanelToastView::showEvent(event);
    appeared_ = true;
    reportInteraction();
}

void PanelFeedbackToast::hideEvent(QHideEvent* event) {
    PanelToastView::hideEvent(event);
    appeared_ = false;
    // The flags may still be set from before the hide, so false is passed outright instead of
    // being derived from them.
    reportInteraction(false);
}

void PanelFeedbackToast::reportInteraction() { reportInteraction(isInteracting()); }

void PanelFeedbackToast::reportInteraction(bool interacting) {
    // Runs a copy of the handler, because it may call setContent and so replace the stored one
    // while it runs.
    if (const auto handler = content_.onInteractionChange) handler(interacting);
}

}  // namespace quillon
