#pragma once
// What a panel toast shows and does: one line of text, the leading mark (a named
// symbol, the check mark by default, or the warning triangle), an optional action
// button and the close button.
#include <QString>
#include <functional>
#include <optional>

namespace quillon {

struct PanelToastContent {
    QString message;
    bool warning = false;                         // the warning triangle instead of the symbol
    std::optional<QString> actionTitle;           // none hides the action button
    std::optional<QString> symbol;                // none means "checkmark"
    bool showsDismiss = true;
    std::optional<QString> accessibilityMessage;  // announced instead of the message when given
    std::function<void()> action;
    std::function<void()> dismiss;
};

}  // namespace quillon
