// The Motto page: how the displayed mottos show in the bar, how often they rotate,
// and where new mottos go. These live in the motto store, not the preferences:
// every change is one call of its `configure`, which restarts the rotation clock
// when a mode or interval is saved.
#include <QLabel>

#include "mottos/store/MottoStore.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "windows/settings/SettingsBindings.h"
#include "windows/settings/SettingsPages.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

namespace {

// The order of the tests decides the text. Horizontal comes first because its text holds for any
// number of mottos; the count is tested next, so it overrides the texts of the two rotating modes.
// With vertical mode and one displayed motto, the result is the "two or more" line, and the
// scrolling text appears only from the second motto on. The last return serves direct mode.
QString mottoHelp(const MottoSnapshot& snapshot, bool english) {
    if (snapshot.mode == MottoDisplayMode::horizontal) {
        return pick(english, "Arrange mottos in order. Show them still when they fit; otherwise loop to the left. Hover to pause.",
                    "按顺序横向排列；放得下时静态显示，超出宽度时向左循环滚动，悬停暂停。");
    }
    if (snapshot.itemsIn(MottoRegion::displayed).size() < 2) {
        return pick(english, "Rotation is available with two or more displayed mottos.", "展示内容少于两句时，无需切换。");
    }
    if (snapshot.mode == MottoDisplayMode::vertical) {
        return pick(english, "Scroll vertically through mottos in list order with an eased transition.",
                    "按展示列表顺序竖向滚动切换，使用缓入缓出动画。");
    }
    return pick(english, "Switch instantly through mottos in list order, without a transition.",
                "按展示列表顺序直接切换，不播放过渡动画。");
}

}  // namespace

// Builds the page without a parent and returns it to the caller. The store may be null, so each
// reader has a fallback and each writer does nothing without it. The callbacks capture the store
// pointer by value, because they run long after `inputs` has gone out of use here.
SettingsPage* buildMottoPage(const SettingsPageInputs& inputs) {
    const bool english = inputs.english;
    auto* page = new SettingsPage(SettingsModule::motto, english);
    MottoStore* store = inputs.context.mottos;

    // The footer text depends on the mode and the number of displayed mottos, so it starts empty
    // and the refresh callback below fills it in.
    SettingsSection* display = page->addSection(pick(english, "Menu Bar Display", "菜单栏展示"), QString());
    const QString modeTitle = pick(english, "Display mode", "展示方式");
    // Without a store the picker shows vertical, and a choice is dropped; the picker's own page
    // refresh then puts vertical back.
    QComboBox* mode = settingsBinding::picker<MottoDisplayMode>(
        *page,
        {{MottoDisplayMode::direct, pick(english, "Direct switch", "直接切换")},
         {MottoDisplayMode::vertical, pick(english, "Vertical scroll", "竖向滚动")},
         {MottoDisplayMode::horizontal, pick(english, "Horizontal display", "横向展示")}},
        [store] { return store ? store->snapshot().mode : MottoDisplayMode::vertical; },
        [store](MottoDisplayMode value) {
            if (store) store->configure(value);
        },
        modeTitle);
    mode->setObjectName(QStringLiteral("motto-display-mode"));
    display->add(new SettingsRow(modeTitle, std::nullopt, mode));

    std::vector<std::pair<int, QString>> intervals;
    // Both limits are inclusive, as far as the steps reach the maximum exactly. The list holds
    // only these steps, so a stored interval that lies between two of them leaves the picker with
    // no entry selected.
    for (int seconds = MottoSnapshot::kMinimumInterval; seconds <= MottoSnapshot::kMaximumInterval;
         seconds += MottoSnapshot::kIntervalStep) {
        intervals.emplace_back(seconds, QString::number(seconds) + (english ? QStringLiteral(" sec") : QStringLiteral(" 秒")));
    }
    const QString intervalTitle = pick(english, "Rotation interval", "切换间隔");
    QComboBox* interval = settingsBinding::picker<int>(
        *page, intervals, [store] { return store ? store->snapshot().interval : 15; },
        [store](int seconds) {
            // The empty first argument stands for the mode, so this call hands over an interval
            // and no mode. The switch below skips two arguments in the same way.
            if (store) store->configure(std::nullopt, seconds);
        },
        intervalTitle);
    interval->setObjectName(QStringLiteral("motto-rotation-interval"));
    auto* intervalRow = new SettingsRow(intervalTitle, std::nullopt, interval);
    display->add(intervalRow);

    SettingsSection* content = page->addSection(pick(english, "New Content", "新增内容"));
    const QString newTitle = pick(english, "Show new mottos in the menu bar", "新增座右铭默认在菜单栏展示");
    // This uses the plain toggle and not the preference one, because the value lives in the motto
    // store. A null store reads as off.
    SettingsSwitch* showNew = settingsBinding::toggle(
        *page, newTitle, [store] { return store && store->snapshot().showNewMottosInMenuBar; },
        [store](bool shown) {
            if (store) store->configure(std::nullopt, std::nullopt, shown);
        });
    showNew->setObjectName(QStringLiteral("motto-new-default-display"));
    content->add(new SettingsRow(newTitle,
                                 pick(english, "Applies to new mottos only. Drag existing items to change where they appear.",
                                      "仅影响之后新增的座右铭，已有条目可通过拖拽调整。"),
                                 showNew));

    // Adjusts what depends on the store's state beyond the controls' own values. The snapshot is
    // fetched anew on each run and its reference is not kept past it. With no store the callback
    // returns at once, leaving the rows and the footer as they were built.
    page->onRefresh([store, english, display, intervalRow, interval, mode, showNew] {
        if (!store) return;
        const bool writable = store->isWritable();
        const MottoSnapshot& snapshot = store->snapshot();
        intervalRow->setVisible(snapshot.mode != MottoDisplayMode::horizontal);
        // The limit of two must match the one in `mottoHelp`: with one displayed motto in direct
        // or vertical mode the picker is greyed out, and the footer gives the reason.
        interval->setEnabled(writable && snapshot.itemsIn(MottoRegion::displayed).size() >= 2);
        if (display->footer()) display->footer()->setText(mottoHelp(snapshot, english));
        // A store that could not read its file changes nothing: its controls stay put.
        mode->setEnabled(writable);
        showNew->setEnabled(writable);
    });
    return page;
}

}  // namespace quillon
