/*
 * Runs the welcome flow between the presentation, the window, the hint and the application.
 * makeWindow() installs the callbacks through which user actions arrive here, and failures go back
 * as messages on the presentation. The finished state is saved before the window may go away, so a
 * failed save leaves it open. resumeAfterSettings_ marks a visit to the settings that should lead
 * back here, and recoveryTimer_ polls for an item that was just switched back on. Deferred calls
 * hold a QPointer to the controller and test it again when they run.
 */
#include "windows/welcome/WelcomeController.h"

#include <QApplication>
#include <QScreen>

#include "core/log/DiagnosticLog.h"
#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/session/activation/ActivationPolicyController.h"
#include "preferences/PreferencesStore.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "windows/welcome/WelcomeAnchor.h"
#include "windows/welcome/WelcomeLayout.h"
#include "windows/welcome/WelcomeMenuBarHint.h"
#include "windows/welcome/WelcomePresentation.h"
#include "windows/welcome/WelcomeTexts.h"
#include "windows/welcome/WelcomeView.h"
#include "windows/welcome/WelcomeWindow.h"

namespace quillon {

namespace {

const QString kOpenWelcome = QStringLiteral("open_welcome");
const QString kFinishWelcome = QStringLiteral("finish_welcome");
const QString kWelcomeClosed = QStringLiteral("welcome_closed");
const QString kWelcomeReason = QStringLiteral("welcome");

std::vector<SettingsModule> catalogue() {
    return {WelcomeCatalog::modules.begin(), WelcomeCatalog::modules.end()};
}

}  // namespace

WelcomeController::WelcomeController(QuillonTodoApp& delegate, const QString& dataFolder, WelcomeState::FileAccess files)
    : app_(delegate),
      state_(dataFolder, &delegate.log(), std::move(files)),
      presentation_(std::make_unique<WelcomePresentation>()),
      hint_(std::make_unique<WelcomeMenuBarHint>()) {}

// The hooks are replaced because their QPointer guards do not help here: QObject clears those in
// its own destructor, which runs after this body and after the members are destroyed. Without
// this, a window or hint closing during teardown would call into a half-destroyed controller.
WelcomeController::~WelcomeController() {
    recoveryTimer_.reset();
    hint_->didClose = [] {};
    if (window_) {
        window_->willClose = [] {};
        window_->shouldClose = [] { return true; };
    }
}

// Asked anew on each call instead of being stored, so texts follow a language change from the next
// call on.
bool WelcomeController::english() const {
    return app_.preferences().isEnglish();
}

void WelcomeController::record(const QString& event, const LogFields& fields) const {
    app_.log().record(kModule, event, logLevel::info, fields);
}

void WelcomeController::makeWindow() {
    QPointer<WelcomeController> self(this);
    WelcomePresentation& presentation = *presentation_;
    presentation.open = [self](SettingsModule module) { return self && self->useFromWelcome(module); };
    presentation.dismiss = [self] {
        if (self) self->finishWelcome(true);
    };
    presentation.start = [self] {
        if (self) self->startFromWelcome();
    };
    presentation.customize = [self] {
        if (self) self->customize();
    };
    presentation.recover = [self] {
        if (self) self->recover();
    };
    hint_->didClose = [self] {
        if (self) self->app_.restoreWindowActivationPolicy();
    };

    view_ = new WelcomeView(app_.preferences(), presentation, catalogue(), &app_.style());
    window_ = std::make_unique<WelcomeWindow>(view_);
    window_->setWindowTitle(WelcomeTexts::windowTitle(english()));
    window_->dismissWelcome = [self] {
        if (self) self->finishWelcome(true);
    };
    // With the controller gone there is no state left to save, so the close is allowed.
    window_->shouldClose = [self] { return !self || self->windowShouldClose(); };
    window_->willClose = [self] {
        if (self) self->windowWillClose();
    };
    // Sized before it is placed, since centring uses the final width and height: 780 × 540 puts
    // the corner 390 left of and 270 above the screen's centre.
    WelcomeLayout::resize(*window_, int(WelcomeCatalog::modules.size()), false);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window_->move(area.center() - QPoint(window_->width() / 2, window_->height() / 2));
    }
    // The window follows the message's height once the view has seen the change; a
    // change superseded before then does nothing.
    connect(presentation_.get(), &WelcomePresentation::messageChanged, this, [self] {
        if (!self) return;
        const std::optional<QString> seen = self->presentation_->message();
        QMetaObject::invokeMethod(
            self.data(),
            [self, seen] {
                if (!self || !self->window_ || self->presentation_->message() != seen) return;
                // Four modules make two rows of 96, so the height is 192 + 250 + 30 + 36 + 32 =
                // 540, or 604 with a message.
                WelcomeLayout::resize(*self->window_, int(WelcomeCatalog::modules.size()), seen.has_value());
            },
            Qt::QueuedConnection);
    });
}

