// The Quick Launch page: how pinned shortcuts are drawn in the bar, and which
// browser opens web shortcuts (the desktop's default first, then the installed
// browsers; a stored browser that is gone stays listed as unavailable).
#include "preferences/PreferencesStore.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "windows/settings/SettingsBindings.h"
#include "windows/settings/SettingsPages.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

namespace {

// Names browser writes in the store's update call; the display style picker on this page uses the
// default binding event.
const QString kPageEvent = QStringLiteral("quickLaunchPage");

// The browser picker: "System Default Browser" (empty value), a separator, the
// browsers, and the unavailable entry while the stored ID is none of them.
QComboBox* browserPicker(SettingsPage& page, PreferencesStore& store, const std::vector<QuickLaunchBrowser>& browsers,
                         const Workspace* workspace, bool english) {
    // Built by hand because the shared picker maps a row index to a fixed list of options. Here
    // the separator and the unavailable entry shift the rows and the list can change at a refresh,
    // so each entry carries its browser ID as item data.
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("quick-launch-browser"));
    combo->setAccessibleName(pick(english, "Browser", "浏览器"));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    PreferencesStore* target = &store;
    SettingsPage* owner = &page;
    // `activated` is sent for a user's choice and not when code sets the index, so the refresh
    // below cannot cause a write.
    QObject::connect(combo, &QComboBox::activated, combo, [owner, target, combo](int index) {
        // Copied out before the write, because the write refreshes the page and that clears the
        // combo box and its item data.
        const QString chosen = combo->itemData(index).toString();
        settingsBinding::write(
            *owner, *target,
            [chosen](Preferences& value) {
                // The default entry is stored as no value, so an empty ID never reaches the record
                // from here.
                value.quickLaunchBrowserID = chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
            },
            kPageEvent);
    });
    // The refresh callback outlives the `browsers` reference, so IDs, names and icons are copied.
    // The two vectors run in parallel and must grow together. A changed browser list shows only
    // once the page is built again.
    std::vector<std::pair<QString, QString>> entries;
    std::vector<QIcon> icons;
    for (const QuickLaunchBrowser& browser : browsers) {
        entries.emplace_back(browser.id, browser.name);
        icons.push_back(workspace ? browser.icon(*workspace) : QIcon());
    }
    page.onRefresh([combo, target, entries, icons, english] {
        // Clearing and refilling moves the current index several times; blocking keeps those steps
        // from being signalled.
        const QSignalBlocker block(combo);
        const std::optional<QString> stored = target->value().quickLaunchBrowserID;
        combo->clear();
        combo->addItem(pick(english, "System Default Browser", "系统默认浏览器"), QString());
        combo->insertSeparator(1);
        bool listed = false;
        for (size_t index = 0; index < entries.size(); ++index) {
            combo->addItem(icons[index], entries[index].second, entries[index].first);
            if (stored && entries[index].first == *stored) listed = true;
        }
        // With two installed browsers and a stored ID that matches neither, the rows are default
        // 0, separator 1, browsers 2 and 3, and this entry 4. Since it carries the stored ID, the
        // lookup below finds row 4 and refreshing does not alter the preference.
        if (stored && !listed) combo->addItem(pick(english, "Selected Browser Unavailable", "所选浏览器不可用"), *stored);
        // With nothing stored, the lookup uses the empty value and finds the default entry in row
        // 0.
        combo->setCurrentIndex(combo->findData(stored.value_or(QString())));
    });
    return combo;
}

}  // namespace

SettingsPage* buildQuickLaunchPage(const SettingsPageInputs& inputs) {
    const bool english = inputs.english;
    PreferencesStore& store = *inputs.context.preferences;
    auto* page = new SettingsPage(SettingsModule::quickLaunch, english);

    SettingsSection* appearance = page->addSection(
        pick(english, "Menu Bar Appearance", "菜单栏展示"),
        pick(english, "Applies to pinned shortcuts and takes effect immediately.", "仅影响固定在菜单栏的快捷项，切换后立即生效。"));
    std::vector<std::pair<QuickLaunchDisplayMode, QString>> styles;
    for (QuickLaunchDisplayMode mode : kAllQuickLaunchDisplayModes) styles.emplace_back(mode, title(mode, english));
    QComboBox* style = settingsBinding::preferencePicker<QuickLaunchDisplayMode>(
        *page, store, &Preferences::quickLaunchDisplay, styles, pick(english, "Shortcut display style", "快捷项显示方式"));
    style->setObjectName(QStringLiteral("quick-launch-display-style"));
    auto* styleRow = new SettingsRow(pick(english, "Display style", "显示方式"), QString(), style);
    appearance->add(styleRow);
    PreferencesStore* target = &store;
    // The row's explanation depends on the chosen style, so it is created empty and set at each
    // refresh, including the one that follows a new choice.
    page->onRefresh([styleRow, target, english] { styleRow->setDetail(detail(target->value().quickLaunchDisplay, english)); });

    SettingsSection* applications = page->addSection(pick(english, "Default Applications", "默认程序"));
    applications->add(new SettingsRow(
        pick(english, "Browser", "浏览器"),
        pick(english, "Only for webpages in Quick Launch. Does not change your system default browser.",
             "仅用于快捷启动中的网页，不更改系统默认浏览器。"),
        browserPicker(*page, store, inputs.browsers, inputs.context.workspace, english)));
    return page;
}

}  // namespace quillon
