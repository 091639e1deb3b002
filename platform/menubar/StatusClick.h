#pragma once
// One click on a status item: which button and the modifier keys held.
#include <Qt>

namespace quillon {

struct StatusClick {
    enum class Kind { primary, secondary };
    Kind kind = Kind::primary;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

}  // namespace quillon
