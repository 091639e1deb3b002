#pragma once
// The welcome window's model between its view and the application delegate: the
// message under the module grid with the recovery that goes with it, the five
// callbacks the view's buttons reach the delegate through, and the operations that
// build the bilingual failure messages. One per process; GUI thread only.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "preferences/SettingEnums.h"
#include "windows/welcome/WelcomeRecovery.h"

namespace quillon {

class WelcomePresentation final : public QObject {
    Q_OBJECT

public:
    explicit WelcomePresentation(QObject* parent = nullptr);

    const std::optional<QString>& message() const { return message_; }
    const std::optional<WelcomeRecovery>& recovery() const { return recovery_; }
    // Each publishes only a changed value.
    void setMessage(std::optional<QString> message);
    void setRecovery(std::optional<WelcomeRecovery> recovery);
    void clear();

    // Tries to open the module's panel from the window; true when it is then open.
    std::function<bool(SettingsModule)> open = [](SettingsModule) { return false; };
    // The settings window on its menu-bar page.
    std::function<void()> customize = [] {};
    // Closes the welcome for good.
    std::function<void()> dismiss = [] {};
    // "Get Started".
    std::function<void()> start = [] {};
    // Carries out the current recovery.
    std::function<void()> recover = [] {};

    // Clears the message, then opens the module; a failure `open` did not explain
    // gets the generic retry message.
    void use(SettingsModule module, bool english);
    // The module's item is off (`disabled`) or not in a usable place.
    void unavailable(SettingsModule module, bool disabled, bool english);
    // No item can anchor the hint.
    void menuBarUnavailable(bool english);

    static QString openFailedText(bool english);
    static QString notSavedText(bool english);

signals:
    void messageChanged();
    void recoveryChanged();

private:
    std::optional<QString> message_;
    std::optional<WelcomeRecovery> recovery_;
};

}  // namespace quillon
