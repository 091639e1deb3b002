#pragma once
// The bar under the page that shows what went wrong: the first message present of
// the preferences store, the system integration, the current page's alert-sound
// player (Pomodoro and To-Do pages) and the motto store (Motto page). It offers
// "Export Diagnostics…" and, for a preferences error, "Retry", which reads the
// preferences file again. Without a message it is hidden.
#include <QWidget>
#include <optional>

#include "preferences/SettingEnums.h"

class QLabel;
class QPushButton;

namespace quillon {

struct SettingsContext;

class SettingsErrorBanner final : public QWidget {
    Q_OBJECT

public:
    SettingsErrorBanner(SettingsContext& context, QWidget* parent = nullptr);

    // The message that applies on `page`, if any.
    static std::optional<QString> message(const SettingsContext& context, SettingsModule page);
    // Redraws for `page` in the language given.
    void refresh(SettingsModule page, bool english);

    QLabel* messageLabel() const { return message_; }
    QPushButton* retryButton() const { return retry_; }
    QPushButton* exportButton() const { return export_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsContext& context_;
    QLabel* icon_;
    QLabel* message_;
    QPushButton* export_;
    QPushButton* retry_;
};

}  // namespace quillon
