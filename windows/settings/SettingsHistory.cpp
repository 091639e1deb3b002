/*
 * Keeps the visited pages in a vector and moves an index through it, so only navigate() ever
 * discards entries.
 */
#include "windows/settings/SettingsHistory.h"

namespace quillon {

bool SettingsHistory::navigate(SettingsModule page) {
    if (current() == page) return false;
    // With pages A, B, C and index 1 this keeps A, B, and the new page lands at index 2.
    pages_.resize(static_cast<size_t>(index_) + 1);
    pages_.push_back(page);
    ++index_;
    return true;
}

bool SettingsHistory::back() {
    if (!canGoBack()) return false;
    --index_;
    return true;
}

bool SettingsHistory::forward() {
    if (!canGoForward()) return false;
    ++index_;
    return true;
}

}  // namespace quillon
