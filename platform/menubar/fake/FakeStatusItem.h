#pragma once
// A status item of the fake bar. Its button's window is whatever the test sets;
// clicks, enter and exit are sent when the test says so.
#include <optional>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"

namespace quillon {

class FakeStatusBar;
class FakeStatusItem;

class FakeStatusButton final : public StatusButton {
    Q_OBJECT

public:
    FakeStatusButton(FakeStatusBar& bar, FakeStatusItem& item);

    QRectF bounds() const override;
    std::optional<QRectF> convertToScreen(const QRectF& rect) const override;
    std::optional<StatusItemWindow> window() const override { return window_; }
    std::optional<StatusItemPlace> reportedPlace() const override { return reportedPlace_; }

    // The test plays the desktop.
    void setWindow(const std::optional<StatusItemWindow>& window) { window_ = window; }
    // A visible window with this frame (kept number, screen and level when one exists).
    void setFrame(const QRectF& frame);
    // Where a bar without windows (as the tray) says the item is.
    void setReportedPlace(const std::optional<StatusItemPlace>& place) { reportedPlace_ = place; }
    void click(StatusClick::Kind kind = StatusClick::Kind::primary, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void enter();
    void exit();

    int changeCount(Aspect aspect) const;

protected:
    void changed(Aspect aspect) override;

private:
    FakeStatusBar& bar_;
    FakeStatusItem& item_;
    std::optional<StatusItemWindow> window_;
    std::optional<StatusItemPlace> reportedPlace_;
    int changes_[10] = {};
};

class FakeStatusItem final : public StatusItem {
    Q_OBJECT

public:
    FakeStatusItem(FakeStatusBar& bar, const QString& autosaveName, double length);

    StatusButton* button() const override { return hasButton_ ? button_ : nullptr; }
    FakeStatusButton* fakeButton() const { return button_; }
    void setHasButton(bool has) { hasButton_ = has; }
    bool isRemoved() const { return removed_; }
    void markRemoved() { removed_ = true; }

protected:
    void autosaveNameChanged(const QString& previous) override;
    void visibilityChanged() override;
    void lengthChanged() override;

private:
    FakeStatusBar& bar_;
    FakeStatusButton* button_;
    bool hasButton_ = true;
    bool removed_ = false;
};

}  // namespace quillon
