/*
 * Shows one error at a time, or nothing. `refresh` asks `message` for the first error that applies
 * to the page, then sets the text, the buttons and the visibility from it. Nothing here watches
 * the stores, so the owner must call `refresh` whenever an error, the page or the language may
 * have changed.
 */
#include "windows/settings/SettingsErrorBanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "mottos/store/MottoStore.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "reminders/system/SystemIntegration.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "windows/settings/DiagnosticsExportButton.h"
#include "windows/settings/SettingsContext.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

// The buttons get their captions only in `refresh`, which knows the language, so the banner starts
// hidden.
SettingsErrorBanner::SettingsErrorBanner(SettingsContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      icon_(new QLabel(QStringLiteral("⚠"))),
      message_(new QLabel),
      export_(new QPushButton),
      retry_(new QPushButton) {
    setObjectName(QStringLiteral("settings-error-banner"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    QPalette orange = icon_->palette();
    orange.setColor(QPalette::WindowText, settingsStyle::orange());
    icon_->setPalette(orange);
    icon_->setFont(settingsStyle::font(15));
    layout->addWidget(icon_, 0, Qt::AlignTop);
    message_->setObjectName(QStringLiteral("settings-error-message"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setFont(settingsStyle::font(12));
    layout->addWidget(message_, 1, Qt::AlignTop);
    export_->setObjectName(QStringLiteral("settings-error-export"));
    export_->setAutoDefault(false);
    retry_->setObjectName(QStringLiteral("settings-error-retry"));
    retry_->setAutoDefault(false);
    layout->addWidget(export_, 0, Qt::AlignTop);
    layout->addWidget(retry_, 0, Qt::AlignTop);
    connect(export_, &QPushButton::clicked, this, [this] {
        // The window is looked up at the click, so the export's dialogs get the window that holds
        // the banner at that time.
        if (context_.exportDiagnostics) context_.exportDiagnostics(window());
    });
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (context_.preferences) context_.preferences->reload();
    });
    hide();
}

// The order is the priority: preferences and system errors show on every page, the others only on
// their own. If both the preferences and the mottos have an error, the Motto page shows the
// preferences one; the motto error follows at the first refresh after that is cleared. Null stores
// and players are passed over.
std::optional<QString> SettingsErrorBanner::message(const SettingsContext& context, SettingsModule page) {
    if (context.preferences && context.preferences->error()) return context.preferences->error();
    if (context.system && context.system->error()) return context.system->error();
    if (page == SettingsModule::pomodoro && context.pomodoroSound && context.pomodoroSound->error()) {
        return context.pomodoroSound->error();
    }
    if (page == SettingsModule::todo && context.todoSound && context.todoSound->error()) return context.todoSound->error();
    if (page == SettingsModule::motto && context.mottos && context.mottos->error()) return context.mottos->error();
    return std::nullopt;
}

void SettingsErrorBanner::refresh(SettingsModule page, bool english) {
    const std::optional<QString> text = message(context_, page);
    setVisible(text.has_value());
    // While hidden, the banner keeps its old text and captions; they are replaced in the same call
    // that shows it again.
    if (!text) return;
    message_->setText(*text);
    showDiagnosticsExport(*export_, context_, english);
    retry_->setText(pick(english, "Retry", "重试"));
    // Retry only reloads the preferences, so it is offered only for their error. As that error
    // also comes first in `message`, a visible Retry belongs to the text shown; a system error
    // alone leaves it hidden.
    retry_->setVisible(context_.preferences && context_.preferences->error().has_value());
}

void SettingsErrorBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor fill = settingsStyle::orange();
    // At 7 percent opacity the fill is a faint tint, and the window's background shows through.
    fill.setAlphaF(0.07);
    painter.fillRect(rect(), fill);
}

}  // namespace quillon