void WelcomeController::show() {
    // The window is coming up now, so a later close of the settings must not bring it up again.
    resumeAfterSettings_ = false;
    app_.closePanels(kOpenWelcome);
    presentation_->clear();
    if (!window_) makeWindow();
    // The window is kept between showings, so a title set in an earlier language has to be
    // renewed.
    window_->setWindowTitle(WelcomeTexts::windowTitle(english()));
    app_.activation().setPolicy(ActivationPolicy::regular);
    window_->show();
    window_->raise();
    window_->activateWindow();
    view_->setFocus();
}

void WelcomeController::raise() {
    if (!window_ || !window_->isVisible()) return;
    window_->raise();
    window_->activateWindow();
}

bool WelcomeController::isWindowVisible() const {
    return window_ && window_->isVisible();
}

bool WelcomeController::isHintShown() const {
    return hint_->isShown();
}

void WelcomeController::dismissHint() {
    hint_->dismiss();
}

// Answers whether the welcome takes over after the settings close. The flag is used up here, so a
// second call answers false until customize() sets it again. Showing is queued and happens after
// the caller has returned; unlike show(), it leaves the presentation's message alone.
bool WelcomeController::settingsWindowClosing() {
    if (!resumeAfterSettings_) return false;
    resumeAfterSettings_ = false;
    QPointer<WelcomeController> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || !self->window_) return;
            self->window_->show();
            self->window_->raise();
            self->window_->activateWindow();
            self->app_.restoreWindowActivationPolicy();
        },
        Qt::QueuedConnection);
    return true;
}

// Gives nullopt for a null or hidden slot, and an anchor with usable false for a visible item
// whose position cannot be used. The callers here treat both as no place to anchor.
std::optional<WelcomeController::Anchor> WelcomeController::anchorOf(MenuBarSlot* slot) const {
    if (!slot || !slot->isVisible()) return std::nullopt;
    StatusBar& bar = app_.statusBar();
    StatusButton* button = slot->button();
    if (!bar.reportsGeometry()) {
        // No frames in the tray: the top right of the main screen stands in for the item.
        const std::optional<ScreenInfo> screen = bar.mainScreen();
        if (!screen) return std::nullopt;
        const QRectF area = screen->visibleFrame;
        const double side = bar.thickness();
        // An area whose right edge is 1440 and top is 25, with a thickness of 24, gives a frame at
        // x 1416, y 25, 24 wide and 1 high.
        return Anchor{button, QRectF(area.right() - side, area.top(), side, 1), area, true};
    }
    Anchor anchor{button, {}, {}, false};
    const std::optional<QRectF> frameUp = slot->screenFrame();
    const std::optional<StatusItemWindow> window = button ? button->window() : std::nullopt;
    if (!frameUp || !window || !window->screen) return anchor;
    const YUpCoordinates coordinates = bar.coordinates();
    // The slot reports its frame y-up and the screen its frames y-down. The hint is placed y-down,
    // while the usability test takes both frames y-up, hence one conversion in each direction.
    anchor.frame = coordinates.toYDown(*frameUp);
    anchor.availableArea = window->screen->visibleFrame;
    anchor.usable = WelcomeAnchor::isUsable(*frameUp, coordinates.toYUp(window->screen->frame),
                                            window->screen->topSafeAreaInset);
    return anchor;
}

std::optional<WelcomeController::Anchor> WelcomeController::hintAnchor() const {
    MenuBarStatusItems* items = app_.statusItems();
    if (!items) return std::nullopt;
    std::vector<MenuBarSlot*> candidates{items->menuBar().app()};
    for (SettingsModule module : kFeatureModules) candidates.push_back(items->menuBar().slot(module));
    // Null and hidden slots need no check of their own, as anchorOf() answers nullopt for them.
    for (MenuBarSlot* candidate : candidates) {
        const std::optional<Anchor> anchor = anchorOf(candidate);
        if (anchor && anchor->usable) return anchor;
    }
    return std::nullopt;
}

// Answers true only if the module's panel is really visible after showPanel(), and only then
// records the event.
bool WelcomeController::useFromWelcome(SettingsModule module) {
    const bool en = english();
    MenuBarStatusItems* items = app_.statusItems();
    MenuBarSlot* slot = items ? items->menuBar().slot(module) : nullptr;
    if (!slot || !slot->isVisible()) {
        // The second argument tells whether the preferences hide the module, the one cause that
        // recover() can undo by itself.
        presentation_->unavailable(module, app_.preferences().value().hiddenModules.count(module) > 0, en);
        return false;
    }
    const std::optional<Anchor> anchor = anchorOf(slot);
    if (!anchor || !anchor->usable) {
        presentation_->unavailable(module, false, en);
        return false;
    }
    app_.showPanel(module, kWelcomeReason);
    const ModulePanel* panel = app_.panel(module);
    if (panel && panel->isVisible()) {
        record(QStringLiteral("module.opened"), {{QStringLiteral("module"), caseName(module)}});
        return true;
    }
    return false;
}

