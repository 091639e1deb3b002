#pragma once
// A status item of the strip and its button: they keep their values in the shared
// bases and tell the strip what changed, so that it lays out and repaints only that.
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"
#include "platform/menubar/TemplateTint.h"
#include "platform/menubar/strip/StripItemAccess.h"

namespace quillon {

class StripStatusBar;
class StripStatusItem;

class StripStatusButton final : public StatusButton {
    Q_OBJECT

public:
    StripStatusButton(StripStatusBar& bar, StripStatusItem& item);

    QRectF bounds() const override;
    std::optional<QRectF> convertToScreen(const QRectF& rect) const override;
    std::optional<StatusItemWindow> window() const override;

    // The image ready to draw in `ink`: tinted (and cached) when it is a template.
    StatusImage drawableImage(const QColor& ink);
    // The marquee's segment in `ink`, tinted once per segment and ink.
    const QImage& drawableMarquee(const QColor& ink);
    bool supportsMarquee() const override { return true; }

    // Sent by the strip's pointer handling.
    void sendClick(const StatusClick& click) { emit clicked(click); }
    void sendEntered(quint64 window) { emit hoverEntered(window); }
    void sendExited(quint64 window) { emit hoverExited(window); }

protected:
    void changed(Aspect aspect) override;

private:
    StripStatusBar& bar_;
    StripStatusItem& item_;
    TemplateTintCache tint_;
    TemplateTintCache marqueeTint_;
};

class StripStatusItem final : public StatusItem {
    Q_OBJECT

public:
    StripStatusItem(StripStatusBar& bar, const QString& autosaveName, double length);
    StatusButton* button() const override { return button_; }
    StripStatusButton* stripButton() const { return button_; }
    // The item's button for assistive technology, in the strip's window; none until placed.
    strip::StripItemAccess* access() const { return access_; }
    strip::StripItemAccess* makeAccess(QWidget* strip);

protected:
    void visibilityChanged() override;
    void lengthChanged() override;

private:
    StripStatusBar& bar_;
    StripStatusButton* button_;
    QPointer<strip::StripItemAccess> access_;
};

}  // namespace quillon
