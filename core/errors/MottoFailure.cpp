#include "core/errors/MottoFailure.h"

namespace quillon {

QString MottoFailure::caseName() const { return QString::fromLatin1(what()); }

const char* MottoFailure::what() const noexcept {
    switch (kind_) {
    case Case::empty: return "empty";
    case Case::tooLong: return "tooLong";
    case Case::missing: return "missing";
    case Case::invalidMove: return "invalidMove";
    case Case::invalidInterval: return "invalidInterval";
    }
    return "MottoFailure";
}

}  // namespace quillon
