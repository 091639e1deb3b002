// The System Status page: how often the figures are sampled (one interval for the
// bar item and the panel), and what Quick Clean does, with its help popover. Quick
// Clean itself runs only from the panel.
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "preferences/PreferencesStore.h"
#include "system-status/model/SystemMetricText.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "windows/settings/SettingsBindings.h"
#include "windows/settings/SettingsPages.h"
#include "windows/settings/SettingsText.h"
#include "windows/settings/SystemStatusHelp.h"

namespace quillon {

using settingsText::pick;

// The page is returned without a parent, so the caller has to take ownership of it. The context's
// preferences pointer is dereferenced at once and must be set.
SettingsPage* buildSystemStatusPage(const SettingsPageInputs& inputs) {
    const bool english = inputs.english;
    PreferencesStore& store = *inputs.context.preferences;
    auto* page = new SettingsPage(SettingsModule::systemStatus, english);

    SettingsSection* refresh = page->addSection(pick(english, "Data Refresh", "数据刷新"));
    std::vector<std::pair<SystemRefreshInterval, QString>> intervals;
    for (SystemRefreshInterval interval : kAllSystemRefreshIntervals) intervals.emplace_back(interval, title(interval, english));
    const QString intervalTitle = pick(english, "Refresh interval", "刷新频率");
    // The callbacks below run long after this function has returned, so they capture copies of
    // these two pointers instead of references to its locals. The store must therefore outlive the
    // page.
    PreferencesStore* target = &store;
    SettingsPage* owner = page;
    QComboBox* picker = settingsBinding::picker<SystemRefreshInterval>(
        *page, intervals, [target] { return target->value().systemRefreshInterval; },
        [owner, target](SystemRefreshInterval interval) {
            // The change is passed as a function that sets one field, which leaves the other
            // preferences as they are.
            settingsBinding::write(
                *owner, *target, [interval](Preferences& value) { value.systemRefreshInterval = interval; },
                QStringLiteral("body"));
        },
        intervalTitle);
    picker->setObjectName(QStringLiteral("system-refresh-interval"));
    // The row and the picker share one title string, so they cannot drift apart in either
    // language. labelPickers() later compares a picker's accessible name with its row's title to
    // decide whether that title can serve as its label.
    refresh->add(new SettingsRow(intervalTitle, pick(english, "Updates the menu bar and panel together", "菜单栏与面板同步更新"),
                                 picker));

    SettingsSection* clean = page->addSection(pick(english, "Quick Clean", "快速清理"));
    auto* block = new QWidget;
    // Constructing the layout on the block makes the block the parent of each widget added to the
    // stack.
    auto* stack = new QVBoxLayout(block);
    stack->setContentsMargins(12, 10, 12, 10);
    stack->setSpacing(10);
    auto* sentence = new QLabel(pick(english,
                                     "Remove old caches, logs and temporary files to free storage, keeping personal files intact.",
                                     "清理过期缓存、日志和临时文件，释放存储空间，不影响个人文件。"));
    sentence->setFont(settingsStyle::font(13));
    // An unwrapped label would ask for the width of the whole sentence and could force the page
    // that wide.
    sentence->setWordWrap(true);
    // Only the text role changes in this copy of the label's palette. The colour is read once,
    // from the scheme in force while the page is being built.
    QPalette secondary = sentence->palette();
    secondary.setColor(QPalette::WindowText, settingsStyle::secondary());
    sentence->setPalette(secondary);
    stack->addWidget(sentence);
    // The alignment keeps the button at its own width; otherwise it would stretch across the
    // column and take clicks far from its text.
    stack->addWidget(new SystemStatusHelpButton(english), 0, Qt::AlignLeft);
    clean->add(block);
    return page;
}

}  // namespace quillon
