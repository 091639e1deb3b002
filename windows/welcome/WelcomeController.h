#pragma once
// The application delegate's side of the first-run welcome: it owns the welcome
// state, the presentation, the window (made on first showing, then kept) and the
// menu-bar hint, and wires the window's buttons to the delegate: "Try It" opens a
// module's panel under its item (or explains why it cannot and offers a
// recovery), "Get Started" finishes the welcome and points the hint at the first
// usable item (the app's own first), "Customize Menu Bar…" opens the settings on
// their menu-bar page and comes back when they close, Escape and the close button
// finish the welcome. A failed save keeps the window open with a retry message.
//
// Items anchor where the bar reports their frames (the strip). The tray reports
// none: there the top right of the main screen's available area stands in for
// every visible item, so the hint still has a place. GUI thread only.
#include <QPointer>
#include <QRectF>
#include <memory>
#include <optional>

#include "core/log/LogRecord.h"
#include "platform/foundation/Timer.h"
#include "preferences/SettingEnums.h"
#include "shell/app/WelcomeFlow.h"
#include "windows/welcome/WelcomeState.h"

namespace quillon {

class MenuBarSlot;
class StatusButton;
class WelcomeMenuBarHint;
class WelcomePresentation;
class WelcomeView;
class WelcomeWindow;

class WelcomeController final : public QObject, public WelcomeFlow {
    Q_OBJECT

public:
    static inline const QString kModule = QStringLiteral("onboarding");
    static constexpr double kRecoveryInterval = 0.08;
    static constexpr int kRecoveryChecks = 5;

    WelcomeController(QuillonTodoApp& delegate, const QString& dataFolder,
                      WelcomeState::FileAccess files = WelcomeState::FileAccess::real());
    ~WelcomeController() override;

    // WelcomeFlow
    bool isPending() const override { return state_.pending(); }
    void show() override;
    void raise() override;
    bool isWindowVisible() const override;
    bool isHintShown() const override;
    void dismissHint() override;
    bool settingsWindowClosing() override;

    // The presentation's callbacks.
    bool useFromWelcome(SettingsModule module);
    void startFromWelcome();
    bool finishWelcome(bool restoreActivation);
    void recover();
    void customize();

    // Where an item can anchor the hint or a panel: its button (null in the tray),
    // its frame on screen (y-down) and the available area of its screen.
    struct Anchor {
        QPointer<StatusButton> button;
        QRectF frame;
        QRectF availableArea;
        bool usable = false;
    };
    std::optional<Anchor> anchorOf(MenuBarSlot* slot) const;
    // The first visible, usable item: the app's own, then the modules in their fixed order.
    std::optional<Anchor> hintAnchor() const;

    WelcomeState& state() { return state_; }
    WelcomePresentation& presentation() const { return *presentation_; }
    WelcomeWindow* window() const { return window_.get(); }
    WelcomeView* view() const { return view_; }
    WelcomeMenuBarHint& hint() const { return *hint_; }
    bool resumesAfterSettings() const override { return resumeAfterSettings_; }

private:
    void makeWindow();
    bool english() const;
    bool windowShouldClose();
    void windowWillClose();
    void recoveryCheck(SettingsModule module);
    void record(const QString& event, const LogFields& fields = {}) const;

    QuillonTodoApp& app_;
    WelcomeState state_;
    std::unique_ptr<WelcomePresentation> presentation_;
    std::unique_ptr<WelcomeMenuBarHint> hint_;
    std::unique_ptr<WelcomeWindow> window_;
    WelcomeView* view_ = nullptr;
    bool resumeAfterSettings_ = false;
    std::unique_ptr<Timer> recoveryTimer_;
    int recoveryAttempt_ = 0;
};

// The factory the entry point hands the delegate.
WelcomeFlowFactory welcomeFlowFactory();

}  // namespace quillon
