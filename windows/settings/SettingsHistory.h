#pragma once
// The settings window's page history, as a browser keeps it: the pages visited,
// oldest first, and the current position. Never empty; no length limit.
// Navigating to the current page changes nothing; navigating elsewhere drops every
// forward entry and appends the page; Back and Forward move only the position.
#include <vector>

#include "preferences/SettingEnums.h"

namespace quillon {

class SettingsHistory {
public:
    explicit SettingsHistory(SettingsModule first) : pages_{first} {}

    SettingsModule current() const { return pages_[index_]; }
    const std::vector<SettingsModule>& pages() const { return pages_; }
    int index() const { return index_; }
    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < static_cast<int>(pages_.size()); }

    // True when the current page changed (and a change should be recorded).
    bool navigate(SettingsModule page);
    bool back();
    bool forward();

private:
    std::vector<SettingsModule> pages_;
    int index_ = 0;
};

}  // namespace quillon