// Saves first and hides afterwards: when the save fails, nothing has been closed and the user can
// try again. Once the state is no longer pending, nothing is written. Pass false for
// restoreActivation when another window follows at once and the caller restores the policy itself.
bool WelcomeController::finishWelcome(bool restoreActivation) {
    if (state_.pending() && !state_.finish()) {
        presentation_->setMessage(WelcomePresentation::notSavedText(english()));
        return false;
    }
    app_.closePanels(kFinishWelcome);
    resumeAfterSettings_ = false;
    if (window_) window_->hide();
    if (restoreActivation) app_.restoreWindowActivationPolicy();
    return true;
}

void WelcomeController::startFromWelcome() {
    presentation_->clear();
    const bool en = english();
    // Looked up before finishing, so that without a place for the hint the welcome stays open and
    // unfinished.
    const std::optional<Anchor> anchor = hintAnchor();
    if (!anchor) {
        presentation_->menuBarUnavailable(en);
        return;
    }
    if (!finishWelcome(false)) return;
    if (hint_->show(anchor->button.data(), anchor->frame, anchor->availableArea, en)) {
        if (!state_.menuBarHintSeen()) state_.markMenuBarHintSeen();
        app_.restoreWindowActivationPolicy();
        record(QStringLiteral("started"));
        return;
    }
    // The hint failed after the window was hidden, so the window returns. The message must come
    // after show(), which clears the presentation.
    show();
    presentation_->menuBarUnavailable(en);
}

void WelcomeController::customize() {
    // Set before the settings open, for settingsWindowClosing() to find when they close.
    resumeAfterSettings_ = true;
    app_.openSettings(SettingsModule::menuBar);
}

void WelcomeController::recover() {
    const std::optional<WelcomeRecovery> recovery = presentation_->recovery();
    if (!recovery) return;
    if (recovery->kind != WelcomeRecovery::Kind::disabled || !recovery->module) {
        // This is the callback installed in makeWindow(), so it ends in customize() above.
        presentation_->customize();
        return;
    }
    const SettingsModule module = *recovery->module;
    app_.preferences().update([module](Preferences& value) { value.hiddenModules.erase(module); },
                              QStringLiteral("showWelcome()"));
    // The item comes back once the new preferences are applied; try until it can anchor.
    recoveryAttempt_ = 0;
    // Replacing the timer drops any earlier recovery that is still polling, so one module is
    // waited for at a time.
    recoveryTimer_ = app_.timers().makeTimer();
    QPointer<WelcomeController> self(this);
    recoveryTimer_->setCallback([self, module] {
        if (self) self->recoveryCheck(module);
    });
    recoveryTimer_->start(kRecoveryInterval, true);
}

// One timer tick. Ticks one to four return while the item is not ready, raising recoveryAttempt_
// from 0 to 4; the fifth finds 4 < 4 false and goes on. The module is therefore handed to the
// presentation after at most kRecoveryChecks ticks, ready or not.
void WelcomeController::recoveryCheck(SettingsModule module) {
    const WelcomeRecovery expected = WelcomeRecovery::disabled(module);
    const auto stop = [this] {
        if (recoveryTimer_) recoveryTimer_->stop();
    };
    // The user may have closed the window or moved on to another message meanwhile; opening a
    // panel then would come as a surprise.
    if (!isWindowVisible() || presentation_->recovery() != expected) {
        stop();
        return;
    }
    MenuBarStatusItems* items = app_.statusItems();
    const std::optional<Anchor> anchor = anchorOf(items ? items->menuBar().slot(module) : nullptr);
    const bool ready = anchor && anchor->usable;
    if (!ready && recoveryAttempt_ < kRecoveryChecks - 1) {
        ++recoveryAttempt_;
        return;
    }
    stop();
    presentation_->use(module, english());
}

// Answers the window's question whether it may close. A failed save refuses, leaving the window up
// with the message. Nothing is hidden here, because the close itself follows.
bool WelcomeController::windowShouldClose() {
    if (state_.pending() && !state_.finish()) {
        presentation_->setMessage(WelcomePresentation::notSavedText(english()));
        return false;
    }
    return true;
}

void WelcomeController::windowWillClose() {
    app_.closePanels(kWelcomeClosed);
    resumeAfterSettings_ = false;
    QPointer<WelcomeController> self(this);
    // Queued so that the policy is restored after the handler of the closing window has returned.
    QMetaObject::invokeMethod(
        this, [self] {
            if (self) self->app_.restoreWindowActivationPolicy();
        },
        Qt::QueuedConnection);
}

WelcomeFlowFactory welcomeFlowFactory() {
    return [](QuillonTodoApp& delegate, const QString& dataFolder) -> std::unique_ptr<WelcomeFlow> {
        return std::make_unique<WelcomeController>(delegate, dataFolder);
    };
}

}  // namespace quillon
