/*
 * Holds the current failure message and the recovery beside it, and builds both from the kind of
 * trouble met. Changes go through the two setters, which signal only a real change, so a listener
 * that redraws on either signal does no needless work. An attempt to open a panel first wipes the
 * previous outcome, then leaves the `open` callback to explain a failure.
 */
#include "windows/welcome/WelcomePresentation.h"

namespace quillon {

WelcomePresentation::WelcomePresentation(QObject* parent) : QObject(parent) {}

void WelcomePresentation::setMessage(std::optional<QString> message) {
    if (message == message_) return;
    message_ = std::move(message);
    emit messageChanged();
}

void WelcomePresentation::setRecovery(std::optional<WelcomeRecovery> recovery) {
    if (recovery == recovery_) return;
    recovery_ = recovery;
    emit recoveryChanged();
}

void WelcomePresentation::clear() {
    setMessage(std::nullopt);
    setRecovery(std::nullopt);
}

void WelcomePresentation::use(SettingsModule module, bool english) {
    // Without this, a message left from an earlier attempt would pass for one that `open` has just
    // set, and the generic text would be skipped.
    clear();
    if (open(module)) return;
    // A message set by `open` itself says more than the generic one.
    if (!message_) setMessage(openFailedText(english));
}

void WelcomePresentation::unavailable(SettingsModule module, bool disabled, bool english) {
    // The recovery is in place before the message, so a listener that hears messageChanged already
    // finds the matching module in recovery().
    setRecovery(disabled ? WelcomeRecovery::disabled(module) : WelcomeRecovery::outsideVisibleArea(module));
    const QString title = localizedTitle(module, english);
    if (disabled) {
        setMessage(english ? title + QStringLiteral(" is turned off in the menu bar.")
                           : QStringLiteral("「") + title + QStringLiteral("」的菜单栏入口已关闭。"));
    } else {
        setMessage(english ? title + QStringLiteral(" isn’t in the visible menu bar area. Make room, then try again.")
                           : QStringLiteral("「") + title + QStringLiteral("」当前不在菜单栏可见区域。请腾出空间后重试。"));
    }
}

void WelcomePresentation::menuBarUnavailable(bool english) {
    setRecovery(WelcomeRecovery::menuBarUnavailable());
    setMessage(english ? QStringLiteral("Make room in the menu bar, then try again.")
                       : QStringLiteral("请为菜单栏腾出空间，再试一次。"));
}

QString WelcomePresentation::openFailedText(bool english) {
    return english ? QStringLiteral("Couldn’t open this panel. Please try again.")
                   : QStringLiteral("暂时无法打开面板，请重试。");
}

QString WelcomePresentation::notSavedText(bool english) {
    return english ? QStringLiteral("Couldn’t save your welcome preference. Please try again.")
                   : QStringLiteral("未能保存欢迎页状态，请重试。");
}

}  // namespace quillon
