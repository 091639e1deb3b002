/*
 * Holds a status item's state and works out its width. Each setter ignores an unchanged value,
 * otherwise stores the new one before calling its hook, so an override already reads the new
 * state.
 */
#include "platform/menubar/StatusItem.h"

#include <algorithm>

#include "platform/menubar/StatusButton.h"

namespace quillon {

StatusItem::StatusItem(QString autosaveName, double length, QObject* parent)
    : QObject(parent), autosaveName_(std::move(autosaveName)), length_(length) {}

void StatusItem::setAutosaveName(const QString& name) {
    if (autosaveName_ == name) return;
    const QString previous = autosaveName_;
    autosaveName_ = name;
    autosaveNameChanged(previous);
}

void StatusItem::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    visibilityChanged();
}

void StatusItem::setLength(double length) {
    if (length_ == length) return;
    length_ = length;
    lengthChanged();
}

double StatusItem::occupiedWidth() const {
    const StatusButton* owned = button();
    if (!owned) return 0;
    // The sentinels are negative, so they must be matched before the clamp, which would turn -2 or
    // -1 into 0.
    if (length_ == StatusItemLength::square) return owned->barThickness();
    if (length_ == StatusItemLength::variable) return owned->fittingSize().width();
    return std::max(0.0, length_);
}

}  // namespace quillon
