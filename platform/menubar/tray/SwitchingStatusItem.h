#pragma once
// The stand-in item and button of SwitchToTrayStatusBar: they keep every value they
// are given (the bases do) and write it to the item of the bar in use, whose clicks and
// hover they pass on; geometry questions go to that item's button.
#include <QList>
#include <QPointer>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"

namespace quillon {

class SwitchingStatusItem;

class SwitchingStatusButton final : public StatusButton {
    Q_OBJECT

public:
    SwitchingStatusButton(double thickness, SwitchingStatusItem& item);

    QRectF bounds() const override;
    std::optional<QRectF> convertToScreen(const QRectF& rect) const override;
    std::optional<StatusItemWindow> window() const override;
    std::optional<StatusItemPlace> reportedPlace() const override;
    bool supportsMarquee() const override;

    // Writes every value to `target` and passes its clicks and hover on from now on.
    void attach(StatusButton* target);

protected:
    void changed(Aspect aspect) override;
    void menuChanged() override;
    void squareFormChanged() override;

private:
    void write(Aspect aspect);

    QPointer<StatusButton> target_;
    QList<QMetaObject::Connection> connections_;
};

class SwitchingStatusItem final : public StatusItem {
    Q_OBJECT

public:
    SwitchingStatusItem(const QString& autosaveName, double length, double thickness);

    StatusButton* button() const override { return button_; }
    StatusItem* target() const { return target_; }
    // `target` now stands for this item: it takes its name, visibility, length and button.
    void attach(StatusItem* target);

protected:
    void autosaveNameChanged(const QString& previous) override;
    void visibilityChanged() override;
    void lengthChanged() override;

private:
    SwitchingStatusButton* button_;
    QPointer<StatusItem> target_;
};

}  // namespace quillon
