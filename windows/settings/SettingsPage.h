#pragma once
// A page of the settings window: a column of sections built once in one language.
// Controls register how they read their value (`onRefresh`); the window calls
// `refresh()` whenever a store or player it shows publishes, and every control
// calls it after its own write, so a refused write springs back to the stored value.
// A change of language builds the page anew instead.
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "preferences/SettingEnums.h"

class QVBoxLayout;

namespace quillon {

class SettingsSection;

class SettingsPage : public QWidget {
    Q_OBJECT

public:
    SettingsPage(SettingsModule module, bool english, QWidget* parent = nullptr);

    SettingsModule module() const { return module_; }
    bool english() const { return english_; }

    SettingsSection* addSection(const QString& header, const std::optional<QString>& footer = std::nullopt);
    // Any view placed between sections (the About page's content, say).
    void addWidget(QWidget* widget);
    // Runs `read` now and on every refresh.
    void onRefresh(std::function<void()> read);
    // Re-reads every control from the stores (later passes of a refresh that a
    // refresh itself asked for are merged into it).
    void refresh();

private:
    SettingsModule module_;
    bool english_;
    QVBoxLayout* layout_;
    std::vector<std::function<void()>> readers_;
    bool refreshing_ = false;
};

}  // namespace quillon
